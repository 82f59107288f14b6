// The find bar's search over a 64 KB reassembly (about 45,000 lines): a text
// that is in no line, so every line is looked at, with the case on and off.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/view_state.h"
#include "shell/find_in_listing.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

const Listing& ReassembledRandomCode() {
  static const ViewState state = [] {
    std::mt19937 random(1234);
    std::vector<std::uint8_t> bytes(65536);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    ViewState built;
    built.SeparatorLines = 1;
    Reassemble(built, bytes.data(), bytes.data() + bytes.size(), 0x2000);
    return built;
  }();
  return state.Lines;
}

void BM_FindAbsentTextIn64KReassembly(benchmark::State& run) {
  const Listing& lines = ReassembledRandomCode();
  const FindRequest request{"GIBTESNICHT", run.range(0) == 1, FindDirection::Forward};
  for (auto _ : run) benchmark::DoNotOptimize(FindInListing(lines, request, 0, false));
  run.counters["lines"] = static_cast<double>(lines.LineCount());
}
BENCHMARK(BM_FindAbsentTextIn64KReassembly)->ArgName("matchCase")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel
