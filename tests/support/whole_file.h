// A file the test compares, read whole: its bytes, or nothing where it cannot be read.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quarnel::testing {

inline std::string WholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> WholeFileBytes(const std::string& path) {
  const std::string bytes = WholeFile(path);
  return {bytes.begin(), bytes.end()};
}

}  // namespace quarnel::testing
