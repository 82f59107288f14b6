#include "views/edas_source.h"

#include "core/file_kind.h"
#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::B;
using testing::Blanks;
using testing::Bytes;
using testing::Cat;
using testing::Fill;
using testing::Lines;
using testing::Text;

// An EDAS*4 file of the records: the text ends right behind the last record
// (W0 - 1), then FFh, and the second word leaves one more byte, FFh.
Bytes EdasFile(const Bytes& records) {
  const std::size_t w0 = 5 + records.size() + 1;
  return Cat({B({static_cast<int>(w0 & 0xFF), static_cast<int>(w0 >> 8), 0x00, 0x00, 0x00}), records, B({0xFF, 0xFF})});
}

// A record: the two number bytes, the text bytes and the end byte.
Bytes Record(int low, int high, const Bytes& text) { return Cat({B({low, high}), text, B({0x00})}); }

struct EdasFixture : testing::ViewFixture {
  bool Render(const Bytes& file) {
    Load(file);
    DetectFileKind(state, host);
    EXPECT_EQ(state.CurrentKind, FileKind::KindEdasSource);
    state.Lines.Clear();
    return RenderEdasSource(state, host);
  }
};

TEST_F(EdasFixture, RecordsAreListedWithNumberAndExpandedBlanks) {
  const Bytes ldAB = Record(0x10, 0x00, Cat({B({0x06}), Text("LD A,B")}));
  ASSERT_TRUE(Render(EdasFile(Cat({ldAB, Record(0x34, 0x12, Text("RET"))}))));
  EXPECT_EQ(Listed(), (Lines{"0010       LD A,B", "1234 RET"}));
  EXPECT_EQ(state.Lines.SelectedLine(), 0);
  EXPECT_EQ(host.Field(StatusField::ColumnHeader), "Zeile Lbl.  Mnemo             Kommentar");
  EXPECT_TRUE(host.messages.empty());

  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts;
  ASSERT_TRUE(Render(EdasFile(ldAB)));
  EXPECT_EQ(Listed(), Lines{"\330\3301\330       LD A,B"});
}

// In an EDAS*4 source 14h to 1Eh are blank runs whatever the character set;
// the third mode still slashes the zeros and keeps the brackets.
TEST_F(EdasFixture, Umlauts17hModeKeepsBlankRunsAndBrackets) {
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts17h;
  ASSERT_TRUE(Render(EdasFile(Record(0x10, 0x00, Cat({B({0x17}), Text("LD [0]")})))));
  EXPECT_EQ(Listed(), Lines{"\330\3301\330 " + Blanks(23) + "LD [\330]"});
}

TEST_F(EdasFixture, BlankRunsAreOneToThirtyOneBlanks) {
  ASSERT_TRUE(Render(EdasFile(Record(0x01, 0x00, B({0x41, 0x01, 0x42, 0x1F, 0x43})))));
  EXPECT_EQ(Listed(), Lines{"0001 A B" + Blanks(31) + "C"});
}

// A record ends at its 00h only: 0Ah and 0Dh are runs of ten and thirteen
// blanks, as the editor writes them to line up the columns, and no byte is
// dropped behind them.
TEST_F(EdasFixture, LineFeedAndCarriageReturnAreBlankRunsNotLineEnds) {
  ASSERT_TRUE(Render(
      EdasFile(Cat({Record(0x10, 0x00, Cat({Text("M"), B({0x0A}), Text("LD"), B({0x0D, 0x0D, 0x0A}), Text(";X")})),
                    Record(0x20, 0x00, Cat({B({0x0D}), Text("RET")}))}))));
  EXPECT_EQ(Listed(), (Lines{"0010 M" + Blanks(10) + "LD" + Blanks(36) + ";X", "0020 " + Blanks(13) + "RET"}));
}

TEST_F(EdasFixture, NumbersWithNibblesAboveNineShowColonToQuestionMark) {
  LineBuffer line;
  FormatEdasLineNumber(0xEF, 0xAB, UmlautMode::OemUmlauts, line);
  EXPECT_EQ(line.View(), ":;>? ");
  line.Clear();
  FormatEdasLineNumber(0xCD, 0x00, UmlautMode::Ac1Umlauts, line);
  EXPECT_EQ(line.View(), "\330\330<= ");
}

