// The 64 KB inputs the benchmarks share, the same on every run, and the
// umlaut modes the listings are measured in.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/view_state.h"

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

// False, and the benchmark skipped, where the input is not the 64 KB it should be.
inline bool Is64K(benchmark::State& run, std::size_t size) {
  if (size == k64K) return true;
  run.SkipWithError("no 64 KB of input");
  return false;
}

// The two umlaut modes, as a listing benchmark's argument.
inline void BothUmlautModes(benchmark::internal::Benchmark* family) {
  family->Arg(static_cast<int>(UmlautMode::Ac1Umlauts))->Arg(static_cast<int>(UmlautMode::OemUmlauts));
}

// The state a listing is measured in: the umlaut mode of the argument, separator lines on.
inline void SetUpListing(ViewState& state, const benchmark::State& run) {
  state.Prefs.Umlauts = UmlautMode{static_cast<std::int32_t>(run.range(0))};
  state.SeparatorLines = 1;
}

}  // namespace quarnel::bench
