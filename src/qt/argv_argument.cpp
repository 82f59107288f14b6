/*
 * Checks that argv[1] exists before building a std::string from it, and ignores all later
 * arguments.
 */
#include "qt/argv_argument.h"

namespace quarnel::qt {

FetchResult ArgumentOneFromArgv(int argc, const char* const* argv) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return {2, {}};
  std::string argument(argv[1]);
  if (argument.empty()) return {4, {}};
  return {1, std::move(argument)};
}

}  // namespace quarnel::qt
