/*
 * Times Reassemble on 64 KB placed at 2000h, in two ways: Run collects the lines in one ViewState
 * that it reuses, and RunStreamed passes them to a sink that only counts characters. Both are run
 * on random bytes and on the repeated sample, in each umlaut mode, and the input is made before
 * the timed loop.
 */
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "bench_input.h"
#include "core/listing.h"
#include "core/view_state.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

using bench::RandomCode;
using bench::RepeatedSampleCode;

// Takes the finished lines as quarnel-listing's output does, and keeps none.
class DiscardingSink final : public ListingSink {
 public:
  // A running total over all iterations; it serves only as a result the compiler must not discard.
  std::size_t taken = 0;
  void Take(std::string_view text) override { taken += text.size(); }
};

void Run(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  if (!bench::Is64K(run, bytes.size())) return;
  ViewState state;
  bench::SetUpListing(state, run);
  for (auto _ : run) {
    // Empties the listing for the next pass, so that the line counter set after the loop stands
    // for one pass.
    state.Lines.Clear();
    Reassemble(state, bytes.data(), bytes.data() + bytes.size(), 0x2000);
    benchmark::DoNotOptimize(state.Lines.LineCount());
  }
  run.counters["lines"] = static_cast<double>(state.Lines.LineCount());
  // Iterations times 65,536, from which the library works out bytes per second.
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

// As quarnel-listing lists to a file or pipe: the lines stream through one
// small block, which stays in the cache, instead of filling megabytes.
void RunStreamed(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  if (!bench::Is64K(run, bytes.size())) return;
  DiscardingSink sink;
  for (auto _ : run) {
    // Made anew in each pass, so unlike in Run its construction and setup are part of the time.
    // The sink is declared outside the loop and outlives it.
    ViewState state;
    bench::SetUpListing(state, run);
    // Has to come before Reassemble, so that the lines go to the sink from the first one on.
    state.Lines.StreamTo(sink);
    Reassemble(state, bytes.data(), bytes.data() + bytes.size(), 0x2000);
    // Hands over what is still in the block; without it the end of the listing would be missing
    // from the total.
    state.Lines.Flush();
    benchmark::DoNotOptimize(sink.taken);
  }
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReassembleRandom64K(benchmark::State& run) { Run(run, RandomCode()); }
BENCHMARK(BM_ReassembleRandom64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

void BM_ReassembleSampleCode64K(benchmark::State& run) { Run(run, RepeatedSampleCode()); }
BENCHMARK(BM_ReassembleSampleCode64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

void BM_ReassembleStreamedRandom64K(benchmark::State& run) { RunStreamed(run, RandomCode()); }
BENCHMARK(BM_ReassembleStreamedRandom64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

void BM_ReassembleStreamedSampleCode64K(benchmark::State& run) { RunStreamed(run, RepeatedSampleCode()); }
BENCHMARK(BM_ReassembleStreamedSampleCode64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
