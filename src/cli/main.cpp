#include <iostream>
#include <string>
#include <vector>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  quarnel::PosixFilePort files;
  return quarnel::RunListingTool(args, files, std::cout, std::cerr);
}
