// quarnel-listing --catalog of a collection of 1,000 files on disk, in ten
// folders of a hundred: the samples again and again, and random files of 1 byte
// to 64 KB (32 KB on average, some behind a z80 header). The files stay in the
// disk's cache after the first run, so what is measured is the walk, the
// loading, the recognition, the CRC and the rows, on one core.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 100;

class DiscardingBuffer final : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The collection, made once for the whole program and removed at its end.
class Collection {
 public:
  Collection() : root_(fs::temp_directory_path() / ("quarnel-catalog-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    std::vector<std::string> samples;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUARNEL_SAMPLES_DIR)) {
      if (entry.is_regular_file()) samples.push_back(ReadWhole(entry.path()));
    }
    std::mt19937 random(1000);
    for (int f = 0; f < kFolders; ++f) {
      const fs::path folder = root_ / ("BAND" + std::to_string(f));
      fs::create_directories(folder);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        std::string bytes;
        if (i % 5 < 2) {
          bytes = samples[static_cast<std::size_t>(i) % samples.size()];
        } else {
          bytes.resize(1 + random() % 65536);
          for (char& c : bytes) c = static_cast<char>(random());
          if (i % 5 == 4 && bytes.size() > 32) bytes.replace(13, 3, "\323\323\323");
        }
        std::ofstream(folder / ("PROG" + std::to_string(i) + "_2000_27FF_2000.BIN"), std::ios::binary) << bytes;
      }
    }
  }
  ~Collection() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string Root() const { return root_.string(); }

 private:
  fs::path root_;
};

void CatalogOfAThousandFiles(benchmark::State& state, const char* format) {
  static const Collection collection;
  PosixFilePort files;
  DiscardingBuffer discard;
  std::ostream out(&discard);
  std::ostream err(&discard);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunListingTool({"--catalog", "--format", format, collection.Root()}, files, out, err));
  }
  state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}

BENCHMARK_CAPTURE(CatalogOfAThousandFiles, tsv, "tsv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CatalogOfAThousandFiles, json, "json")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel
