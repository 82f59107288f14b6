// The 64 KB inputs the benchmarks share, the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace quarnel::bench {

inline constexpr std::size_t k64K = 65536;

// Random bytes: as code they decode into nearly every instruction there is.
inline std::vector<std::uint8_t> RandomCode() {
  std::mt19937 random(1234);
  std::vector<std::uint8_t> bytes(k64K);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// The sample game over and over: frames, text blocks, calls and jumps. Empty
// when the sample cannot be read, so that a benchmark can say so.
inline std::vector<std::uint8_t> RepeatedSampleCode() {
  std::ifstream file(std::string(QUARNEL_SAMPLES_DIR) + "/SPIEL_2000_27FF_2000.BIN", std::ios::binary);
  const std::vector<std::uint8_t> sample((std::istreambuf_iterator<char>(file)), {});
  std::vector<std::uint8_t> bytes;
  while (!sample.empty() && bytes.size() < k64K) bytes.insert(bytes.end(), sample.begin(), sample.end());
  bytes.resize(sample.empty() ? 0 : k64K);
  return bytes;
}

}  // namespace quarnel::bench
