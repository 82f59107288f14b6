/*
 * Checks the step that turns a loaded file into the listing for the chosen view. Open loads the
 * bytes, lets detection set the kind, and clears the recorded menu updates and status writes;
 * Build then runs the view builder with that kind. The builder blanks the column header, lists the
 * z80 header block if the view wants one, calls the renderer for the kind and writes the line
 * count. Answers to its question box must be queued before Build, because the box is asked inside
 * that call.
 */
#include "views/view_builder.h"

#include "core/file_kind.h"
#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::B;
using testing::Bytes;
using testing::Cat;
using testing::Fill;
using testing::Lines;
using testing::Text;
using testing::Z80Header;

const std::string kSeparator = ";" + std::string(75, '-');
const std::string kHexHeader = "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F";
const std::string kReassemblyHeader = "Adr.   Code         Mnemo                Kommentar";
// The whole request is compared, so the buttons and the owner window count as well as both texts.
const MessageBoxRequest kQuestion{"Interpretation als Maschinencode und Reassemblierung versuchen?",
                                  "Dateityp unbekannt, evtl. MC?", MessageButtons::YesNo, MessageOwner::MainWindow};

// Machine code behind a z80 header for 4000h: RST 18h, clear screen, RET.
Bytes HeaderedCode() {
  return Cat({Z80Header(0x4000, 0x4002, 0x4000, Text("QRN014"), 'M', "TEST"), B({0xDF, 0x0C, 0xC9})});
}

struct BuildFixture : testing::ViewFixture {
  // Loads and detects as the main window does, then builds the view.
  void Open(const Bytes& file, ViewMode view, std::uint32_t displayAddress = 0) {
    // The kind is reset to unknown here and filled in by the detection below, which can also
    // change the current view.
    Load(file);
    state.DisplayAddress = displayAddress;
    state.CurrentView = view;
    DetectFileKind(state, host);
    // Only what the build itself does is to be counted. Messages are not cleared here, so a test
    // that opens several files sees them add up.
    host.menuUpdates = 0;
    host.statusWrites.clear();
  }
  // The view is passed on its own and may differ from state.CurrentView.
  bool Build(ViewMode view) { return BuildView(state, host, state.CurrentKind, view); }
  std::string LineCount() const { return host.Field(StatusField::LineCount); }
  // The word stays in the plural even for one line, as in "1 Zeilen".
  std::string ExpectedLineCount() const { return std::to_string(state.Lines.LineCount()) + " Zeilen"; }
};

TEST_F(BuildFixture, NothingHappensWithoutAFile) {
  state.Lines.AppendLine("kept");
  BuildView(state, host, FileKind::KindPlainText, ViewMode::TextView);
  EXPECT_EQ(Listed(), Lines{"kept"});
  // Without a loaded file the builder leaves before its first status write, so even the column
  // header is not blanked.
  EXPECT_TRUE(host.statusWrites.empty());
}

TEST_F(BuildFixture, HexDumpOfSixteenBytesCountsThreeLines) {
  Open(Fill(16, 0x41), ViewMode::HexDump);
  EXPECT_TRUE(Build(ViewMode::HexDump));
  EXPECT_EQ(state.Lines.LineCount(), 3u);
  EXPECT_EQ(LineCount(), "3 Zeilen");
  EXPECT_EQ(host.Field(StatusField::ColumnHeader), kHexHeader);
}

TEST_F(BuildFixture, EveryBuildStartsWithABlankColumnHeader) {
  Open(Text("Hallo\r\n"), ViewMode::TextView);
  Build(ViewMode::TextView);
  ASSERT_FALSE(host.statusWrites.empty());
  // The first write is what matters: a header left by the previous view must be gone before a
  // renderer that sets none of its own.
  EXPECT_EQ(host.statusWrites.front(), (std::pair<StatusField, std::string>{StatusField::ColumnHeader, " "}));
  EXPECT_EQ(host.Field(StatusField::ColumnHeader), " ") << "the plain text view leaves it so";
  EXPECT_EQ(Listed(), Lines{"Hallo"});
  EXPECT_EQ(LineCount(), "1 Zeilen");
}

