#include <iostream>
#include <string>
#include <vector>

#include "cli/listing_tool.h"
#ifdef _WIN32
#include "win32/win32_file_port.h"
#else
#include "platform/posix/posix_file_port.h"
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef _WIN32
  quarnel::Win32FilePort files;
#else
  quarnel::PosixFilePort files;
#endif
  return quarnel::RunListingTool(args, files, std::cout, std::cerr);
}
