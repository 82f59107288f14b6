/*
 * Renders tokenised BASIC programs built byte by byte and compares the whole listing with the
 * expected lines. KeywordLine checks the expansion of a single token, while BasicFixture loads a
 * file image, runs the renderer on the shared view state and hands back the lines. Options set in
 * that state before Render decide on blanks, slashed zeros and umlauts. Links are addresses
 * counted from 60F7h, wherever the program lies in the file. The later tests damage or pad the
 * chain and check which lines are still listed before the walk stops.
 */
#include "views/basic_program.h"

#include "core/file_kind.h"
#include "views/basic_keywords.h"
#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::B;
using testing::BasicProgramBytes;
using testing::Blanks;
using testing::Bytes;
using testing::Cat;
using testing::Fill;
using testing::Lines;
using testing::Text;

struct BasicFixture : testing::ViewFixture {
  Lines Render(const Bytes& data, FileKind kind = FileKind::KindBasic) {
    Load(data, kind);
    // Emptied so that one test can render several programs and compare each listing as a whole.
    state.Lines.Clear();
    RenderBasicProgram(state);
    // Holds for broken chains and overlong lines too: the listing ends or is cut without a
    // message.
    EXPECT_TRUE(host.messages.empty());
    return Listed();
  }
};

// The leading '>' is cut off again here. Had the line been cleared on the way, the cut would take
// the keyword's first letter and END would come back as ND.
std::string KeywordLine(int token, bool blankAfterKeyword) {
  LineBuffer line;
  line.Append('>');  // the keyword is appended to what the line holds
  KeywordForToken(static_cast<std::uint8_t>(token), blankAfterKeyword, line);
  return std::string(line.View().substr(1));
}

TEST(KeywordForToken, KeywordsAsTheTableHasThem) {
  const std::pair<int, const char*> tokens[] = {
      {0x80, "END"},      {0x87, "LET"},    {0x88, "GOTO"},  {0x8F, "STOP"}, {0x90, "OUT"},   {0x97, "AUTO"},
      {0x98, "LINES"},    {0x9E, "PRINT"},  {0x9F, "CONT"},  {0xA0, "LIST"}, {0xA5, "TAB("},  {0xA8, "SPC("},
      {0xAC, "+"},        {0xAF, "/"},      {0xB0, "^"},     {0xB5, "<"},    {0xB8, "ABS"},   {0xBF, "LN"},
      {0xC0, "EXP"},      {0xC7, "POINT"},  {0xC8, "LEN"},   {0xC9, "STR$"}, {0xCF, "MID$"},  {0xD0, "SET"},
      {0xD2, "RENUMBER"}, {0xD3, "LOCATE"}, {0xD5, "INKEY"}, {0xD7, "TRON"}, {0xD8, "TROFF"},
  };
  for (const auto& [token, keyword] : tokens) {
    EXPECT_EQ(KeywordLine(token, false), keyword) << token;
    EXPECT_EQ(KeywordLine(token, true), std::string(keyword) + " ") << token;
  }
  // D8h is the last token with a keyword. The counter is an int because a byte never exceeds FFh
  // and the loop would not end.
  for (int token = 0xD9; token <= 0xFF; ++token) {
    EXPECT_EQ(KeywordLine(token, false), "?") << token;
    EXPECT_EQ(KeywordLine(token, true), "? ") << token;
  }
}

TEST_F(BasicFixture, LineNumberTwoBlanksAndExpandedText) {
  const Bytes program = BasicProgramBytes({{10, B({0x9E, 0x22, 0x48, 0x49, 0x22})}, {20, B({0x80})}});
  EXPECT_EQ(Render(program), (Lines{"    10  PRINT \"HI\"", "    20  END "}));
  EXPECT_EQ(state.Lines.SelectedLine(), 0);

  // Only the blank after a keyword goes; the two behind the line number stay.
  state.BlankAfterKeyword = 0;
  EXPECT_EQ(Render(program), (Lines{"    10  PRINT\"HI\"", "    20  END"}));
  EXPECT_EQ(Render(BasicProgramBytes({{1, B({0xF0})}})), Lines{"     1  ?"});
}

