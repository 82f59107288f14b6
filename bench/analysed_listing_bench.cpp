// The listing with program-flow analysis alone, of 64 KB: the analysis is
// done once, outside the measured loop, so that only the walk over the
// offsets, the data lines, label lines, second readings and the
// cross-reference table are timed.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_input.h"
#include "core/view_state.h"
#include "z80/analysed_listing.h"
#include "z80/program_flow.h"

namespace quarnel {
namespace {

void RunListing(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  if (!bench::Is64K(run, bytes.size())) return;
  const ByteView view(bytes.data(), bytes.size());
  const ProgramFlow flow = AnalyseProgramFlow(view, 0x0000, ProgramEntries(view, 0x0000, std::nullopt));
  ViewState state;
  bench::SetUpListing(state, run);
  for (auto _ : run) {
    state.Lines.Clear();
    ReassembleAnalysed(state, flow);
    benchmark::DoNotOptimize(state.Lines.LineCount());
  }
  run.counters["lines"] = static_cast<double>(state.Lines.LineCount());
}

void BM_AnalysedListingOnlyRandom64K(benchmark::State& run) { RunListing(run, bench::RandomCode()); }
BENCHMARK(BM_AnalysedListingOnlyRandom64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

void BM_AnalysedListingOnlySampleCode64K(benchmark::State& run) { RunListing(run, bench::RepeatedSampleCode()); }
BENCHMARK(BM_AnalysedListingOnlySampleCode64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
