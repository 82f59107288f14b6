/*
 * Runs byte strings through RenderPlainText and compares the listing it leaves in the state with
 * the lines expected. Render loads the bytes as a plain text and calls the renderer; Listed then
 * reads state.Lines back, and host.messages shows whether an error box was raised. A test that
 * renders several texts clears state.Lines before each one, since Load replaces the file but
 * leaves the listing alone. Umlaut settings go into the state before Render, because the lines
 * come out of it already converted.
 */
#include "views/plain_text.h"

#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::B;
using testing::Cat;
using testing::Lines;
using testing::Text;

struct PlainTextFixture : testing::ViewFixture {
  // Load works out HasZ80Header from the bytes, so files with and without a header go through the
  // same call.
  bool Render(const testing::Bytes& data) {
    Load(data, FileKind::KindPlainText);
    return RenderPlainText(state, host);
  }
};

struct PlainCase {
  const char* name;
  std::string text;
  Lines lines;
};

// CR LF, a lone CR and a lone LF each end one line, and no byte is dropped.
TEST_F(PlainTextFixture, CrLfLoneCrAndLoneLfEachEndOneLine) {
  // A line end at the end of the text opens no further line, yet a lone LF still gives one empty
  // line. CR and LF count as one end in that order alone: in CR CR LF the first CR ends AB and the
  // pair ends the empty line.
  const PlainCase cases[] = {
      {"cr_lf", "AB\r\nCD", {"AB", "CD"}},
      {"lone_cr_keeps_the_next_byte", "AB\rCD", {"AB", "CD"}},
      {"lone_cr_lines", "ZEILE EINS\rZEILE ZWEI\r", {"ZEILE EINS", "ZEILE ZWEI"}},
      {"lone_lf_lines", "EINS\nZWEI\nDREI", {"EINS", "ZWEI", "DREI"}},
      {"two_crs_give_an_empty_line", "AB\r\rCD", {"AB", "", "CD"}},
      {"two_lfs_give_an_empty_line", "AB\n\nCD", {"AB", "", "CD"}},
      {"lf_cr_is_two_line_ends", "AB\n\rCD", {"AB", "", "CD"}},
      {"cr_cr_lf_is_two_line_ends", "AB\r\r\nCD", {"AB", "", "CD"}},
      {"mixed_ends", "A\r\nB\rC\nD", {"A", "B", "C", "D"}},
      {"ends_with_cr_lf", "AB\r\n", {"AB"}},
      {"ends_with_cr_alone", "AB\r", {"AB"}},
      {"ends_with_lf_alone", "AB\n", {"AB"}},
      {"last_line_without_end", "AB\r\nCD\r\nEF", {"AB", "CD", "EF"}},
      {"tab_is_a_character", "A\tB\r\n", {"A\tB"}},
      {"empty_line_between", "A\r\n\r\nB", {"A", "", "B"}},
      {"only_a_line_end", "\n", {""}},
  };
  for (const PlainCase& c : cases) {
    state.Lines.Clear();
    ASSERT_TRUE(Render(Text(c.text))) << c.name;
    EXPECT_EQ(Listed(), c.lines) << c.name;
    // Success selects the first line; the error case further down leaves no selection.
    EXPECT_EQ(state.Lines.SelectedLine(), 0) << c.name;
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(PlainTextFixture, CharactersAreConvertedInAc1Mode) {
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts;
  ASSERT_TRUE(Render(Text("{0}~|[\\]^")));
  EXPECT_EQ(Listed(), Lines{"\344\330\374\337\366\304\326\334^"});
}

TEST_F(PlainTextFixture, ControlRangeLettersInUmlauts17hMode) {
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts17h;
  ASSERT_TRUE(Render(Cat({Text("Gr"), B({0x1C, 0x1D}), Text("e [0] "), B({0x14, 0x15, 0x16, 0x1E, 0x1F})})));
  // Here the brackets stay brackets, unlike in Ac1Umlauts mode, but 0 still becomes Ø. 1Ch and 1Dh
  // give ü and ß, and 1Fh passes through unchanged.
  EXPECT_EQ(Listed(), Lines{"Gr\374\337e [\330] \262\263\247\265\037"});
}

// Where the third mode is not offered (the Win32 program) its value converts nothing.
TEST_F(PlainTextFixture, Umlauts17hModeNotOfferedConvertsNothing) {
  state.Prefs.Umlauts = UmlautMode::Ac1Umlauts17h;
  state.Umlauts17hOffered = false;
  ASSERT_TRUE(Render(Cat({B({0x17}), Text("0{")})));
  // An octal escape takes at most three digits, so this is the byte 17h followed by the characters
  // 0 and {.
  EXPECT_EQ(Listed(), Lines{"\0270{"});
}

// The limit holds for a line that really is that long, whatever ends it.
TEST_F(PlainTextFixture, LineOfExactlyTheBufferIsShown) {
  for (const char* end : {"\r\n", "\r", "\n"}) {
    state.Lines.Clear();
    ASSERT_TRUE(Render(Text(std::string(4096, 'x') + end + "B"))) << end[0];
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Listed(), (Lines{std::string(4096, 'x'), "B"}));
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(PlainTextFixture, LongerLineStopsWithTheErrorBoxAndKeepsTheLinesBefore) {
  for (const char* end : {"\r\n", "\r", "\n"}) {
    state.Lines.Clear();
    host.messages.clear();
    // One character above the limit of 4096. AB is listed before the long line is met, and CD is
    // never reached.
    EXPECT_FALSE(Render(Text(std::string("AB") + end + std::string(4097, 'x') + end + "CD"))) << end[0];
    EXPECT_EQ(Listed(), Lines{"AB"});
    EXPECT_EQ(state.Lines.SelectedLine(), Listing::kNoSelection);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], ListingErrorBox());
  }
}

// 5,000 characters in lines of four: as many lines, no error.
TEST_F(PlainTextFixture, LfOnlyTextListsLineByLine) {
  std::string text;
  // 1000 times 5 bytes make 5000, more than 4096, so a limit counted over the text instead of the
  // line would fail here.
  for (int i = 0; i < 1000; ++i) text += "abcd\n";
  ASSERT_TRUE(Render(Text(text)));
  EXPECT_EQ(Listed(), Lines(1000, "abcd"));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(PlainTextFixture, TextStartsBehindTheZ80Header) {
  testing::Bytes file =
      testing::Cat({testing::Z80Header(0x1000, 0x1FFF, 0x1000, Text("ABCDEF"), 'T', "NOTIZ"), Text("Hallo\r\n")});
  ASSERT_TRUE(Render(file));
  EXPECT_EQ(Listed(), Lines{"Hallo"});
}

TEST_F(PlainTextFixture, EmptyDataListsNothing) {
  // No bytes means success with no line at all, not one empty line.
  ASSERT_TRUE(Render(B({})));
  EXPECT_TRUE(Listed().empty());
}

}  // namespace
}  // namespace quarnel
