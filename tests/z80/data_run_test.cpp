// How the bytes that no path reaches are cut into DEFM and DEFB lines: a
// run of at least four characters is a DEFM line of at most 32 (a long run
// cut so that its last line keeps four), the rest DEFB lines of at most
// eight bytes, each ending where a run for a DEFM begins. A text's end mark,
// its last character with bit 7, stays on its line. The cut is the same in
// every character mode.
#include "z80/data_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel {
namespace {

// A line as "M4" (DEFM of four bytes), "M4+" (the fourth its end mark) or
// "B8" (DEFB of eight).
std::vector<std::string> LinesOf(const std::vector<std::uint8_t>& bytes, std::size_t end) {
  const ByteView view(bytes.data(), bytes.size());
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < end;) {
    const DataLine line = NextDataLine(view, at, end);
    if (line.count == 0) break;
    lines.push_back((line.text ? "M" : "B") + std::to_string(line.count) + (line.endMark ? "+" : ""));
    at += line.count;
  }
  return lines;
}

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct CutCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> lines;
};

TEST(DataLines, RunsOfFourOrMoreAreDefmTheRestDefbOfEight) {
  const std::vector<std::uint8_t> control = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
  const CutCase cases[] = {
      {"four_characters", Text("ABCD"), {"M4"}},
      {"three_characters", Text("ABC"), {"B3"}},
      {"defb_ends_where_a_run_begins", Cat({0x01, 0x02}, Text("ABCD")), {"B2", "M4"}},
      {"a_run_of_three_stays_in_the_defb", Cat(Cat({0x01, 0x02}, Text("ABC")), {0x03}), {"B6"}},
      {"ten_control_bytes", control, {"B8", "B2"}},
      {"run_at_the_eighth_byte", Cat({1, 1, 1, 1, 1, 1, 1}, Text("ABCD")), {"B7", "M4"}},
      {"run_after_eight_bytes", Cat({1, 1, 1, 1, 1, 1, 1, 1}, Text("ABCD")), {"B8", "M4"}},
      {"run_of_three_then_a_run_of_four", Cat(Cat({0x01}, Text("ABC")), Cat({0x02}, Text("WXYZ"))), {"B5", "M4"}},
      {"thirty_two_characters", Text(std::string(32, 'A')), {"M32"}},
      {"thirty_three_keep_four_in_the_last", Text(std::string(33, 'A')), {"M29", "M4"}},
      {"thirty_four_keep_four_in_the_last", Text(std::string(34, 'A')), {"M30", "M4"}},
      {"thirty_six_are_thirty_two_and_four", Text(std::string(36, 'A')), {"M32", "M4"}},
      {"forty_are_thirty_two_and_eight", Text(std::string(40, 'A')), {"M32", "M8"}},
      {"seventy_characters", Text(std::string(70, 'A')), {"M32", "M32", "M6"}},
      {"byte_7fh_is_no_character", Cat(Text("AB"), Cat({0x7F}, Text("CD"))), {"B5"}},
      {"end_mark_stays_on_the_line", Cat(Text("richti"), {'g' | 0x80}), {"M7+"}},
      {"three_with_an_end_mark", Cat({0x01}, Cat(Text("LE"), {'T' | 0x80})), {"B1", "M3+"}},
      {"four_with_an_end_mark", Cat(Text("GOT"), {'O' | 0x80, 0x05}), {"M4+", "B1"}},
      {"two_with_an_end_mark_stay_defb", Cat(Text("I"), {'F' | 0x80}), {"B2"}},
      {"a_mark_that_is_no_character", Cat(Text("ABCD"), {0xFF}), {"M4", "B1"}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LinesOf(c.bytes, c.bytes.size()), c.lines);
  }
}

TEST(DataLines, TheEndCutsTheRunsToo) {
  const std::vector<std::uint8_t> bytes = Text("ABCDEF");
  EXPECT_EQ(LinesOf(bytes, 3), std::vector<std::string>{"B3"});
  EXPECT_EQ(LinesOf(bytes, 4), std::vector<std::string>{"M4"});
  const std::vector<std::uint8_t> defb = Cat({0x01, 0x02}, Text("ABCD"));
  EXPECT_EQ(LinesOf(defb, 5), std::vector<std::string>{"B5"});
  // The end mark after the end is not the line's.
  const std::vector<std::uint8_t> marked = Cat(Text("ABCD"), {'E' | 0x80});
  EXPECT_EQ(LinesOf(marked, 4), std::vector<std::string>{"M4"});
}

// The later ROM's letters at 14h to 1Eh are characters in every mode, as
// the AC1 letters in place of brackets and braces are: a text needs one
// ASCII character among its first four, so that a table of small numbers
// stays DEFB.
TEST(DataLines, TheLaterRomsLettersAreCharactersInEveryMode) {
  const CutCase cases[] = {
      {"word_with_an_umlaut_first", Cat({0x17}, Text("rger")), {"M5"}},
      {"umlauts_inside", Cat(Text("Gr"), Cat({0x1C, 0x1D}, Text("e"))), {"M5"}},
      {"four_letters_of_the_later_rom_alone", {0x17, 0x18, 0x19, 0x1A}, {"B4"}},
      {"brackets_and_braces", Text("[\\]{|}~0"), {"M8"}},
      {"below_14h_is_no_letter", Cat(Text("AB"), Cat({0x13}, Text("CD"))), {"B5"}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LinesOf(c.bytes, c.bytes.size()), c.lines);
  }
}

}  // namespace
}  // namespace quarnel
