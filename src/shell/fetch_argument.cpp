#include <algorithm>
#include <string>
#include <vector>

#include "shell/startup.h"

namespace quarnel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The arguments of a command line whose quotes pair up. A tab counts as a
// blank everywhere, inside quotes too, where it becomes a blank of the
// argument. Blanks after the last argument begin one more, empty argument.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i == line.size()) return arguments;
  for (;;) {
    std::string argument;
    bool quoted = false;
    for (; i < line.size(); ++i) {
      const char c = line[i] == '\t' ? ' ' : line[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ' ' && !quoted) {
        break;
      } else {
        argument.push_back(c);
      }
    }
    arguments.push_back(std::move(argument));
    if (i == line.size()) return arguments;
    while (i < line.size() && IsBlank(line[i])) ++i;
  }
}

FetchResult Found(std::string argument) {
  if (argument.empty()) return {FetchCode::EmptyArgument, {}};
  return {FetchCode::Found, std::move(argument)};
}

}  // namespace

FetchResult FetchArgument(std::string_view commandLine, int n) {
  if (std::count(commandLine.begin(), commandLine.end(), '"') % 2 != 0) return {FetchCode::OddQuotes, {}};
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (n < 0 || static_cast<std::size_t>(n) >= arguments.size()) return {FetchCode::TooFewArguments, {}};
  return Found(std::move(arguments[static_cast<std::size_t>(n)]));
}

FetchResult FetchArgumentFromArgv(const std::vector<std::string>& args, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= args.size()) return {FetchCode::TooFewArguments, {}};
  return Found(args[static_cast<std::size_t>(n)]);
}

}  // namespace quarnel
