/*
 * Pins down the small text routines from which listing lines are built. The thread through them is
 * the umlaut mode: character conversion, addresses, byte columns and the line buffer take it, so a
 * digit 0 may come out as byte D8h, while the plain hex and decimal formats do not. Most tests are
 * tables of input and expected text, with limits and odd inputs beside the usual ones. The last
 * two cover the containers, a listing with a selected line and a line buffer of fixed capacity.
 */
#include <gtest/gtest.h>

#include "core/char_convert.h"
#include "core/constant_texts.h"
#include "core/line_buffer.h"
#include "core/listing.h"
#include "core/number_format.h"
#include "core/text_routines.h"

namespace quarnel {
namespace {

// `ac1` is the byte expected from the mode under test, so the table for the second ROM uses it for
// that mode's results too.
struct ConvertCase {
  std::uint8_t in;
  std::uint8_t ac1;
};

TEST(ConvertChar, Ac1ModeMapsTheEightAc1CharactersAndNothingElse) {
  const ConvertCase table[] = {
      {0x5B, 0xC4}, {0x5C, 0xD6}, {0x5D, 0xDC}, {0x7B, 0xE4}, {0x7C, 0xF6}, {0x7D, 0xFC}, {0x7E, 0xDF}, {0x30, 0xD8},
  };
  for (const ConvertCase& c : table) {
    EXPECT_EQ(ConvertChar(c.in, UmlautMode::Ac1Umlauts), c.ac1) << int(c.in);
    EXPECT_EQ(ConvertChar(c.in, UmlautMode::OemUmlauts), c.in) << int(c.in);
    // Holds because no result is itself a source: 5Bh becomes C4h, and C4h stays C4h.
    EXPECT_EQ(ConvertChar(c.ac1, UmlautMode::Ac1Umlauts), c.ac1) << "converting twice changes nothing";
  }
  int unchanged = 0;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    if (ConvertChar(byte, UmlautMode::Ac1Umlauts) == byte) ++unchanged;
    EXPECT_EQ(ConvertChar(byte, UmlautMode::OemUmlauts), byte);
    EXPECT_EQ(ConvertChar(byte, UmlautMode{0}), byte) << "only the two AC1 modes convert";
    EXPECT_EQ(ConvertChar(byte, UmlautMode{7}), byte);
  }
  // The table proves the eight mappings, and this count proves there is no ninth: 248 bytes must
  // come back as they went in.
  EXPECT_EQ(unchanged, 256 - 8);
  EXPECT_EQ(ConvertChar('^', UmlautMode::Ac1Umlauts), '^');
  EXPECT_EQ(ConvertChar('A', UmlautMode::Ac1Umlauts), 'A');
}

// The second character ROM: the letters in the control range, brackets and
// braces as in ASCII, the zero slashed; 1Fh (an omega) has no Windows-1252 letter.
TEST(ConvertChar, Umlauts17hModeMapsTheControlRangeAndTheZero) {
  const ConvertCase table[] = {
      {0x14, 0xB2}, {0x15, 0xB3}, {0x16, 0xA7}, {0x17, 0xC4}, {0x18, 0xD6}, {0x19, 0xDC},
      {0x1A, 0xE4}, {0x1B, 0xF6}, {0x1C, 0xFC}, {0x1D, 0xDF}, {0x1E, 0xB5}, {0x30, 0xD8},
  };
  for (const ConvertCase& c : table) {
    EXPECT_EQ(ConvertChar(c.in, UmlautMode::Ac1Umlauts17h), c.ac1) << int(c.in);
    EXPECT_EQ(ConvertChar(c.ac1, UmlautMode::Ac1Umlauts17h), c.ac1) << "converting twice changes nothing";
    EXPECT_EQ(ConvertChar(c.in, UmlautMode::OemUmlauts), c.in) << int(c.in);
  }
  int unchanged = 0;
  for (int b = 0; b < 256; ++b) {
    if (ConvertChar(static_cast<std::uint8_t>(b), UmlautMode::Ac1Umlauts17h) == b) ++unchanged;
  }
  // As above, with twelve mappings in the table, so 244 bytes stay.
  EXPECT_EQ(unchanged, 256 - 12);
  // 13h and 1Fh lie just outside the converted run from 14h to 1Eh. The brackets, braces, bar,
  // backslash and tilde are the ones the first AC1 mode converts and this one must leave.
  for (const int kept : {0x13, 0x1F, 0x5B, 0x5C, 0x5D, 0x7B, 0x7C, 0x7D, 0x7E, 0x5E}) {
    EXPECT_EQ(ConvertChar(static_cast<std::uint8_t>(kept), UmlautMode::Ac1Umlauts17h), kept) << kept;
  }
  EXPECT_EQ(ConvertChar(0x17, UmlautMode::Ac1Umlauts), 0x17) << "the first ROM has no letters there";
}

TEST(ConvertText, ConvertsInPlace) {
  std::string text = "{0~}";
  ConvertText(text, UmlautMode::Ac1Umlauts);
  // The octal escapes are E4h, D8h, DFh and FCh, one byte for each of the four characters.
  EXPECT_EQ(text, "\344\330\337\374");
  AppendChar(text, '[', UmlautMode::Ac1Umlauts);
  // The mode applies to the added character alone: this bracket stays plain, and the text already
  // converted is not touched.
  AppendChar(text, '[', UmlautMode::OemUmlauts);
  EXPECT_EQ(text, "\344\330\337\374\304[");
}

TEST(FormatAddress, FourConvertedDigitsAndPlainH) {
  EXPECT_EQ(FormatAddress(0x1800, UmlautMode::Ac1Umlauts), "18\330\330h");
  EXPECT_EQ(FormatAddress(0x1800, UmlautMode::OemUmlauts), "1800h");
  // Only the low 16 bits are shown, so 12345h loses its leading 1 and 10000h below becomes four
  // zeros.
  EXPECT_EQ(FormatAddress(0x12345, UmlautMode::OemUmlauts), "2345h");
  EXPECT_EQ(FormatAddress(0x10000, UmlautMode::Ac1Umlauts), "\330\330\330\330h");
  EXPECT_EQ(FormatAddress(0xE003, UmlautMode::OemUmlauts), "E003h");
}

TEST(FormatByte, DigitsAndColumnCharacter) {
  struct Case {
    std::uint8_t byte;
    UmlautMode mode;
    // The digits are converted as characters, the column from the byte itself. For 30h in an AC1
    // mode the digit 0 turns into D8h, and so does the column, because 30h is the character 0.
    std::string digits;
    char column;
  };
  // In these cases a byte that the mode converts shows its letter, even one from the control
  // range. An unconverted byte shows as itself from 20h to 7Fh and as a dot at 1Fh, 80h and FFh.
  const Case table[] = {
      {0x0A, UmlautMode::Ac1Umlauts, "\330A", '.'},
      {0x0A, UmlautMode::OemUmlauts, "0A", '.'},
      {0x7B, UmlautMode::Ac1Umlauts, "7B", '\xE4'},
      {0x7B, UmlautMode::OemUmlauts, "7B", '{'},
      {0x7F, UmlautMode::OemUmlauts, "7F", '\x7F'},
      {0x80, UmlautMode::OemUmlauts, "80", '.'},
      {0xFF, UmlautMode::OemUmlauts, "FF", '.'},
      {0x20, UmlautMode::OemUmlauts, "20", ' '},
      {0x1F, UmlautMode::OemUmlauts, "1F", '.'},
      {0x30, UmlautMode::Ac1Umlauts, "3\330", '\xD8'},
      // The second ROM's letters in the control range show in the column; 1Fh stays a dot.
      {0x17, UmlautMode::Ac1Umlauts17h, "17", '\xC4'},
      {0x1E, UmlautMode::Ac1Umlauts17h, "1E", '\xB5'},
      {0x14, UmlautMode::Ac1Umlauts17h, "14", '\xB2'},
      {0x1F, UmlautMode::Ac1Umlauts17h, "1F", '.'},
      {0x13, UmlautMode::Ac1Umlauts17h, "13", '.'},
      {0x17, UmlautMode::Ac1Umlauts, "17", '.'},
      {0x7B, UmlautMode::Ac1Umlauts17h, "7B", '{'},
      {0x30, UmlautMode::Ac1Umlauts17h, "3\330", '\xD8'},
  };
  for (const Case& c : table) {
    const ByteText text = FormatByte(c.byte, c.mode);
    EXPECT_EQ(std::string({text.high, text.low}), c.digits) << int(c.byte);
    EXPECT_EQ(text.column, c.column) << int(c.byte);
  }
}

TEST(NumberFormats, PlainHexAndDecimal) {
  EXPECT_EQ(FormatHex4(0x0a0b), "0A0B");
  EXPECT_EQ(FormatHex4(0x12345), "2345");
  EXPECT_EQ(FormatHex8(0xDEADBEEF), "DEADBEEF");
  EXPECT_EQ(FormatHex8(0x1F), "0000001F");
  EXPECT_EQ(FormatDecimal(-5), "-5");
  EXPECT_EQ(FormatDecimal(0), "0");
  EXPECT_EQ(FormatDecimal(60000), "60000");
  // Written as a subtraction because 2147483648 does not fit an int. The smallest int has no
  // positive counterpart, so a formatter that simply negates its input would overflow here.
  EXPECT_EQ(FormatDecimal(-2147483647 - 1), "-2147483648");
}

TEST(ParseHex, OneDigitPerCharacterWithoutValidation) {
  EXPECT_EQ(ParseHex("1a2B"), 0x1A2Bu);
  EXPECT_EQ(ParseHex(""), 0u);
  EXPECT_EQ(ParseHex("ffff"), 0xFFFFu);
  EXPECT_EQ(ParseHex("0009"), 9u);
  // 5Fh - 57h = 8. Adding 20h, as for a capital letter, gives 28h, whose low four bits are 8 as
  // well.
  EXPECT_EQ(ParseHex("_"), 8u) << "the underscore counts as 8";
  EXPECT_EQ(ParseHex("12_3"), 0x1283u);
  EXPECT_EQ(ParseHex("G"), 0x0u) << "47h - 57h + 20h = 10h, low four bits 0";
}

TEST(PadToColumn, PadsThenAppendsTail) {
  std::string six = "ABCDEF";
  // Six characters need 14 blanks to reach column 20, where the tail starts. A text already past
  // the column is neither cut nor given a blank before the tail.
  PadToColumn(six, 20, ";X");
  EXPECT_EQ(six, "ABCDEF" + std::string(14, ' ') + ";X");
  std::string long25(25, 'x');
  PadToColumn(long25, 20, ";X");
  EXPECT_EQ(long25, std::string(25, 'x') + ";X");
  std::string exact(40, 'y');
  PadToColumn(exact, 40, "");
  EXPECT_EQ(exact.size(), 40u);
}

TEST(TrimRight, KeepsLeadingDropsTrailingControlsAndBlanks) {
  EXPECT_EQ(TrimRight("  text   "), "  text");
  EXPECT_EQ(TrimRight("a\t\r\n \001"), "a");
  EXPECT_EQ(TrimRight("    "), "");
  EXPECT_EQ(TrimRight(""), "");
  EXPECT_EQ(TrimRight("\t\037"), "");
  // As a signed char, E4h is negative and would compare below a blank, so the comparison has to be
  // unsigned.
  EXPECT_EQ(TrimRight("\344 "), "\344") << "bytes from 80h count as visible";
  EXPECT_EQ(TrimRight("!"), "!");
}

TEST(FindText, PositionsAndErrorCodes) {
  // Positions count from 1, and the result counts from the start of the text, not from the start
  // position: searching from 3 finds the second BC at 5.
  EXPECT_EQ(FindText(1, "ABCABC", "BC"), 2);
  EXPECT_EQ(FindText(3, "ABCABC", "BC"), 5);
  EXPECT_EQ(FindText(1, "ABCABC", "X"), 0);
  // Equal lengths are refused before any comparing, so even an identical text gives -1 and not 1.
  EXPECT_EQ(FindText(1, "AB", "AB"), -1) << "pattern not shorter than text";
  EXPECT_EQ(FindText(1, "A", "ABC"), -1);
  EXPECT_EQ(FindText(0, "ABCABC", "BC"), -2);
  EXPECT_EQ(FindText(5, "ABCABC", "BC"), 5) << "5 is the last possible start";
  // The last start is 6 - 2 + 1 = 5. One further is an invalid start (-2), not a search without
  // result (0).
  EXPECT_EQ(FindText(6, "ABCABC", "BC"), -2);
}

TEST(TextRoutines, CopiesAndParts) {
  // The explicit length of 5 carries the zero byte into the view. TextLength stops at it, while
  // CopyCount copies straight through it.
  EXPECT_EQ(TextLength(std::string_view("ab\0cd", 5)), 2u);
  EXPECT_EQ(TextLength("abc"), 3u);
  EXPECT_EQ(CopyCount(std::string_view("ab\0cd", 5), 4), std::string("ab\0c", 4));
  // The offset counts from 0, unlike FindText: 2 is the C. A count beyond the end is clipped, and
  // an offset beyond it gives an empty text.
  EXPECT_EQ(MidPart("ABCDEF", 2, 3), "CDE");
  EXPECT_EQ(MidPart("ABCDEF", 4, 9), "EF");
  EXPECT_EQ(MidPart("ABC", 7, 1), "");
  EXPECT_EQ(RightPart("ABCDEF", 2), "EF");
  EXPECT_EQ(RightPart("AB", 5), "AB");
  std::string dest = "x";
  AppendTexts(dest, std::string("1"), "23", std::string_view("4"));
  EXPECT_EQ(dest, "x1234");
  AppendRepeated(dest, '-', 3);
  EXPECT_EQ(dest, "x1234---");
}

TEST(ConstantTexts, SeparatorAndContinuationPrefix) {
  EXPECT_EQ(SeparatorLine(), ";" + std::string(75, '-'));
  EXPECT_EQ(SeparatorLine().size(), 76u);
  EXPECT_EQ(ContinuationPrefix(), std::string(31, ' ') + "//");
  EXPECT_EQ(ContinuationPrefix().size(), 33u);
}

TEST(Listing, KeepsOrderAndSelection) {
  Listing listing;
  EXPECT_EQ(listing.SelectedLine(), Listing::kNoSelection);
  listing.SelectFirstLine();
  EXPECT_EQ(listing.SelectedLine(), Listing::kNoSelection) << "an empty list selects nothing";
  listing.AppendLine("first");
  listing.AppendLine("");
  listing.AppendLine(std::string(5000, 'x'));
  ASSERT_EQ(listing.LineCount(), 3u);
  EXPECT_EQ(listing.LineAt(0), "first");
  EXPECT_EQ(listing.LineAt(1), "");
  EXPECT_EQ(listing.LineAt(2).size(), 5000u) << "lines come back whole";
  EXPECT_EQ(listing.LineAt(3), "");
  EXPECT_EQ(listing.LastLine(), std::string(5000, 'x'));
  listing.SelectFirstLine();
  EXPECT_EQ(listing.SelectedLine(), 0);
  listing.SelectLine(2);
  EXPECT_EQ(listing.SelectedLine(), 2);
  listing.SelectLine(3);
  EXPECT_EQ(listing.SelectedLine(), Listing::kNoSelection);
  listing.Clear();
  EXPECT_EQ(listing.LineCount(), 0u);
  EXPECT_EQ(listing.SelectedLine(), Listing::kNoSelection);
}

TEST(LineBuffer, NeverGrowsPastItsCapacity) {
  LineBuffer line;
  EXPECT_TRUE(line.AppendRepeated(' ', 4095));
  // 4095 blanks and this character fill the buffer exactly, which still counts as success; only
  // the next append fails.
  EXPECT_TRUE(line.AppendChar('0', UmlautMode::Ac1Umlauts));
  EXPECT_EQ(line.View().back(), '\xD8');
  EXPECT_TRUE(line.IsFull());
  EXPECT_FALSE(line.Append('x'));
  EXPECT_FALSE(line.Append("more"));
  EXPECT_FALSE(line.AppendRepeated('-', 3));
  EXPECT_EQ(line.Length(), LineBuffer::kCapacity);
  line.Clear();
  // False does not mean that nothing was added: the text is cut to what fits, and the buffer ends
  // up full.
  EXPECT_FALSE(line.Append(std::string(5000, 'y')));
  EXPECT_EQ(line.Length(), LineBuffer::kCapacity);
}

}  // namespace
}  // namespace quarnel