TEST_F(BuildFixture, TextViewChoosesTheRendererByKind) {
  struct Case {
    const char* name;
    Bytes file;
    FileKind kind;
    Lines lines;
    std::string columnHeader;
  };
  // The signature is at offset 0, so the text starts at 6 + 64 = 70; the bytes after its 00h are
  // ignored.
  const Bytes packed =
      Cat({B({0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C}), Fill(64, 0xC9), Text("PACKED"), B({0x00, 0xC9, 0xC9})});
  // The first two bytes give 000Ch = 12, the offset of the last byte. Line number 10h 00h is
  // stored low byte first and listed as 0010.
  const Bytes edas = B({0x0C, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x4E, 0x4F, 0x50, 0x00, 0xFF, 0xFF});
  // One program line with number 10 and the single keyword byte 80h, listed as END.
  const Bytes basic = testing::BasicProgramBytes({{10, B({0x80})}});
  const Case cases[] = {
      {"plain_text", Text("AB\r\nCD"), FileKind::KindPlainText, {"AB", "CD"}, " "},
      {"packed_text_found", packed, FileKind::KindPackedTextFound, {"PACKED"}, " "},
      {"edas_source", edas, FileKind::KindEdasSource, {"0010 NOP"}, "Zeile Lbl.  Mnemo             Kommentar"},
      {"basic", basic, FileKind::KindBasic, {"    10  END "}, " "},
  };
  for (const Case& c : cases) {
    Open(c.file, ViewMode::TextView);
    // A wrong kind would lead to another renderer, so stop here before the lines give a confusing
    // failure.
    ASSERT_EQ(state.CurrentKind, c.kind) << c.name;
    Build(ViewMode::TextView);
    EXPECT_EQ(Listed(), c.lines) << c.name;
    EXPECT_EQ(host.Field(StatusField::ColumnHeader), c.columnHeader) << c.name;
    EXPECT_EQ(LineCount(), ExpectedLineCount()) << c.name;
    EXPECT_EQ(state.Lines.SelectedLine(), 0) << c.name;
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(BuildFixture, MachineCodeIsReassembledFromTheDisplayAddress) {
  Open(B({0xC9, 0xDF, 0x0C}), ViewMode::TextView, 0x1800);
  ASSERT_EQ(state.CurrentKind, FileKind::KindCode);
  Build(ViewMode::TextView);
  const Lines lines = Listed();
  // Guards the two index reads below; the reassembled lines that follow are not compared here.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], ";ORG 1800h");
  EXPECT_EQ(lines[1], kSeparator);
  EXPECT_EQ(host.Field(StatusField::ColumnHeader), kReassemblyHeader);
  EXPECT_EQ(LineCount(), ExpectedLineCount());
  EXPECT_EQ(state.Lines.SelectedLine(), 0);
  EXPECT_EQ(state.DisplayAddress, 0x1800u);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(BuildFixture, Z80HeaderBlockComesFirstAndTheOriginIsAadr) {
  Open(HeaderedCode(), ViewMode::TextView, 0x1800);
  ASSERT_EQ(state.CurrentKind, FileKind::KindCode);
  Build(ViewMode::TextView);
  const Lines lines = Listed();
  // Eight lines of header block, then the ORG line and its separator.
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], ";z80-Headerdaten:");
  EXPECT_EQ(lines[1], ";AADR = 4000");
  EXPECT_EQ(lines[7], kSeparator);
  EXPECT_EQ(lines[8], ";ORG 4000h");
  EXPECT_EQ(lines[9], kSeparator);
  // The build replaced the 1800h given above with the AADR from the header.
  EXPECT_EQ(state.DisplayAddress, 0x4000u);
  EXPECT_EQ(LineCount(), ExpectedLineCount());

  // The AADR stays: the hex dump now starts there, without the header block.
  Build(ViewMode::HexDump);
  EXPECT_EQ(state.Lines.LineAt(0).substr(0, 7), "4000h: ");
  // The dump covers the file from byte 0, so the header mark at offsets 13 to 15 shows in the
  // first line.
  EXPECT_NE(state.Lines.LineAt(0).find("D3 D3 D3"), std::string_view::npos);
  EXPECT_EQ(host.Field(StatusField::ColumnHeader), kHexHeader);
}

TEST_F(BuildFixture, HexDumpOfAHeaderedFileShowsNoHeaderBlock) {
  Open(HeaderedCode(), ViewMode::HexDump, 0x1800);
  Build(ViewMode::HexDump);
  // Here no text view was built first, so the address given to Open still holds and not the AADR
  // 4000h.
  EXPECT_EQ(state.Lines.LineAt(0).substr(0, 7), "1800h: ");
  EXPECT_EQ(state.Lines.LineCount(), 5u) << "35 bytes: three dump lines, the blank line, the CRC line";
}

TEST_F(BuildFixture, TextViewsKeepTheHeaderBlockInFront) {
  Open(Cat({Z80Header(0x1000, 0x1005, 0x0000, Text("QRN014"), 'T', "NOTIZ"), Text("Hallo")}), ViewMode::TextView);
  ASSERT_EQ(state.CurrentKind, FileKind::KindPlainText);
  Build(ViewMode::TextView);
  const Lines lines = Listed();
  // Eight lines of header block and one line of text.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[6], ";NAME = NOTIZ");
  EXPECT_EQ(lines[8], "Hallo");
  EXPECT_EQ(LineCount(), "9 Zeilen");
}

TEST_F(BuildFixture, UnknownFileAsksAndNoGivesTheHexDump) {
  Open(B({0x00, 0x01, 0x02}), ViewMode::TextView, 0x1800);
  // Detection has already switched an unknown file to the hex dump.
  ASSERT_EQ(state.CurrentView, ViewMode::HexDump);
  state.CurrentView = ViewMode::TextView;  // the user asks for the text view
  host.AnswerNext(MessageAnswer::No);
  Build(ViewMode::TextView);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], kQuestion);
  // A No changes the view in the state, so the menu has to be brought up to date once.
  EXPECT_EQ(state.CurrentView, ViewMode::HexDump);
  EXPECT_EQ(host.menuUpdates, 1);
  // The dump starts at the address given, as if the hex dump had been asked for directly.
  EXPECT_EQ(state.Lines.LineAt(0).substr(0, 7), "1800h: ");
  EXPECT_EQ(state.Lines.LineCount(), 3u);
  EXPECT_EQ(host.Field(StatusField::ColumnHeader), kHexHeader);
  EXPECT_EQ(LineCount(), "3 Zeilen");
}