TEST_F(BasicFixture, LineNumbersRightAlignedInSixAndConverted) {
  EXPECT_EQ(Render(BasicProgramBytes({{0, Text("A")}, {65535, Text("B")}})), (Lines{"     0  A", " 65535  B"}));
  // The conversion covers the line number as well as the text: 100 shows two slashed zeros.
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts;
  EXPECT_EQ(Render(BasicProgramBytes({{100, Text("{0")}})), Lines{"   1\330\330  \344\330"});
}

TEST_F(BasicFixture, StringsKeepTheirBytesAndShowShiftOutAsCaretN) {
  // Inside the quotes 9Eh stays a raw byte and 0Eh becomes ^N; behind the closing quote the same
  // 9Eh is PRINT and 0Eh stays raw.
  const Bytes text = B({0x22, 0x9E, 0x0E, 0xFF, 0x22, 0x9E, 0x0E});
  EXPECT_EQ(Render(BasicProgramBytes({{10, text}})), Lines{"    10  \"\236^N\377\"PRINT \016"});
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts;
  EXPECT_EQ(Render(BasicProgramBytes({{10, Text("\"{0}\"")}})), Lines{"    1\330  \"\344\330\374\""});
}

TEST_F(BasicFixture, ControlRangeLettersInUmlauts17hMode) {
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts17h;
  // In this mode 1Ah, 1Ch and 1Dh give the letters, inside and outside strings, and the brace
  // stays a brace.
  const Bytes text = Cat({B({0x9E, 0x22}), Text("GR"), B({0x1C, 0x1D}), Text("E"), B({0x22, 0x1A}), Text("{")});
  EXPECT_EQ(Render(BasicProgramBytes({{100, text}})), Lines{"   1\330\330  PRINT \"GR\374\337E\"\344{"});
}

TEST_F(BasicFixture, UnclosedStringEndsWithItsLine) {
  const Bytes program = BasicProgramBytes({{10, B({0x9E, 0x22, 0x41, 0x80})}, {20, B({0x80})}});
  EXPECT_EQ(Render(program), (Lines{"    10  PRINT \"A\200", "    20  END "}));
}

TEST_F(BasicFixture, ProgramEndsAtAZeroLinkFollowedByZero) {
  Bytes program = BasicProgramBytes({{10, Text("A")}, {20, Text("B")}});
  program = Cat({program, BasicProgramBytes({{30, Text("NOT LISTED")}})});
  EXPECT_EQ(Render(program), (Lines{"    10  A", "    20  B"}));
}

// On tape the last block is padded: the bytes behind the final zero link would
// read as one more line numbered 114 with the text "ider".
TEST_F(BasicFixture, ProgramEndsAtTheFirstZeroLinkWhateverFollows) {
  const Bytes lines = BasicProgramBytes({{10, Text("A")}, {20, Text("B")}, {30, Text("C")}});
  // Dropping the builder's three end bytes leaves the third link, 60F7h + 18 = 6109h, pointing at
  // the zero link put in their place.
  const Bytes padded =
      Cat({Bytes(lines.begin(), lines.end() - 3), B({0x00, 0x00, 0x72, 0x00, 0x69, 0x64, 0x65, 0x72})});
  ASSERT_EQ(RecogniseKind(testing::View(padded)).kind, FileKind::KindBasic);
  EXPECT_EQ(Render(padded), (Lines{"    10  A", "    20  B", "    30  C"}));

  const Bytes asCode = Cat({B({0xC3, 0x5C, 0x40, 0xC3}), Fill(243, 0x00), padded});
  EXPECT_EQ(Render(asCode, FileKind::KindBasicAsCode), (Lines{"    10  A", "    20  B", "    30  C"}));
}

