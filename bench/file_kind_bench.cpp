// Recognising the kind of a 64 KB file. Random bytes match no rule before the
// last, so every scan of the file runs to its end; the sample's code repeated
// is found by its first start frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_input.h"
#include "core/file_kind.h"

namespace quarnel {
namespace {

void RunRecogniseKind(benchmark::State& run, const std::vector<std::uint8_t>& bytes) {
  if (!bench::Is64K(run, bytes.size())) return;
  const ByteView view(bytes.data(), bytes.size());
  for (auto _ : run) benchmark::DoNotOptimize(RecogniseKind(view).kind);
}

void BM_DetectKindRandom64K(benchmark::State& run) { RunRecogniseKind(run, bench::RandomCode()); }
BENCHMARK(BM_DetectKindRandom64K)->Unit(benchmark::kMicrosecond);

void BM_DetectKindSampleCode64K(benchmark::State& run) { RunRecogniseKind(run, bench::RepeatedSampleCode()); }
BENCHMARK(BM_DetectKindSampleCode64K)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
