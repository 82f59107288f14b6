// quarnel-listing's whole work on a 64 KB file inside one process: loading,
// recognising, building the view and printing it as UTF-8. Set beside the
// whole-process times of bench/compare_tools.sh, it shows how much of those is
// the work and how much the start of a process.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench_input.h"
#include "cli/listing_tool.h"

namespace quarnel {
namespace {

// Counts what is printed and keeps none of it.
class CountingBuffer final : public std::streambuf {
 public:
  // Grows over all iterations and is not reset between them; RunTool divides it at the end.
  std::size_t written = 0;

 protected:
  // Returning the full count matters: a smaller one would make the stream set its bad bit and drop
  // the output after it.
  std::streamsize xsputn(const char*, std::streamsize count) override {
    written += static_cast<std::size_t>(count);
    return count;
  }
  // The buffer has no put area, so single characters arrive here one by one. not_eof keeps a
  // character that equals the end-of-file value from being taken for a failure.
  int_type overflow(int_type c) override {
    ++written;
    return traits_type::not_eof(c);
  }
};

// Refers to the port's string without copying it, so the port must outlive each file it has
// opened.
class HeldBytes final : public HeldFile {
 public:
  explicit HeldBytes(const std::string& bytes) : bytes_(bytes) {}
  std::optional<std::uint64_t> Size() override { return bytes_.size(); }
  bool ReadAll(std::uint8_t* into, std::size_t size) override {
    // Only a read of the whole file is accepted, so the caller has to pass the value Size() gave.
    if (size != bytes_.size()) return false;
    std::copy(bytes_.begin(), bytes_.end(), into);
    return true;
  }
  bool IsSameFile(const std::string&) override { return false; }

 private:
  const std::string& bytes_;
};

// One file in memory, so that the disk's cache plays no part.
class OneFilePort final : public FilePort {
 public:
  explicit OneFilePort(std::string bytes) : bytes_(std::move(bytes)) {}
  // The name is ignored: every open succeeds and gives a new handle on the same bytes.
  OpenedFile OpenForReading(const std::string&, FileHold) override { return {std::make_unique<HeldBytes>(bytes_)}; }
  std::string_view PathSeparators() const override { return "/"; }
  bool Exists(const std::string&) override { return true; }
  std::optional<std::string> ReadText(const std::string&) override { return std::nullopt; }
  // No file can be created and, as the two functions around it show, no text file or environment
  // variable is found, so the machine's own settings stay out of the measurement.
  CreatedFile CreateReplacing(const std::string&) override { return {nullptr, FileFailure::Other}; }
  bool CreateDirectories(const std::string&) override { return false; }
  std::string ProgramPath() override { return {}; }
  std::optional<std::string> Environment(const std::string&) override { return std::nullopt; }

 private:
  std::string bytes_;
};

std::string RandomBytes() {
  const std::vector<std::uint8_t> code = bench::RandomCode();
  return {code.begin(), code.end()};
}

// Empty when the sample cannot be read; RunTool then skips the benchmark.
std::string RepeatedSample() {
  const std::vector<std::uint8_t> code = bench::RepeatedSampleCode();
  return {code.begin(), code.end()};
}

// Port, buffer and streams are made once, outside the loop, so an iteration is one complete
// RunListingTool call. Both streams share the buffer, so anything written to err is counted too.
void RunTool(benchmark::State& run, const std::string& bytes, const std::vector<std::string>& args) {
  if (!bench::Is64K(run, bytes.size())) return;
  OneFilePort files(bytes);
  CountingBuffer buffer;
  std::ostream out(&buffer);
  std::ostream err(&buffer);
  for (auto _ : run) {
    // A failed call may end early and look fast, so it stops the benchmark instead of being timed.
    if (RunListingTool(args, files, out, err) != 0) {
      run.SkipWithError("the listing failed");
      return;
    }
  }
  // The buffer holds the sum of all iterations: 10 runs of 300,000 bytes give 3,000,000, and the
  // counter shows 300,000.
  run.counters["bytes_printed"] = static_cast<double>(buffer.written) / static_cast<double>(run.iterations());
}

void BM_ListingToolHex64K(benchmark::State& run) {
  RunTool(run, RandomBytes(), {"--view", "hex", "RANDOM_0000_FFFF_0000.BIN"});
}
BENCHMARK(BM_ListingToolHex64K)->Unit(benchmark::kMicrosecond);

void BM_ListingToolCodeRandom64K(benchmark::State& run) {
  RunTool(run, RandomBytes(), {"--view", "text", "--as-code", "RANDOM_0000_FFFF_0000.BIN"});
}
BENCHMARK(BM_ListingToolCodeRandom64K)->Unit(benchmark::kMicrosecond);

void BM_ListingToolCodeSample64K(benchmark::State& run) {
  RunTool(run, RepeatedSample(), {"--view", "text", "--as-code", "SPIEL64K_0000_FFFF_0000.BIN"});
}
BENCHMARK(BM_ListingToolCodeSample64K)->Unit(benchmark::kMicrosecond);

// Differs from BM_ListingToolCodeRandom64K only by --analyse, so the difference between the two
// times is the cost of that option on the same bytes.
void BM_ListingToolAnalyseRandom64K(benchmark::State& run) {
  RunTool(run, RandomBytes(), {"--view", "text", "--as-code", "--analyse", "RANDOM_0000_FFFF_0000.BIN"});
}
BENCHMARK(BM_ListingToolAnalyseRandom64K)->Unit(benchmark::kMicrosecond);

// The same pairing for the sample's code, with BM_ListingToolCodeSample64K as its counterpart.
void BM_ListingToolAnalyseSample64K(benchmark::State& run) {
  RunTool(run, RepeatedSample(), {"--view", "text", "--as-code", "--analyse", "SPIEL64K_0000_FFFF_0000.BIN"});
}
BENCHMARK(BM_ListingToolAnalyseSample64K)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel
