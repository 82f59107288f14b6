// Random, truncated and mutated files of every kind through every view: the
// sanitizers catch any read outside the file, and every build must end with a
// Listing whose lines fit the LineBuffer and whose count is shown.
#include <random>

#include "core/file_kind.h"
#include "core/line_buffer.h"
#include "views/view_builder.h"
#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::B;
using testing::Bytes;
using testing::Cat;
using testing::Fill;
using testing::Put;
using testing::Text;

// One well-formed file of each kind the detection names.
std::vector<Bytes> SeedFiles() {
  // Filling 100 bytes first fixes the length: the last pattern covers offsets 70 to 75, so Put
  // overwrites and does not grow the file.
  Bytes packed = Fill(100, 0x41);
  Put(packed, 0x00, B({0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C}));
  Put(packed, 0x25, B({0xC3, 0xFD, 0x07, 0xCB}));
  Put(packed, 0x42, B({0x15, 0xD7, 0x18, 0xF6}));
  Put(packed, 70, B({0x41, 0x85, 0xC3, 0x0D, 0x42, 0x00}));
  // Four bytes and 243 zeros place the BASIC program at offset 247, where this kind has it.
  Bytes basicAsCode = Cat({B({0xC3, 0x5C, 0x40, 0xC3}), Fill(243, 0x00),
                           testing::BasicProgramBytes({{10, B({0x9E, 0x22, 0x41, 0x0E, 0x22})}, {20, B({0x80})}})});
  return {
      Text("Zeile 1\r\nZeile 2 {|}~\r\n"),
      packed,
      Cat({Fill(7, 0xC9), B({0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C}), Fill(64, 0xC9), Text("AB"), B({0x0D, 0xBF, 0x00})}),
      B({0x11, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x05, 0x4C, 0x44, 0x00, 0x20, 0x00, 0x1F, 0x41, 0x00, 0xFF, 0xFF}),
      testing::BasicProgramBytes({{10, B({0x9E, 0x22, 0x48, 0x49, 0x22})}, {20, B({0x80, 0xFF})}}),
      basicAsCode,
      Cat({B({0xC3, 0x07, 0x20, 0x00, 0x09, 0x41, 0x0D}), B({0xDF, 0x41, 0xC1, 0xC9})}),
      Cat({Text("SCH"), B({0x31, 0x56, 0x18, 0xC9})}),
      B({0xDD, 0xCB, 0x05, 0x46, 0xDF, 0x0C, 0x41, 0xC1, 0xFD, 0xED}),
      Cat({testing::Z80Header(0x4000, 0x4010, 0x4000, Text("QRN014"), 'M', "KOPF"), B({0xDF, 0x0C, 0xC9})}),
      B({0x00, 0x01, 0x02, 0x80, 0xFE}),
  };
}

// Answers questions with a random Yes or No, so that builds go down either path, and keeps only
// the last line count shown.
class BadInputHost final : public ViewHost {
 public:
  explicit BadInputHost(std::mt19937& random) : random_(random) {}
  void SetStatusText(StatusField field, std::string_view text) override {
    if (field == StatusField::LineCount) lineCount = text;
  }
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override {
    if (box.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return random_() % 2 ? MessageAnswer::Yes : MessageAnswer::No;
  }
  void UpdateMenus() override {}
  std::string lineCount;

 private:
  // Shared with the fixture, so answers and file contents come from one sequence; an extra
  // question shifts the random data that follows it.
  std::mt19937& random_;
};

// Holds one state that is reused for all files of a test. The generator stands before the host,
// which keeps a reference to it, and its fixed seed starts each test with the same sequence.
struct BadInputFixture : ::testing::Test {
  std::mt19937 random{20240531};
  BadInputHost host{random};
  ViewState state;

  // Replaces only the bytes, the size and the loaded flag. Other fields keep their values from the
  // file before, so a test that wants its own offsets sets them after this call.
  void Load(const Bytes& file) {
    state.File.Bytes = file;
    state.File.Size = static_cast<std::uint32_t>(file.size());
    state.File.Loaded = true;
  }

  // Every view in every umlaut mode with the options on and off.
  void BuildEveryView(FileKind kind) {
    // Two views, three umlaut modes and two option values make 12 builds for each call.
    for (const ViewMode view : {ViewMode::HexDump, ViewMode::TextView}) {
      for (const UmlautMode umlauts : {UmlautMode::Ac1Umlauts, UmlautMode::OemUmlauts, UmlautMode::Ac1Umlauts17h}) {
        for (const std::int32_t option : {0, 1}) {
          state.Prefs.Umlauts = umlauts;
          // The three options are switched together; mixed settings are not built.
          state.HexRightColumn = state.SeparatorLines = state.BlankAfterKeyword = option;
          BuildView(state, host, kind, view);
          CheckListing();
        }
      }
    }
  }

