// One run of quarnel-listing inside the test: its exit status and what it
// wrote to standard output and standard error.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"

namespace quarnel::testing {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline Outcome RunTool(const std::vector<std::string>& args, FilePort& files) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunListingTool(args, files, out, err);
  return {status, out.str(), err.str()};
}

// The same on the real files.
inline Outcome RunTool(const std::vector<std::string>& args) {
  PosixFilePort files;
  return RunTool(args, files);
}

}  // namespace quarnel::testing
