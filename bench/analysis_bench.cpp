// The program-flow analysis and the listing with it, of 64 KB, inside one
// process: tracing, labels and cross-references, then every line. Random
// bytes trace into nearly every byte; the sample's code repeated has its
// start frames, texts, jumps and calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_input.h"
#include "core/view_state.h"
#include "z80/analysed_listing.h"
#include "z80/assembler_source.h"
#include "z80/program_flow.h"

namespace quarnel {
namespace {

using bench::RandomCode;
using bench::RepeatedSampleCode;

// What the analysis and the listing are run on: the file at 0000h, as a ROM
// with its restart vectors, so that the 64 KB do not run past FFFFh.
ProgramFlow Analyse(const std::vector<std::uint8_t>& bytes) {
  const ByteView view(bytes.data(), bytes.size());
  return AnalyseProgramFlow(view, 0x0000, ProgramEntries(view, 0x0000, std::nullopt));
}

void RunAnalysedListing(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  if (!bench::Is64K(run, bytes.size())) return;
  ViewState state;
  bench::SetUpListing(state, run);
  std::size_t labels = 0;
  for (auto _ : run) {
    state.Lines.Clear();
    const ProgramFlow flow = Analyse(bytes);
    ReassembleAnalysed(state, flow);
    labels = flow.labels.size();
    benchmark::DoNotOptimize(state.Lines.LineCount());
  }
  run.counters["lines"] = static_cast<double>(state.Lines.LineCount());
  run.counters["labels"] = static_cast<double>(labels);
}

void BM_AnalysedListingRandom64K(benchmark::State& run) { RunAnalysedListing(run, RandomCode()); }
BENCHMARK(BM_AnalysedListingRandom64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

void BM_AnalysedListingSampleCode64K(benchmark::State& run) { RunAnalysedListing(run, RepeatedSampleCode()); }
BENCHMARK(BM_AnalysedListingSampleCode64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

// The analysis alone.
void RunAnalysis(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  for (auto _ : run) benchmark::DoNotOptimize(Analyse(bytes).labels.size());
}

void BM_AnalyseRandom64K(benchmark::State& run) { RunAnalysis(run, RandomCode()); }
BENCHMARK(BM_AnalyseRandom64K)->Unit(benchmark::kMicrosecond);

void BM_AnalyseSampleCode64K(benchmark::State& run) {
  const std::vector<std::uint8_t> bytes = RepeatedSampleCode();
  if (!bench::Is64K(run, bytes.size())) return;
  RunAnalysis(run, bytes);
}
BENCHMARK(BM_AnalyseSampleCode64K)->Unit(benchmark::kMicrosecond);

void BM_AssemblerSourceRandom64K(benchmark::State& run) {
  const std::vector<std::uint8_t> bytes = RandomCode();
  Listing source;
  for (auto _ : run) {
    source.Clear();
    WriteAssemblerSource(Analyse(bytes), UmlautMode::OemUmlauts, source);
    benchmark::DoNotOptimize(source.LineCount());
  }
  run.counters["lines"] = static_cast<double>(source.LineCount());
}
BENCHMARK(BM_AssemblerSourceRandom64K)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
