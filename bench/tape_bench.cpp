// Reading a cassette recording of 15 minutes at 44.1 kHz, 16 bit, stereo (159
// MB): files of all three formats with pauses, made once by the tests'
// recorder and written to disk a piece at a time. The time counts the reading
// of the file (from the disk's cache after the first run), the edges, the
// formats and the table of contents, on one core; "realtime" says how many
// times faster than the tape plays. The peak memory of a reading is taken in
// a child process of its own, so that nothing of the making counts.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/posix/posix_file_port.h"
#include "tape/encoder/tape_encoder.h"
#include "tape/recording.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using namespace testing::tape;

constexpr std::uint32_t kRate = 44100;
constexpr double kMinutes = 15;

void Put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& out, std::uint32_t v) {
  out.put(static_cast<char>(v & 0xFF));
  out.put(static_cast<char>((v >> 8) & 0xFF));
}

// The pieces one after the other until the recording is 15 minutes long: a
// standard file of 8 KB, a Turbo file of 16 KB, a BASIC program of 4 KB, each
// after two seconds of silence, rendered one at a time and appended as stereo.
fs::path MakeRecording() {
  const fs::path path = fs::temp_directory_path() / ("quarnel-tape-bench-" + std::to_string(::getpid()) + ".wav");
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF\0\0\0\0WAVEfmt ", 16);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 2);
  Put32(out, kRate);
  Put32(out, kRate * 4);
  Put16(out, 4);
  Put16(out, 16);
  out.write("data\0\0\0\0", 8);
  std::mt19937 random(99);
  std::uint64_t frames = 0;
  const MachineTiming timing{2'000'000, 10, 3};
  Recorder recorder;
  recorder.noise = 0.05;
  for (int piece = 0; static_cast<double>(frames) < kMinutes * 60 * kRate; ++piece) {
    std::vector<std::uint8_t> bytes(piece % 3 == 0 ? 8192 : piece % 3 == 1 ? 16384 : 4096);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    Signal signal;
    if (piece % 3 == 0) {
      StandardSave save;
      save.name = "DATEI" + std::to_string(piece);
      save.blocks = {{0x4000, bytes}};
      signal = SaveStandard(save, timing);
    } else if (piece % 3 == 1) {
      TurboSave save;
      save.name = "TURBO" + std::to_string(piece);
      save.load = 0x2000;
      save.bytes = bytes;
      signal = SaveTurbo(save, timing);
    } else {
      signal = SaveBasic("PROG", bytes, timing);
    }
    recorder.seed = static_cast<unsigned>(piece);
    const std::vector<float> samples = Render({{signal, 0.6, 2.0}}, recorder, kRate, 0);
    for (const float s : samples) {
      const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767 * s)));
      Put16(out, value);
      Put16(out, value);
    }
    frames += samples.size();
  }
  const auto dataSize = static_cast<std::uint32_t>(frames * 4);
  out.seekp(4);
  Put32(out, 36 + dataSize);
  out.seekp(40);
  Put32(out, dataSize);
  return path;
}

const fs::path& Recording() {
  static const fs::path path = MakeRecording();
  static const struct Remover {
    ~Remover() {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
  } remover;
  return path;
}

struct Read {
  std::size_t files = 0;
  int badBlocks = 0;
};

Read ReadOnce(const fs::path& path) {
  PosixFilePort files;
  const OpenedFile opened = files.OpenForReading(path.string(), FileHold::None);
  if (!opened.file) return {};
  const tape::RecordingResult result = tape::ReadRecording(*opened.file, tape::Channel::Left);
  if (!result.contents) return {};
  Read read{result.contents->files.size(), 0};
  for (const tape::TapeFile& file : result.contents->files) read.badBlocks += file.BadBlockCount();
  return read;
}

// The peak resident memory of one reading, in megabytes, from a child process.
double PeakMegabytesOfOneReading(const fs::path& path) {
  const pid_t child = ::fork();
  if (child == 0) _exit(ReadOnce(path).files > 0 ? 0 : 1);
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_ReadRecordingOf15Minutes(benchmark::State& state) {
  const fs::path& path = Recording();
  Read read;
  for (auto _ : state) {
    read = ReadOnce(path);
    benchmark::DoNotOptimize(read);
  }
  const double seconds = kMinutes * 60;
  state.counters["files"] = static_cast<double>(read.files);
  state.counters["bad_blocks"] = read.badBlocks;
  state.counters["realtime"] =
      benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = PeakMegabytesOfOneReading(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(path)) * state.iterations());
}
BENCHMARK(BM_ReadRecordingOf15Minutes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace quarnel
