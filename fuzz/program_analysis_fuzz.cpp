// The listings that understand the program: a file reassembled with the
// program-flow analysis and written as assembler source, with the entries a
// user may add. The first byte and the entries behind it choose how (see
// AnalysisRun); the rest is the file, up to the largest the viewer accepts.
//
// Besides the sanitizers, every build is held to what quarnel-listing relies
// on: a listing printed as it is built (streamed block by block, here in
// blocks far smaller than the tool's so that lines are handed on often) is
// the same text with the same line count as the listing built whole, with
// and without the analysis; and in the source a byte above 7Fh stands only
// in a comment.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_kind.h"
#include "core/file_loading.h"
#include "core/listing.h"
#include "fuzz_check.h"
#include "support/memory_file_port.h"
#include "views/program_analysis.h"
#include "views/view_builder.h"

namespace quarnel {
namespace {

constexpr char kPath[] = "C:\\AC1\\DATEI.BIN";
constexpr char kTopPath[] = "C:\\AC1\\TOP_FFF0_FFFF_FFF0.BIN";
constexpr std::size_t kSmallBlock = 256;
constexpr std::size_t kMostEntries = 7;

// The choices one input makes: its first byte, then the entries as words, low byte first.
struct AnalysisRun {
  UmlautMode umlauts = UmlautMode::Ac1Umlauts;  // bits 0-1: AC1, OEM, 17h-1Dh
  std::int32_t separatorLines = 0;              // bit 2
  bool nearTop = false;                         // bit 3: an origin from FFF0h, so that listings wrap
  std::size_t entries = 0;                      // bits 4-6: that many words of user entries follow
  std::vector<std::uint16_t> userEntries;
};

constexpr UmlautMode kModes[] = {UmlautMode::Ac1Umlauts, UmlautMode::OemUmlauts, UmlautMode::Ac1Umlauts17h,
                                 UmlautMode::Ac1Umlauts};

// The viewer's window as far as a build reaches it: the question to reassemble is answered Yes.
class AnalysisHost final : public ViewHost {
 public:
  void SetStatusText(StatusField, std::string_view) override {}
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override {
    return box.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  }
  void UpdateMenus() override {}
};

// What a streaming Listing hands on, kept.
class CollectingSink final : public ListingSink {
 public:
  void Take(std::string_view text) override { taken.append(text); }
  std::string taken;
};

// The file loaded and recognised, in the text view, as quarnel-listing --as-code takes it.
bool Loaded(ViewState& state, testing::MemoryFilePort& files, const AnalysisRun& run, AnalysisHost& host) {
  state.Prefs.Umlauts = run.umlauts;
  state.Prefs.StartView = static_cast<std::int32_t>(ViewMode::TextView);
  state.Prefs.SeparatorLines = state.SeparatorLines = run.separatorLines;
  state.File.Path = run.nearTop ? kTopPath : kPath;
  state.UserEntries = run.userEntries;
  if (!LoadFile(state, files, host, FileHold::None)) return false;
  DetectFileKind(state, host);
  state.CurrentView = ViewMode::TextView;
  return true;
}

// The reassembly, with or without the analysis, built whole and built streaming.
void CompareStreamed(testing::MemoryFilePort& files, const AnalysisRun& run, bool analyse) {
  AnalysisHost host;
  ViewState whole;
  FUZZ_CHECK(Loaded(whole, files, run, host));
  whole.AnalyseFlow = analyse;
  BuildView(whole, host, whole.CurrentKind, whole.CurrentView);

  ViewState streamed;
  FUZZ_CHECK(Loaded(streamed, files, run, host));
  streamed.AnalyseFlow = analyse;
  CollectingSink sink;
  streamed.Lines.StreamTo(sink, kSmallBlock);
  BuildView(streamed, host, streamed.CurrentKind, streamed.CurrentView);
  streamed.Lines.Flush();

  FUZZ_CHECK(sink.taken == whole.Lines.Text());
  FUZZ_CHECK(streamed.Lines.LineCount() == whole.Lines.LineCount());
}

// The source keeps the file's own bytes in its DEFM lines, which are ASCII:
// a byte above 7Fh (an umlaut converted for a comment) follows a ';'.
void CheckSource(testing::MemoryFilePort& files, const AnalysisRun& run) {
  AnalysisHost host;
  ViewState state;
  FUZZ_CHECK(Loaded(state, files, run, host));
  Listing source;
  BuildAssemblerSource(state, source);
  FUZZ_CHECK(source.LineCount() != 0);
  for (std::size_t i = 0; i < source.LineCount(); ++i) {
    const std::string_view line = source.LineAt(i);
    for (const char c : line) {
      if (c == ';') break;
      FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
    }
  }
}

void Run(const AnalysisRun& run, const std::string& file) {
  testing::MemoryFilePort files;
  files.files[run.nearTop ? kTopPath : kPath] = file;
  CompareStreamed(files, run, false);
  CompareStreamed(files, run, true);
  CheckSource(files, run);
}

}  // namespace
}  // namespace quarnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  quarnel::AnalysisRun run;
  run.umlauts = quarnel::kModes[data[0] & 0x03];
  run.separatorLines = data[0] >> 2 & 1;
  run.nearTop = (data[0] >> 3 & 1) != 0;
  run.entries = data[0] >> 4 & quarnel::kMostEntries;
  const std::size_t head = 1 + 2 * run.entries;
  if (size < head || size - head > quarnel::kMaxFileSize) return 0;
  for (std::size_t i = 0; i < run.entries; ++i) {
    run.userEntries.push_back(static_cast<std::uint16_t>(data[1 + 2 * i] | data[2 + 2 * i] << 8));
  }
  quarnel::Run(run, std::string(reinterpret_cast<const char*>(data + head), size - head));
  return 0;
}
