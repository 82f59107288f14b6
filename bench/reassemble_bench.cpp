#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/view_state.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

constexpr std::size_t k64K = 65536;

std::vector<std::uint8_t> RandomCode() {
  std::mt19937 random(1234);
  std::vector<std::uint8_t> bytes(k64K);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// The sample game over and over: frames, text blocks, calls and jumps.
std::vector<std::uint8_t> RepeatedSampleCode() {
  std::ifstream file(std::string(QUARNEL_SAMPLES_DIR) + "/SPIEL_2000_27FF_2000.BIN", std::ios::binary);
  const std::vector<std::uint8_t> sample((std::istreambuf_iterator<char>(file)), {});
  std::vector<std::uint8_t> bytes;
  while (!sample.empty() && bytes.size() < k64K) bytes.insert(bytes.end(), sample.begin(), sample.end());
  bytes.resize(sample.empty() ? 0 : k64K);
  return bytes;
}

void Run(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != k64K) {
    run.SkipWithError("no 64 KB of input");
    return;
  }
  ViewState state;
  state.Prefs.Umlauts = UmlautMode{static_cast<std::int32_t>(run.range(0))};
  state.SeparatorLines = 1;
  for (auto _ : run) {
    state.Lines.Clear();
    Reassemble(state, bytes.data(), bytes.data() + bytes.size(), 0x2000);
    benchmark::DoNotOptimize(state.Lines.LineCount());
  }
  run.counters["lines"] = static_cast<double>(state.Lines.LineCount());
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReassembleRandom64K(benchmark::State& run) { Run(run, RandomCode()); }
BENCHMARK(BM_ReassembleRandom64K)
    ->Arg(static_cast<int>(UmlautMode::Ac1Umlauts))
    ->Arg(static_cast<int>(UmlautMode::OemUmlauts))
    ->Unit(benchmark::kMicrosecond);

void BM_ReassembleSampleCode64K(benchmark::State& run) { Run(run, RepeatedSampleCode()); }
BENCHMARK(BM_ReassembleSampleCode64K)
    ->Arg(static_cast<int>(UmlautMode::Ac1Umlauts))
    ->Arg(static_cast<int>(UmlautMode::OemUmlauts))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
