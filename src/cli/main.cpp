#include <string>
#include <vector>

#include "cli/listing_tool.h"
#ifdef _WIN32
#include <io.h>

#include <cstdio>
#include <iostream>

#include "win32/win32_file_port.h"
#else
#include <unistd.h>

#include <csignal>

#include "cli/descriptor_output.h"
#include "platform/posix/posix_file_port.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef _WIN32
  std::ios::sync_with_stdio(false);
  quarnel::Win32FilePort files;
  const bool terminal = ::_isatty(::_fileno(stdout)) != 0;
  quarnel::StreamOutput out(std::cout);
  quarnel::StreamOutput err(std::cerr);
#else
  // A file-size limit fails a write, to standard output too, which is then
  // reported, rather than ending the program without a word.
  ::signal(SIGXFSZ, SIG_IGN);
  quarnel::PosixFilePort files;
  const bool terminal = ::isatty(STDOUT_FILENO) != 0;
  quarnel::DescriptorOutput out(STDOUT_FILENO);
  quarnel::DescriptorOutput err(STDERR_FILENO);
#endif
  using quarnel::OutputTarget;
  const int status =
      quarnel::RunListingTool(args, files, out, err, terminal ? OutputTarget::Terminal : OutputTarget::FileOrPipe);
  // What the tool left unflushed, such as its usage.
  out.Flush();
  err.Flush();
  return status;
}
