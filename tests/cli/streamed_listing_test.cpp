// quarnel-listing prints a listing to a file or pipe while it is built, block
// by block; what arrives must be the very listing the viewer builds whole.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "cli/listing_tool.h"
#include "core/file_kind.h"
#include "core/file_loading.h"
#include "shell/cp1252.h"
#include "support/memory_file_port.h"
#include "support/recording_host.h"
#include "views/view_builder.h"

namespace quarnel {
namespace {

constexpr char kPath[] = "C:\\RANDOM.BIN";

// Random bytes: a reassembly of some 1.5 MB of text, many blocks.
std::string RandomBytes() {
  std::mt19937 random(20261222);
  std::string bytes(65536, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

struct StreamCase {
  const char* name;
  std::vector<std::string> options;
  ViewMode view;
  bool analyse;
  bool utf8;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

struct Build {
  std::string text;       // the lines held at the end, in Windows-1252
  std::string lineCount;  // the status line "N Zeilen"
};

// The viewer's way: the whole listing in the Listing, then its text; or,
// given a sink, the same build streaming to it.
Build BuildListing(testing::MemoryFilePort& files, const StreamCase& c, ListingSink* sink = nullptr) {
  ViewState state;
  state.AnalyseFlow = c.analyse;
  state.File.Path = kPath;
  testing::RecordingHost host;
  host.AnswerNext(MessageAnswer::Yes);  // reassemble the file of unknown kind
  EXPECT_TRUE(LoadFile(state, files, host, FileHold::None));
  DetectFileKind(state, host);
  state.CurrentView = c.view;
  if (sink != nullptr) state.Lines.StreamTo(*sink);
  EXPECT_TRUE(BuildView(state, host, state.CurrentKind, state.CurrentView));
  state.Lines.Flush();
  return {std::string(state.Lines.Text()), host.Field(StatusField::LineCount)};
}

class StreamedListing : public ::testing::TestWithParam<StreamCase> {
 protected:
  StreamedListing() { files.files[kPath] = RandomBytes(); }
  testing::MemoryFilePort files;
};

TEST_P(StreamedListing, EqualsTheWholeListing) {
  const StreamCase& c = GetParam();
  std::vector<std::string> args = c.options;
  args.emplace_back(kPath);
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunListingTool(args, files, out, err, OutputTarget::FileOrPipe), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string text = BuildListing(files, c).text;
  const std::string whole = c.utf8 ? Cp1252ToUtf8(text) : text;
  ASSERT_GT(whole.size(), 4 * Listing::kStreamBlock);
  EXPECT_EQ(out.str().size(), whole.size());
  EXPECT_TRUE(out.str() == whole);  // not EXPECT_EQ: a failure would print megabytes
}

// Only the lines a build holds are kept, but the status line counts them all.
TEST_P(StreamedListing, CountsEveryLineInTheStatusLine) {
  struct Discard final : ListingSink {
    void Take(std::string_view text) override { taken += text.size(); }
    std::size_t taken = 0;
  } sink;
  const StreamCase& c = GetParam();
  const Build whole = BuildListing(files, c);
  const Build streamed = BuildListing(files, c, &sink);
  EXPECT_EQ(streamed.lineCount, whole.lineCount);
  EXPECT_NE(whole.lineCount, " ");
  EXPECT_EQ(streamed.text, "");  // all handed on
  EXPECT_EQ(sink.taken, whole.text.size());
}

const StreamCase kStreamCases[] = {
    {"Reassembly", {"--view", "text", "--as-code"}, ViewMode::TextView, false, true},
    {"ReassemblyCp1252", {"--view", "text", "--as-code", "-e", "cp1252"}, ViewMode::TextView, false, false},
    {"Analysed", {"--view", "text", "--as-code", "--analyse"}, ViewMode::TextView, true, true},
    {"HexDump", {"--view", "hex"}, ViewMode::HexDump, false, true},
};

INSTANTIATE_TEST_SUITE_P(RandomFile, StreamedListing, ::testing::ValuesIn(kStreamCases),
                         [](const ::testing::TestParamInfo<StreamCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quarnel
