#include <iostream>
#include <string>
#include <vector>

#include "cli/listing_tool.h"
#ifdef _WIN32
#include <io.h>

#include <cstdio>

#include "win32/win32_file_port.h"
#else
#include <unistd.h>

#include "platform/posix/posix_file_port.h"
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef _WIN32
  quarnel::Win32FilePort files;
  const bool terminal = ::_isatty(::_fileno(stdout)) != 0;
#else
  quarnel::PosixFilePort files;
  const bool terminal = ::isatty(STDOUT_FILENO) != 0;
#endif
  using quarnel::OutputTarget;
  return quarnel::RunListingTool(args, files, std::cout, std::cerr,
                                 terminal ? OutputTarget::Terminal : OutputTarget::FileOrPipe);
}
