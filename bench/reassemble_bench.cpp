#include <benchmark/benchmark.h>

#include <vector>

#include "bench_input.h"
#include "core/view_state.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

using bench::k64K;
using bench::RandomCode;
using bench::RepeatedSampleCode;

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
