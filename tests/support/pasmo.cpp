/*
 * Writes a source text into a temporary folder of its own, runs pasmo on it through a shell and
 * reads back the binary. The plain run keeps the bytes and whatever pasmo printed; the listing run
 * also parses the rows into an origin, label addresses and a flag per byte that tells instructions
 * from data. Both take pasmo's exit status as the verdict and remove the folder before returning.
 */
#include "support/pasmo.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "shell/cp1252.h"

namespace quarnel::testing {

Assembled AssembleWithPasmo(const Listing& source) {
  std::string text;
  for (std::size_t i = 0; i < source.LineCount(); ++i) text += Cp1252ToUtf8(source.LineAt(i)) + "\n";
  return AssembleWithPasmo(text);
}

namespace {

// The process id keeps parallel test programs apart, the counter the calls within one process.
std::filesystem::path NewFolder() {
  static int run = 0;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quarnel-pasmo-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
  std::filesystem::create_directories(folder);
  return folder;
}

// Runs the command, collecting what it prints; true when it succeeded.
bool RunCommand(const std::string& command, std::string& output) {
  // popen reads standard output only, so callers choose in the command where standard error goes.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    output = "pasmo did not start";
    return false;
  }
  char buffer[512];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  return ::pclose(pipe) == 0;
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

Assembled AssembleWithPasmo(const std::string& source) {
  const std::filesystem::path folder = NewFolder();
  const std::filesystem::path asmFile = folder / "source.asm";
  const std::filesystem::path binFile = folder / "source.bin";
  // The unnamed stream closes at the end of this statement, so the source is written out before
  // pasmo starts.
  std::ofstream(asmFile, std::ios::binary) << source;
  Assembled result;
  const std::string command = "pasmo --bin '" + asmFile.string() + "' '" + binFile.string() + "' 2>&1";
  if (RunCommand(command, result.messages)) result.bytes = FileBytes(binFile);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}

// pasmo -d lists the second pass on standard output: "2000:C31420\tJP 2014",
// continuation lines of a long DEFB with the bytes alone, "2006:\t\tlabel tab",
// and "201B:000000\tDEFS of 3 bytes with value 00".
PasmoTruth AssembleWithPasmoListing(const std::string& source) {
  const std::filesystem::path folder = NewFolder();
  const std::filesystem::path asmFile = folder / "source.asm";
  const std::filesystem::path binFile = folder / "source.bin";
  std::ofstream(asmFile, std::ios::binary) << source;
  PasmoTruth truth;
  std::string listing;
  const bool assembled =
      RunCommand("pasmo -d '" + asmFile.string() + "' '" + binFile.string() + "' 2>/dev/null", listing);
  if (!assembled) {
    // The listing run threw standard error away to keep it out of the rows, so a failed source is
    // run again for its messages.
    RunCommand("pasmo '" + asmFile.string() + "' '" + binFile.string() + "' 2>&1", truth.messages);
  } else {
    truth.bytes = FileBytes(binFile);
    truth.instruction.assign(truth.bytes.size(), false);
    const std::regex line(R"(^([0-9A-F]{4}):([0-9A-F]*)\t+(.*)$)");
    const std::regex defs(R"(^DEFS of ([0-9]+) bytes)");
    std::set<std::uint16_t> labels;
    std::vector<std::pair<std::uint16_t, std::string>> rows;
    std::istringstream in(listing);
    bool first = true;
    bool lastIsInstruction = false;
    std::string text;
    while (std::getline(in, text)) {
      std::smatch m;
      if (!std::regex_match(text, m, line)) continue;
      const auto address = static_cast<std::uint16_t>(std::stoul(m[1].str(), nullptr, 16));
      const std::string what = m[3].str();
      if (first && (!m[2].str().empty() || what.starts_with("label "))) {
        truth.origin = address;
        first = false;
      }
      if (what.starts_with("label ")) {
        labels.insert(address);
        continue;
      }
      std::size_t count = m[2].str().size() / 2;
      std::smatch d;
      if (std::regex_search(what, d, defs)) count = std::stoul(d[1].str());
      // A continuation row has no text and keeps the kind of the row before it, so the later bytes
      // of a long DEFB stay data.
      if (!what.empty()) lastIsInstruction = !what.starts_with("DEF");
      for (std::size_t i = 0; i < count; ++i) {
        // Counted in 16 bits from the origin: with origin 2000, address 2002 gives offset 2, while
        // 1FFF wraps to FFFF and fails the test below unless the binary is that large.
        const std::size_t offset = static_cast<std::uint16_t>(address + i - truth.origin);
        if (offset < truth.instruction.size()) truth.instruction[offset] = lastIsInstruction;
      }
    }
    for (const std::uint16_t label : labels) {
      // Three bytes from 2000 keep labels 2000 to 2002; one at 2003, just behind the last byte, is
      // dropped.
      if (static_cast<std::uint16_t>(label - truth.origin) < truth.bytes.size()) truth.labels.push_back(label);
    }
    truth.ok = !truth.bytes.empty();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return truth;
}

}  // namespace quarnel::testing
