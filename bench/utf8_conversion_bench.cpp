// The UTF-8 conversion of a whole listing, as quarnel-listing prints it: most
// of a reassembly is ASCII, with the AC1's zero (Windows-1252 D8h) in between.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_input.h"
#include "core/view_state.h"
#include "shell/cp1252.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

constexpr std::size_t kSlice = Listing::kStreamBlock;  // as the tool converts

void Convert(benchmark::State& run, const Listing& listing) {
  const std::string_view text = listing.Text();
  const auto block = std::make_unique_for_overwrite<char[]>(3 * kSlice);
  std::size_t written = 0;
  for (auto _ : run) {
    written = 0;
    for (std::size_t at = 0; at < text.size(); at += kSlice) {
      written += static_cast<std::size_t>(WriteCp1252AsUtf8(block.get(), text.substr(at, kSlice)) - block.get());
    }
    benchmark::DoNotOptimize(written);
  }
  run.counters["utf8_bytes"] = static_cast<double>(written);
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(text.size()));
}

// The reassembly of the bytes as the tool lists them, then its conversion.
void ConvertReassembly(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  if (!bench::Is64K(run, bytes.size())) return;
  ViewState state;
  bench::SetUpListing(state, run);
  Reassemble(state, bytes.data(), bytes.data() + bytes.size(), 0x2000);
  Convert(run, state.Lines);
}

void BM_Utf8OfReassemblyRandom64K(benchmark::State& run) { ConvertReassembly(run, bench::RandomCode()); }
BENCHMARK(BM_Utf8OfReassemblyRandom64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

void BM_Utf8OfReassemblySampleCode64K(benchmark::State& run) { ConvertReassembly(run, bench::RepeatedSampleCode()); }
BENCHMARK(BM_Utf8OfReassemblySampleCode64K)->Apply(bench::BothUmlautModes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
