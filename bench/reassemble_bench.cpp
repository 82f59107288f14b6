#include <benchmark/benchmark.h>

#include <vector>

#include "bench_input.h"
#include "core/view_state.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

using bench::RandomCode;
using bench::RepeatedSampleCode;

void Run(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  if (!bench::Is64K(run, bytes.size())) return;
  ViewState state;
  bench::SetUpListing(state, run);
  for (auto _ : run) {
    state.Lines.Clear();
    Reassemble(state, bytes.data(), bytes.data() + bytes.size(), 0x2000);
    benchmark::DoNotOptimize(state.Lines.LineCount());
  }
  run.counters["lines"] = static_cast<double>(state.Lines.LineCount());
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReassembleRandom64K(benchmark::State& run) { Run(run, RandomCode()); }
BENCHMARK(BM_ReassembleRandom64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

void BM_ReassembleSampleCode64K(benchmark::State& run) { Run(run, RepeatedSampleCode()); }
BENCHMARK(BM_ReassembleSampleCode64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
