// quarnel-listing --source on the samples and on random files: pasmo
// assembles the source back to exactly the file's data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "support/pasmo.h"
#include "support/sample_copy.h"
#include "support/whole_file.h"

namespace quarnel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Uses EXPECT because the ASSERT macros return without a value, which a function returning a
// string cannot do. After a failed run it therefore still returns what was written.
std::string SourceOf(const std::string& path) {
  PosixFilePort files;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunListingTool({"--source", path}, files, out, err), 0) << err.str();
  return out.str();
}

// The source comes back as the data: the bytes behind a z80 header.
void ExpectRoundTrip(const std::string& path, std::size_t dataStart) {
  // Adds the path to any failure below, since the same checks run for many files.
  SCOPED_TRACE(path);
  const Bytes file = testing::WholeFileBytes(path);
  const Bytes data(file.begin() + static_cast<std::ptrdiff_t>(dataStart), file.end());
  const testing::Assembled assembled = testing::AssembleWithPasmo(SourceOf(path));
  // Without bytes there is nothing to compare. ASSERT leaves only this function, so a caller's
  // loop goes on with the next file.
  ASSERT_TRUE(assembled.bytes.has_value()) << assembled.messages;
  // Compared inside EXPECT_TRUE so that a failure prints two sizes instead of up to 64 KB of
  // bytes.
  EXPECT_TRUE(*assembled.bytes == data) << "pasmo made " << assembled.bytes->size() << " bytes of " << data.size();
}

TEST(SourceRoundTrip, EverySample) {
  for (const auto& entry : std::filesystem::directory_iterator(QUARNEL_SAMPLES_DIR)) {
    const std::string name = entry.path().filename().string();
    // The Python scripts in the samples folder are not samples.
    if (name.ends_with(".py")) continue;
    // A z80 header takes 32 bytes and is not part of the source, so the comparison starts behind
    // it.
    ExpectRoundTrip(testing::SampleCopies::Of(name), name.ends_with(".Z80") ? 32 : 0);
  }
}

// Saved, the source is UTF-8 like the printout, each line ended by CR LF.
TEST(SourceRoundTrip, SavedSourceIsUtf8) {
  // The process number keeps test runs at the same time from writing to one file.
  const std::string saved = std::filesystem::temp_directory_path() / ("quarnel-source-" + std::to_string(::getpid()));
  PosixFilePort files;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunListingTool({"--source", "-o", saved, testing::SampleCopies::Of("PIEP.Z80")}, files, out, err), 0)
      << err.str();
  const Bytes bytes = testing::WholeFileBytes(saved);
  // Removed before the text is checked, so a failed check leaves no file behind.
  std::filesystem::remove(saved);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("        RST 18h                 ;Ausgabe Text:\r\n"), std::string::npos);
  EXPECT_NE(text.find(";BS l\303\266schen\r\n"), std::string::npos);
}

// Fixed-seed random bytes under a name that gives their start address.
class RandomFile {
 public:
  // The name goes last in the path, where the tool can read the addresses from it. The standard
  // fixes the sequence of mt19937, so a seed gives the same bytes on every platform; the cast
  // keeps the low eight bits of each number.
  RandomFile(const std::string& name, std::size_t size, unsigned seed)
      : path_(std::filesystem::temp_directory_path() / ("quarnel-random-" + std::to_string(::getpid()) + "-" + name)) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the constructor returns.
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~RandomFile() { std::filesystem::remove(path_); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The first file fills the whole address space, 0000h to FFFFh, and is exactly as long as the tool
// allows. The others are 4000h bytes each, one in the middle and one ending at FFFFh. Random bytes
// bring up rare opcodes and can end in the middle of an instruction.
TEST(SourceRoundTrip, RandomFiles) {
  const RandomFile whole("R_0000_FFFF_0000.BIN", 65536, 1);
  ExpectRoundTrip(whole.Path(), 0);
  const RandomFile low("R_4000_7FFF_4000.BIN", 16384, 2);
  ExpectRoundTrip(low.Path(), 0);
  const RandomFile high("R_C000_FFFF_C000.BIN", 16384, 3);
  ExpectRoundTrip(high.Path(), 0);
}

}  // namespace
}  // namespace quarnel
