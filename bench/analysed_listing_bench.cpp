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

// On random bytes and on the sample's code, each made by its function.
void BM_AnalysedListingOnly(benchmark::State& run, std::vector<std::uint8_t> (*input)()) { RunListing(run, input()); }
BENCHMARK_CAPTURE(BM_AnalysedListingOnly, Random64K, bench::RandomCode)
    ->Apply(bench::BothUmlautModes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnalysedListingOnly, SampleCode64K, bench::RepeatedSampleCode)
    ->Apply(bench::BothUmlautModes)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