TEST_F(BuildFixture, UnknownFileAsksEachTimeAndYesReassembles) {
  Open(B({0x00, 0x01, 0x02}), ViewMode::TextView, 0x1800);
  for (int build = 0; build < 2; ++build) {
    host.AnswerNext(MessageAnswer::Yes);
    Build(ViewMode::TextView);
    // The message list grows over both rounds: one entry after the first build, two after the
    // second.
    EXPECT_EQ(host.messages.size(), static_cast<std::size_t>(build + 1)) << "asked again";
    EXPECT_EQ(host.messages.back(), kQuestion);
    EXPECT_EQ(Listed().at(0), ";ORG 1800h");
    EXPECT_EQ(host.Field(StatusField::ColumnHeader), kReassemblyHeader);
    EXPECT_EQ(state.CurrentKind, FileKind::KindUnknown) << "the answer is not remembered";
  }
  // After a Yes the view stays the text view, so the menu needs no update.
  EXPECT_EQ(host.menuUpdates, 0);
}

TEST_F(BuildFixture, NoAfterTheHeaderBlockStartsAgainAsHexDump) {
  // A header-marked file shorter than its header has no data, so it is unknown.
  Bytes shortFile = Z80Header(0x4000, 0x4000, 0x4000, Text("QRN014"), 'M', "KURZ");
  // 24 bytes keep the mark at offsets 13 to 15 and the name at 16 to 19, but end before the 32
  // bytes of a full header.
  shortFile.resize(24);
  Open(shortFile, ViewMode::TextView);
  host.AnswerNext(MessageAnswer::No);
  Build(ViewMode::TextView);
  EXPECT_EQ(state.Lines.LineCount(), 4u) << "two dump lines, the blank line and the CRC line, no header block";

  // The file is not opened again: Build gets the text view as its argument, although the No above
  // left the state on the hex dump.
  host.AnswerNext(MessageAnswer::Yes);
  Build(ViewMode::TextView);
  const Lines lines = Listed();
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[6], ";NAME = KURZ");
  // Index 8 follows directly on the eight header lines, and the origin comes from the AADR even in
  // a cut header.
  EXPECT_EQ(lines[8], ";ORG 4000h");
}

