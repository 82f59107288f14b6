/*
 * Times RenderHexDump and Crc16Sdlc separately, each on the same 64 KB of pseudo-random bytes,
 * which are made before the timed loop. The dump reads them from a ViewState marked as loaded and
 * reports to a host that shows nothing; the checksum takes the bare bytes.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "core/view_state.h"
#include "views/crc16.h"
#include "views/hex_dump.h"

namespace quarnel {
namespace {

class SilentHost final : public ViewHost {
 public:
  void SetStatusText(StatusField, std::string_view) override {}
  MessageAnswer ShowMessage(const MessageBoxRequest&) override { return MessageAnswer::No; }
  void UpdateMenus() override {}
};

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
  // The fixed seed gives the same bytes on every run, so times can be compared.
  std::mt19937 random(1234);
  std::vector<std::uint8_t> bytes(count);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

void BM_RenderHexDump64K(benchmark::State& run) {
  ViewState state;
  state.File.Bytes = RandomBytes(65536);
  state.File.Size = 65536;
  state.File.Loaded = true;
  // The argument, 0 or 1, goes into the state unchanged.
  state.HexRightColumn = static_cast<std::int32_t>(run.range(0));
  SilentHost host;
  for (auto _ : run) {
    RenderHexDump(state, host);
    benchmark::DoNotOptimize(state.Lines.LineCount());
  }
}
BENCHMARK(BM_RenderHexDump64K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Crc16Sdlc64K(benchmark::State& run) {
  const std::vector<std::uint8_t> bytes = RandomBytes(65536);
  for (auto _ : run) benchmark::DoNotOptimize(Crc16Sdlc(bytes.data(), bytes.size()));
}
BENCHMARK(BM_Crc16Sdlc64K)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