  void CheckListing() {
    // A failed ASSERT leaves only this method, so the loops in the tests ask HasFatalFailure() to
    // stop at the first bad file.
    ASSERT_EQ(host.lineCount, std::to_string(state.Lines.LineCount()) + " Zeilen");
    for (std::size_t i = 0; i < state.Lines.LineCount(); ++i) {
      ASSERT_LE(state.Lines.LineAt(i).size(), LineBuffer::kCapacity);
    }
  }

  // Detects the file as the window does, then builds every view.
  void DetectAndBuild(const Bytes& file) {
    // The order matters: detection works on the loaded state, and the kind it leaves in
    // CurrentKind selects what is built.
    Load(file);
    DetectFileKind(state, host);
    BuildEveryView(state.CurrentKind);
  }
};

TEST_F(BadInputFixture, EveryCutOfEveryKindStaysInsideTheFile) {
  for (const Bytes& seed : SeedFiles()) {
    // Both ends are included: the seed of five bytes is tried at the six sizes 0 to 5, from the
    // empty file to the whole one.
    for (std::size_t size = 0; size <= seed.size(); ++size) {
      DetectAndBuild(Bytes(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(size)));
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(BadInputFixture, MutatedFilesStayInsideTheFile) {
  const std::vector<Bytes> seeds = SeedFiles();
  for (int round = 0; round < 400; ++round) {
    Bytes file = seeds[random() % seeds.size()];
    // One to four bytes are overwritten. The same place can be hit twice or get its old value
    // back, so a file may stay equal to its seed. The test for empty keeps the modulo from
    // dividing by zero.
    for (int flips = 1 + static_cast<int>(random() % 4); flips > 0 && !file.empty(); --flips) {
      file[random() % file.size()] = static_cast<std::uint8_t>(random());
    }
    DetectAndBuild(file);
    if (HasFatalFailure()) return;
  }
}

// Every renderer on data it was not recognised for, with text offsets anywhere.
TEST_F(BadInputFixture, RandomFilesInEveryKindStayInsideTheFile) {
  const FileKind kinds[] = {FileKind::KindUnknown,       FileKind::KindPlainText, FileKind::KindPackedText,
                            FileKind::KindEdasSource,    FileKind::KindBasic,     FileKind::KindBasicAsCode,
                            FileKind::KindCodeWithFrame, FileKind::KindCode,      FileKind::KindPackedTextFound};
  // 60 rounds with nine kinds and 12 builds each make 6480 builds.
  for (int round = 0; round < 60; ++round) {
    Bytes file(random() % 700);
    // A quarter of the bytes is forced to zero, so that zero end bytes and zero links turn up far
    // more often than in even noise.
    for (auto& b : file) b = static_cast<std::uint8_t>(random() % 4 == 0 ? 0x00 : random());
    // Offsets 13 to 15 are where Z80Header puts its three D3h bytes. The size test keeps Put from
    // growing the file.
    if (round % 3 == 0 && file.size() > 16) Put(file, 13, B({0xD3, 0xD3, 0xD3}));
    Load(file);
    // The flag is set for short files too, so a 32-byte header can be claimed for a file that does
    // not hold one.
    state.File.HasZ80Header = round % 3 == 0;
    // Files have at most 699 bytes but this offset reaches 799, so it can lie behind the end.
    state.PackedTextOffset = static_cast<std::uint32_t>(random() % 800);
    // Ranges from -100 to 799, to cover a text end before the file as well as behind it.
    state.EdasTextEnd = static_cast<std::int32_t>(random() % 900) - 100;
    for (const FileKind kind : kinds) BuildEveryView(kind);
    if (HasFatalFailure()) return;
  }
}

TEST_F(BadInputFixture, LargestFileOfEveryKindStaysInsideTheFile) {
  for (const Bytes& seed : SeedFiles()) {
    Bytes file = seed;
    // Repeats the seed's last byte up to 65536 bytes. The last offset, FFFFh, still fits in 16
    // bits, but the size does not.
    file.resize(65536, seed.back());
    Load(file);
    DetectFileKind(state, host);
    BuildView(state, host, state.CurrentKind, ViewMode::TextView);
    CheckListing();
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace quarnel
