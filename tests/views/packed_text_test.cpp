/*
 * Checks how packed text is expanded into listing lines of at most 64 characters. Unpack sets the
 * text offset by hand and renders into an emptied listing, while a later test lets the file
 * detection find the offset itself. In the packed bytes 0Dh ends a line, 00h ends the text, 80h to
 * BFh stand for runs of blanks and C0h to FFh for runs of minus signs.
 */
#include "views/packed_text.h"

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

struct PackedTextFixture : testing::ViewFixture {
  // The packed text behind 70 bytes that stand for the display routine.
  Lines Unpack(const Bytes& packed) {
    Load(Cat({Fill(70, 0xC9), packed}), FileKind::KindPackedText);
    state.PackedTextOffset = 70;
    // Loading a file leaves the old lines in place, so the table of cases needs the listing
    // emptied before each render.
    state.Lines.Clear();
    RenderPackedText(state);
    return Listed();
  }
};

TEST_F(PackedTextFixture, ByteCodes) {
  struct Case {
    const char* name;
    Bytes packed;
    Lines lines;
  };
  // A run is as long as the low six bits plus one: 87h gives 7 + 1 = 8 blanks, BFh gives 63 + 1 =
  // 64. A run of 64 fills the line, so the 00h after it closes a new, empty one.
  const Case cases[] = {
      {"lines_end_at_0d", Cat({Text("AB"), B({0x0D}), Text("CD"), B({0x00})}), {"AB", "CD"}},
      {"run_80_is_one_blank", B({0x41, 0x80, 0x42, 0x00}), {"A B"}},
      {"run_c0_is_one_minus", B({0x41, 0xC0, 0x42, 0x00}), {"A-B"}},
      {"run_bf_is_64_blanks", B({0xBF, 0x00}), {Blanks(64), ""}},
      {"run_ff_is_64_minus", B({0xFF, 0x00}), {std::string(64, '-'), ""}},
      {"run_87_is_8_blanks", B({0x87, 0x41, 0x00}), {Blanks(8) + "A"}},
      {"ends_with_0d_00", Cat({Text("AB"), B({0x0D, 0x00})}), {"AB", ""}},
      {"starts_with_00", B({0x00, 0x41}), {""}},
      {"ends_with_the_file", Text("AB"), {"AB"}},
      {"bytes_after_00_are_ignored", B({0x41, 0x00, 0x42, 0x0D}), {"A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Unpack(c.packed), c.lines) << c.name;
}

TEST_F(PackedTextFixture, LinesWrapAtSixtyFourCharacters) {
  EXPECT_EQ(Unpack(Cat({Text(std::string(64, 'A')), B({0x0D}), Text("B"), B({0x00})})),
            (Lines{std::string(64, 'A'), "", "B"}))
      << "a full line followed by 0Dh gives an empty line";
  EXPECT_EQ(Unpack(Cat({Text(std::string(65, 'A')), B({0x00})})), (Lines{std::string(64, 'A'), "A"}));
  // 60 letters leave room for four of the eight blanks; the other four open the next line.
  EXPECT_EQ(Unpack(Cat({Text(std::string(60, 'A')), B({0x87, 0x42, 0x00})})),
            (Lines{std::string(60, 'A') + Blanks(4), Blanks(4) + "B"}))
      << "a run that passes column 64 goes on in the next line";
}

TEST_F(PackedTextFixture, SingleCharactersAreConvertedRunsNever) {
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts;
  // 7Bh, 30h and 7Eh are converted one by one, while 81h and C1h expand to two blanks and two
  // minus signs.
  EXPECT_EQ(Unpack(B({0x7B, 0x30, 0x81, 0xC1, 0x7E, 0x00})), Lines{"\344\330  --\337"});
}

TEST_F(PackedTextFixture, ControlRangeLettersInUmlauts17hMode) {
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts17h;
  EXPECT_EQ(Unpack(B({0x17, 0x30, 0x81, 0x1A, 0x7B, 0x0D, 0x1B, 0x00})), (Lines{"\304\330  \344{", "\366"}));
}

TEST_F(PackedTextFixture, TextStartAtOrPastTheEndGivesOneEmptyLine) {
  Load(Fill(80, 0xC9), FileKind::KindPackedText);
  // The data is 80 bytes long: the first offset is exactly its end, the others lie behind it.
  for (const std::uint32_t offset : {80u, 81u, 5000u}) {
    state.Lines.Clear();
    state.PackedTextOffset = offset;
    RenderPackedText(state);
    EXPECT_EQ(Listed(), Lines{""}) << offset;
    EXPECT_EQ(state.Lines.SelectedLine(), 0);
  }
}

TEST_F(PackedTextFixture, FoundSignatureStartsTheTextSeventyBytesBehindIt) {
  // Five bytes before the display routine's signature; its text starts at 75.
  Bytes file = Cat({Fill(5, 0xC9), B({0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C}), Fill(64, 0xC9), Text("TEXT"), B({0x00})});
  Load(file);
  // The kind is still unknown here; detection sets both the kind and the text offset, 5 + 70 = 75.
  DetectFileKind(state, host);
  ASSERT_EQ(state.CurrentKind, FileKind::KindPackedTextFound);
  RenderPackedText(state);
  EXPECT_EQ(Listed(), Lines{"TEXT"});
}

TEST_F(PackedTextFixture, OffsetCountsFromTheDataBehindAZ80Header) {
  Bytes file = Cat(
      {testing::Z80Header(0x2000, 0x2100, 0x2000, Text("ABCDEF"), 'T', "X"), Fill(70, 0xC9), Text("HI"), B({0x00})});
  Load(file, FileKind::KindPackedText);
  // The header takes 32 bytes, so offset 70 means byte 102 of the file.
  state.PackedTextOffset = 70;
  RenderPackedText(state);
  EXPECT_EQ(Listed(), Lines{"HI"});
}

}  // namespace
}  // namespace quarnel