// The first record is listed even when its own link is zero.
TEST_F(BasicFixture, FirstRecordIsListedWhateverItsLink) {
  EXPECT_EQ(Render(B({0x00, 0x00, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00})), Lines{"    10  A"});
}

TEST_F(BasicFixture, SavedAsCodeTheProgramStandsAt247) {
  const Bytes program =
      Cat({B({0xC3, 0x5C, 0x40, 0xC3}), Fill(243, 0x00), BasicProgramBytes({{10, B({0x9E})}, {20, B({0x80})}})});
  // The prefix is 4 + 243 = 247 (F7h) bytes long. The first link is 60F7h + 6 = 60FDh, so its high
  // byte stands at F8h; a prefix of the wrong length shows here.
  ASSERT_EQ(program[0xF8], 0x60);
  EXPECT_EQ(Render(program, FileKind::KindBasicAsCode), (Lines{"    10  PRINT ", "    20  END "}));
}

TEST_F(BasicFixture, PositionsShiftBehindAZ80Header) {
  const Bytes file = Cat(
      {testing::Z80Header(0x60F7, 0x6200, 0x0000, Text("BASIC1"), 'B', "PROG"), BasicProgramBytes({{10, B({0x80})}})});
  EXPECT_EQ(Render(file), Lines{"    10  END "});
}

// Links that no walk should follow: each case lists what stands before the break.
TEST_F(BasicFixture, BrokenChainsEndTheListing) {
  struct Case {
    const char* name;
    Bytes data;
    Lines lines;
  };
  const Case cases[] = {
      {"link_past_the_data", B({0xF7, 0x70, 0x0A, 0x00, 0x41, 0x00}), {"    10  A"}},
      {"link_to_itself", B({0xF7, 0x60, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00}), {"    10  A"}},
      {"link_into_its_own_line", B({0xF9, 0x60, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00}), {"    10  A"}},
      {"link_below_60f7", B({0x00, 0x50, 0x0A, 0x00, 0x41, 0x00}), {"    10  A"}},
      // The next line begins behind the end byte at the earliest.
      {"link_to_its_own_end_byte",
       B({0xFC, 0x60, 0x0A, 0x00, 0x41, 0x00, 0x14, 0x00, 0x42, 0x00, 0x00, 0x00}),
       {"    10  A"}},
      // A zero link ends the program whatever follows it.
      {"zero_link_then_non_zero",
       B({0xFD, 0x60, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00, 0x14, 0x00, 0x42, 0x00}),
       {"    10  A"}},
      {"link_back_to_the_first_line",
       B({0xFD, 0x60, 0x0A, 0x00, 0x41, 0x00, 0xF7, 0x60, 0x14, 0x00, 0x42, 0x00}),
       {"    10  A", "    20  B"}},
      {"line_without_end_byte", B({0xFF, 0x60, 0x0A, 0x00, 0x41, 0x42}), {"    10  AB"}},
      {"record_cut_inside_its_number", B({0xFD, 0x60, 0x0A, 0x00, 0x41, 0x00, 0x05, 0x61, 0x14}), {"    10  A"}},
      {"no_room_for_the_first_record", B({0xFD, 0x60, 0x0A}), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Render(c.data), c.lines) << c.name;
}

TEST_F(BasicFixture, LineLongerThanTheBufferKeepsItsStartAndTheWalkGoesOn) {
  // 700 PRINT tokens expand to 4200 characters behind the eight of the number.
  const Bytes program = BasicProgramBytes({{10, Fill(700, 0x9E)}, {20, B({0x80})}});
  const Lines lines = Render(program);
  ASSERT_EQ(lines.size(), 2u);
  // 4096 - 8 leaves 4088 characters, 681 whole "PRINT " and two more, so the cut falls inside a
  // keyword.
  EXPECT_EQ(lines[0].size(), 4096u);
  EXPECT_EQ(lines[0].substr(0, 20), "    10  PRINT PRINT ");
  EXPECT_EQ(lines[1], "    20  END ");
}

}  // namespace
}  // namespace quarnel