TEST_F(EdasFixture, FFhEndsTheListingWithoutTheLineUnderConstruction) {
  const Bytes first = Record(0x10, 0x00, Text("NOP"));
  Bytes file = EdasFile(Cat({first, B({0x20, 0x00, 0xFF}), Record(0x30, 0x00, Text("HALT"))}));
  ASSERT_TRUE(Render(file));
  EXPECT_EQ(Listed(), Lines{"0010 NOP"});
  EXPECT_EQ(state.Lines.SelectedLine(), 0);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(EdasFixture, ListingStopsAtTheEndOfTheText) {
  // W0 - 1 lies behind the first record: the second is not listed.
  Bytes file = EdasFile(Cat({Record(0x10, 0x00, Text("NOP")), Record(0x20, 0x00, Text("HALT"))}));
  file[0] = 5 + 6 + 1;
  file[2] = static_cast<std::uint8_t>(file.size() - 1 - file[0]);
  ASSERT_TRUE(Render(file));
  EXPECT_EQ(Listed(), Lines{"0010 NOP"});

  // W0 = 0: the text end lies before the first record, which is listed all the same.
  file[0] = 0;
  file[2] = static_cast<std::uint8_t>(file.size() - 1);
  ASSERT_TRUE(Render(file));
  EXPECT_EQ(state.EdasTextEnd, -1);
  EXPECT_EQ(Listed(), Lines{"0010 NOP"});
}

// A tape file padded to whole blocks with 1Ah: the text ends at the FFh at
// W0 - 1, and nothing of the padding is listed.
TEST_F(EdasFixture, SourceFromTapeEndsAtItsTextEnd) {
  Bytes file = EdasFile(Cat({Record(0x10, 0x00, Text("NOP")), Record(0x20, 0x00, Text("HALT"))}));
  file.pop_back();
  file.resize(128, 0x1A);
  ASSERT_TRUE(Render(file));
  EXPECT_EQ(state.EdasTextEnd, 5 + 6 + 7);
  EXPECT_EQ(Listed(), (Lines{"0010 NOP", "0020 HALT"}));
}

// The same for records holding the first and the last text byte: 01h, one
// blank, and FEh, the character þ; W1 claims far more than the tape holds.
TEST_F(EdasFixture, SourceFromTapeWithTheTextBytesAtTheirBounds) {
  Bytes file = EdasFile(Cat({Record(0x10, 0x00, B({0x01, 0x41, 0xFE, 0x42})), Record(0x20, 0x00, B({0xFE}))}));
  file[2] = 0x34;
  file[3] = 0x12;
  file.pop_back();
  file.resize(file.size() + 20, 0x00);
  ASSERT_TRUE(Render(file));
  EXPECT_EQ(Listed(), (Lines{"0010  A\376B", "0020 \376"}));
}

TEST_F(EdasFixture, LineOfExactlyTheBufferIsShownOneMoreFails) {
  // 5 characters of number and blank, then 4091 blanks in runs of 31 and 30.
  Bytes runs = Cat({Fill(131, 0x1F), B({0x1E})});
  ASSERT_TRUE(Render(EdasFile(Record(0x10, 0x00, runs))));
  ASSERT_EQ(Listed().size(), 1u);
  EXPECT_EQ(Listed()[0].size(), 4096u);

  ASSERT_FALSE(Render(EdasFile(Cat({Record(0x10, 0x00, Text("NOP")), Record(0x20, 0x00, Cat({runs, Text("X")}))}))));
  EXPECT_EQ(Listed(), Lines{"0010 NOP"});
  EXPECT_EQ(state.Lines.SelectedLine(), Listing::kNoSelection);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], ListingErrorBox());

  host.messages.clear();
  ASSERT_FALSE(Render(EdasFile(Record(0x10, 0x00, Cat({runs, B({0x01})})))));
  EXPECT_EQ(host.messages.size(), 1u) << "a run that passes the end fails as a character does";
}

TEST_F(EdasFixture, DataTooShortForARecordListsNothing) {
  for (const Bytes& data : {B({0x04, 0x00, 0x00, 0x00, 0xFF}), B({0x05, 0x00, 0x00, 0x00, 0x00, 0xFF}),
                            B({0x06, 0x00, 0x00, 0x00, 0x00, 0x10, 0xFF})}) {
    ASSERT_TRUE(Render(data));
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(host.messages.empty());
  }
}

TEST_F(EdasFixture, EndOfTheDataEndsTheSourceAsFFhDoes) {
  // Not recognised so, but the view is asked for it: no FFh anywhere.
  Load(Cat({B({0x40, 0x00, 0x00, 0x00, 0x00}), Record(0x10, 0x00, Text("NOP")), B({0x20, 0x00}), Text("HAL")}),
       FileKind::KindEdasSource);
  state.EdasTextEnd = 0x3F;
  ASSERT_TRUE(RenderEdasSource(state, host));
  EXPECT_EQ(Listed(), Lines{"0010 NOP"});
}

TEST_F(EdasFixture, PositionsShiftBehindAZ80Header) {
  Bytes file = Cat({testing::Z80Header(0x1000, 0x1100, 0x1000, Text("EDAS04"), 'Q', "QUELLE"),
                    EdasFile(Record(0x10, 0x00, Text("NOP")))});
  ASSERT_TRUE(Render(file));
  EXPECT_EQ(Listed(), Lines{"0010 NOP"});
}

}  // namespace
}  // namespace quarnel