TEST_F(BuildFixture, OtherViewCodesLeaveTheHeaderBlockAlone) {
  Open(HeaderedCode(), ViewMode::TextView);
  // Neither value selects a renderer, so just the header block is left, if the file has one.
  for (const ViewMode view : {ViewMode::NoView, static_cast<ViewMode>(7)}) {
    Build(view);
    // Still eight in the second round: a build empties the listing before it adds the block.
    EXPECT_EQ(Listed().size(), 8u);
    EXPECT_EQ(LineCount(), "8 Zeilen");
    EXPECT_EQ(host.Field(StatusField::ColumnHeader), " ");
  }
  Open(Text("Hallo"), ViewMode::TextView);
  Build(ViewMode::NoView);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(LineCount(), "0 Zeilen");
}

// An EDAS*4 file of the given records (two number bytes, text, 00h each), its text ended by FFh.
Bytes EdasFile(const Bytes& records) {
  // The offset of the first FFh is 5 + records.size(), and w0 is one more, stored low byte first.
  // For a six-byte record w0 = 5 + 6 + 1 = 12, in a file of 13 bytes.
  const std::size_t w0 = 5 + records.size() + 1;
  return Cat({B({static_cast<std::uint8_t>(w0), static_cast<std::uint8_t>(w0 >> 8), 0x00, 0x00, 0x00}), records,
              B({0xFF, 0xFF})});
}

TEST_F(BuildFixture, AbortedRendererStillShowsTheLineCount) {
  // In both files a good line comes first, followed by one of 5000 characters that stops the
  // renderer.
  const struct {
    const char* name;
    Bytes file;
    FileKind kind;
    Lines kept;
  } cases[] = {
      {"plain text", Text("AB\r\n" + std::string(5000, 'x')), FileKind::KindPlainText, {"AB"}},
      {"EDAS*4 source",
       EdasFile(Cat({B({0x10, 0x00}), Text("NOP"), B({0x00, 0x20, 0x00}), Fill(5000, 'x'), B({0x00})})),
       FileKind::KindEdasSource,
       {"0010 NOP"}},
  };
  for (const auto& c : cases) {
    // Open leaves old messages in place, and exactly one box is expected for each case.
    host.messages.clear();
    Open(c.file, ViewMode::TextView);
    ASSERT_EQ(state.CurrentKind, c.kind) << c.name;
    EXPECT_FALSE(Build(ViewMode::TextView)) << c.name << ": the build says the renderer stopped";
    EXPECT_EQ(Listed(), c.kept) << c.name;
    EXPECT_EQ(state.Lines.SelectedLine(), Listing::kNoSelection) << c.name;
    EXPECT_EQ(host.messages, std::vector<MessageBoxRequest>{ListingErrorBox()}) << c.name;
    // The count is written after the renderer has stopped and covers the line that was kept.
    EXPECT_EQ(LineCount(), "1 Zeilen") << c.name;
  }
}

TEST_F(BuildFixture, SwitchingTheKeywordBlankRebuildsTheBasicLines) {
  Open(testing::BasicProgramBytes({{10, B({0x9E, 0xF0})}}), ViewMode::TextView);
  Build(ViewMode::TextView);
  EXPECT_EQ(Listed(), Lines{"    10  PRINT ? "});
  // The setting is read while rendering, so a new build is enough; file and kind stay as they are.
  // Both keywords lose their trailing blank, the last one on the line too.
  state.BlankAfterKeyword = 0;
  Build(ViewMode::TextView);
  EXPECT_EQ(Listed(), Lines{"    10  PRINT?"});
}

}  // namespace
}  // namespace quarnel
