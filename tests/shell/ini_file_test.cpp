/*
 * Pins down how an INI text is read and edited in memory, without touching a disk. A test hands
 * the bytes to IniFile, looks values up with Value or Integer or changes them with SetValue or
 * SetInteger, and compares what Text returns with the exact bytes expected. Larger groups are
 * tables of cases run through a parameterized test. Two rules run through them: reading follows
 * the Windows private profile functions with their oddities, and writing leaves alone what it need
 * not change, including line ends, spelling and encoding.
 */
#include "shell/ini_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace quarnel {
namespace {

// Blanks around key and value are trimmed, so "  txt = 255 " is found as TXT with the value "255".
// A missing key and a missing section both give nullopt.
TEST(IniFileLookup, FindsSectionAndKeyRegardlessOfCase) {
  const IniFile ini("[prefs]\r\n  txt = 255 \r\nHg=7\r\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "255");
  EXPECT_EQ(ini.Value("PREFS", "hg"), "7");
  EXPECT_EQ(ini.Value("Prefs", "UML"), std::nullopt);
  EXPECT_EQ(ini.Value("Other", "TXT"), std::nullopt);
}

// TXT=1 stands before any header and so belongs to no section. The line ";TXT=3" must not match
// TXT, and the search in [Prefs] must end at [Later] instead of running on to TXT=4.
TEST(IniFileLookup, KeysOfOtherSectionsCommentsAndLooseLinesDoNotCount) {
  const IniFile ini(
      "TXT=1\r\n"
      "[Other]\r\n"
      "TXT=2\r\n"
      "[Prefs]\r\n"
      ";TXT=3\r\n"
      "just text\r\n"
      "[Later]\r\n"
      "TXT=4\r\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), std::nullopt);
  EXPECT_EQ(ini.Value("Other", "TXT"), "2");
}

// The lookup does not go on to a second section of the same name: HG stands only there and is
// therefore not found.
TEST(IniFileLookup, FirstOfTwoEqualSectionsAndFirstOfTwoEqualKeysWin) {
  const IniFile ini("[Prefs]\nTXT=1\nTXT=2\n[Prefs]\nTXT=3\nHG=4\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "1");
  EXPECT_EQ(ini.Value("Prefs", "HG"), std::nullopt);
}

// The quotes must be of the same kind to be removed, so "4' keeps both of its marks. A key with
// nothing behind the equals sign is present with an empty value, unlike a missing key, which gives
// nullopt.
TEST(IniFileLookup, OnePairOfEnclosingQuotesIsRemoved) {
  const IniFile ini("[Prefs]\r\nTXT=\"12\"\r\nHG='3'\r\nUML=\"4'\r\nART=\r\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "12");
  EXPECT_EQ(ini.Value("Prefs", "HG"), "3");
  EXPECT_EQ(ini.Value("Prefs", "UML"), "\"4'");
  EXPECT_EQ(ini.Value("Prefs", "ART"), "");
}

// The three octal bytes are the UTF-8 byte-order mark. Taken as text, they would stand before the
// bracket, and the first line would not be seen as a header.
TEST(IniFileLookup, ByteOrderMarkDoesNotHideTheFirstSection) {
  const IniFile ini("\357\273\277[Prefs]\r\nTXT=9\r\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "9");
}

// A file, the values set in it one after the other, and the file afterwards.
struct WriteCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string before;
  // Applied in this order to one IniFile, so a later setting meets the text as the earlier ones
  // left it.
  std::vector<std::array<const char*, 3>> settings;  // section, key, value
  std::string after;
};

// GoogleTest finds this overload by the argument's type and prints the short name instead of the
// whole file texts.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class IniFileWriting : public ::testing::TestWithParam<WriteCase> {};

// The whole text is compared, so a byte changed in any other line fails the case as well.
TEST_P(IniFileWriting, ChangesOnlyWhatItMust) {
  IniFile ini(GetParam().before);
  for (const auto& [section, key, value] : GetParam().settings) ini.SetValue(section, key, value);
  EXPECT_EQ(ini.Text(), GetParam().after);
}

// A rewritten line keeps the key's spelling but loses the blanks around the equals sign and a
// comment behind the value: "txt = 5 ; old" set to 7 becomes "txt=7". Where two keys go into a
// missing section, the second must find the header that the first has added, or there would be
// two. A last line without an end gets one before anything is appended, else the new key would run
// into it. An empty text offers no line ending to copy and gets CR LF.
INSTANTIATE_TEST_SUITE_P(
    Files, IniFileWriting,
    ::testing::Values(WriteCase{"ReplacesOnlyTheKeysLineAndKeepsItsSpelling",
                                "; colours edited by hand\r\n"
                                "[Other]\r\n"
                                "txt=keep me\r\n"
                                "\r\n"
                                "[Prefs]\r\n"
                                "txt = 5 ; old\r\n"
                                "HG=16777215\r\n",
                                {{"Prefs", "TXT", "7"}},
                                "; colours edited by hand\r\n"
                                "[Other]\r\n"
                                "txt=keep me\r\n"
                                "\r\n"
                                "[Prefs]\r\n"
                                "txt=7\r\n"
                                "HG=16777215\r\n"},
                      WriteCase{"MissingKeyGoesAfterTheSectionsLastLineBeforeTheBlankOnes",
                                "[Prefs]\r\n"
                                "TXT=0\r\n"
                                "; the rest by default\r\n"
                                "\r\n"
                                "[Other]\r\n"
                                "X=1\r\n",
                                {{"Prefs", "HG", "255"}},
                                "[Prefs]\r\n"
                                "TXT=0\r\n"
                                "; the rest by default\r\n"
                                "HG=255\r\n"
                                "\r\n"
                                "[Other]\r\n"
                                "X=1\r\n"},
                      WriteCase{"MissingSectionIsAddedAtTheEndSetOffByABlankLine",
                                "[Other]\r\nX=1",
                                {{"Prefs", "TXT", "0"}, {"Prefs", "HG", "1"}},
                                "[Other]\r\n"
                                "X=1\r\n"
                                "\r\n"
                                "[Prefs]\r\n"
                                "TXT=0\r\n"
                                "HG=1\r\n"},
                      WriteCase{"EmptyTextBecomesTheSectionAlone", "", {{"Prefs", "TXT", "0"}}, "[Prefs]\r\nTXT=0\r\n"},
                      WriteCase{"SectionAtTheEndWithoutFinalNewlineGetsOne",
                                "[Prefs]\r\nTXT=0",
                                {{"Prefs", "HG", "1"}},
                                "[Prefs]\r\nTXT=0\r\nHG=1\r\n"},
                      WriteCase{"NewLinesTakeTheFilesOwnLineEnding",
                                "# a Linux user's file\n[Prefs]\nTXT=0\n",
                                {{"Prefs", "HG", "1"}, {"More", "A", "2"}},
                                "# a Linux user's file\n[Prefs]\nTXT=0\nHG=1\n\n[More]\nA=2\n"},
                      WriteCase{"CarriageReturnLinesKeepTheirSettingsAndTheirLineEnds",
                                "[Prefs]\rTXT=3\rHG=4\r",
                                {{"Prefs", "TXT", "3"}, {"Prefs", "HG", "5"}, {"Prefs", "UML", "1"}},
                                "[Prefs]\rTXT=3\rHG=5\rUML=1\r"},
                      // The quotes are part of the stored value, so "7" equals 7.
                      WriteCase{"AnEqualValueLeavesItsLineAsItWas",
                                "[Prefs]\r\n  TXT = 255 \r\nHG = \"7\"\r\n",
                                {{"Prefs", "TXT", "255"}, {"Prefs", "HG", "7"}},
                                "[Prefs]\r\n  TXT = 255 \r\nHG=7\r\n"},
                      WriteCase{"AKeyWithoutEqualsGetsItsValue",
                                "[Prefs]\r\nTXT\r\n; note\r\n",
                                {{"Prefs", "TXT", "3"}, {"Prefs", "; note", "x"}},
                                "[Prefs]\r\nTXT=3\r\n; note=x\r\n"},
                      WriteCase{"AHeaderWithoutClosingBracketIsNoSection",
                                "[Prefs\r\nTXT=1\r\n",
                                {{"Prefs", "TXT", "2"}},
                                "[Prefs\r\nTXT=1\r\n\r\n[Prefs]\r\nTXT=2\r\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& param) { return std::string(param.param.name); });

// An integer key whose value, however the user wrote it, reads as the value to
// set keeps its line; only a value that reads otherwise is written anew.
TEST(IniFileIntegers, AValueThatReadsTheSameKeepsItsLineByteForByte) {
  struct Case {
    // The line as it stands in [Prefs] before the call, without its line end.
    const char* line;
    std::int32_t value;
    const char* after;
  };
  // The comparison is between numbers, not texts: 0x00FF00 is 65280, so setting 65280 keeps even
  // the comment, while 255 replaces the line. 4294967295 taken modulo 2^32 is -1 and stays for -1.
  // "TXT=" reads as 0 and stays for 0.
  const Case table[] = {
      {"txt = 0x00FF00 ; green", 65280, "txt = 0x00FF00 ; green"},
      {"txt = 0x00FF00 ; green", 255, "txt=255"},
      {"TXT=\"12\"", 12, "TXT=\"12\""},
      {"  Txt\t=\t+0b11 ", 3, "  Txt\t=\t+0b11 "},
      {"TXT=-0x2", -2, "TXT=-0x2"},
      {"TXT=4294967295", -1, "TXT=4294967295"},
      {"TXT=2x", 2, "TXT=2x"},
      {"TXT=", 0, "TXT="},
      {"TXT", 0, "TXT=0"},  // no "=", no value (as kernel32 sees it): it gets one
      {"TXT=0", 1, "TXT=1"},
  };
  for (const Case& c : table) {
    // The HG line behind the key shows that the replaced line keeps its own end and that its
    // neighbour is not touched.
    IniFile ini("[Prefs]\r\n" + std::string(c.line) + "\r\nHG=1\r\n");
    ini.SetInteger("Prefs", "TXT", c.value);
    EXPECT_EQ(ini.Text(), "[Prefs]\r\n" + std::string(c.after) + "\r\nHG=1\r\n") << c.line << " " << c.value;
  }
  // A missing key also reads as 0, so comparing numbers alone would wrongly leave it out;
  // SetInteger has to tell a missing key from a stored 0.
  IniFile missing("[Prefs]\r\nHG=1\r\n");
  missing.SetInteger("Prefs", "TXT", 0);
  EXPECT_EQ(missing.Text(), "[Prefs]\r\nHG=1\r\nTXT=0\r\n") << "a missing key is added, even as 0";
}

// Each line must keep its own ending, because the text mixes CR LF with a bare LF and stops
// without any. Joining the lines again with one common ending would already change the file.
TEST(IniFileText, UnchangedTextComesBackByteForByte) {
  const std::string text = "\357\273\277[Prefs]\r\nTXT=1\nmixed\r\n\r\n  [ x ]  \nno end";
  EXPECT_EQ(IniFile(text).Text(), text);
}

// A value's text as it stands behind the equals sign, and the signed 32-bit number it must read
// as.
struct IntegerCase {
  const char* value;
  std::int32_t expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.value; }

class IniIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// Prefixed hexadecimal, octal and binary numbers are covered too. A result of 0 can mean a stored
// 0 or no number at all. Larger numbers wrap: 99999999999 less 23 times 4294967296 leaves
// 1215752191, and 2147483648 becomes the smallest negative number.
TEST_P(IniIntegerTest, ReadsADecimalNumberOrZero) {
  // The quotes in the message make leading and trailing blanks of a failing value visible.
  EXPECT_EQ(IniInteger(GetParam().value), GetParam().expected) << "'" << GetParam().value << "'";
}

// As GetPrivateProfileIntA reads them (measured under Wine): the number at the
// start of the value, in the base its prefix names, modulo 2^32.
INSTANTIATE_TEST_SUITE_P(Values, IniIntegerTest,
                         ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"16777215", 16777215},
                                           IntegerCase{"-5", -5}, IntegerCase{"+7", 7}, IntegerCase{" \t12 ", 12},
                                           IntegerCase{"007", 7}, IntegerCase{"2147483647", 2147483647},
                                           IntegerCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                           // Beyond 32 bits: the low 32 bits.
                                           IntegerCase{"2147483648", std::numeric_limits<std::int32_t>::min()},
                                           IntegerCase{"-2147483649", 2147483647}, IntegerCase{"4294967295", -1},
                                           IntegerCase{"99999999999", 1215752191},
                                           IntegerCase{"99999999999999999999", 1661992959},
                                           // What follows the number does not count.
                                           IntegerCase{"255 ; rot", 255}, IntegerCase{"2x", 2},
                                           IntegerCase{"12abc", 12}, IntegerCase{"1.5", 1}, IntegerCase{"1 2", 1},
                                           // Hexadecimal, octal and binary by a lower-case prefix.
                                           IntegerCase{"0xFF00", 65280}, IntegerCase{"0x10", 16},
                                           IntegerCase{"0xffFFffFF", -1}, IntegerCase{"-0x10", -16},
                                           IntegerCase{"0o17", 15}, IntegerCase{"0b101", 5}, IntegerCase{"0XFF", 0},
                                           IntegerCase{"0x", 0}, IntegerCase{"0b2", 0}, IntegerCase{"010", 10},
                                           // No digits at all.
                                           IntegerCase{"", 0}, IntegerCase{"-", 0}, IntegerCase{"abc", 0},
                                           IntegerCase{"- 5", 0}, IntegerCase{"--1", 0}, IntegerCase{"\"4'", 0}));

// The preference file as edited by hand or saved by other editors, read as
// GetPrivateProfileIntA reads it (each expectation measured under Wine).
struct ProfileCase {
  const char* name;
  // The complete file as raw bytes, including any byte-order mark; the key is looked up in its
  // [Prefs] section.
  std::string text;
  const char* key;
  // Also 0 where the key or its section is not found, since Integer reports no difference.
  std::int32_t expected;
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

class IniProfileIntegerTest : public ::testing::TestWithParam<ProfileCase> {};

// Takes the whole way from raw bytes to number, so encoding, line splitting, section search and
// number reading must all agree, where IniIntegerTest checks the last step alone.
TEST_P(IniProfileIntegerTest, ReadsAsThePrivateProfileFunctions) {
  EXPECT_EQ(IniFile(GetParam().text).Integer("Prefs", GetParam().key), GetParam().expected);
}

// ASCII text in UTF-16 with its byte-order mark, as a Windows editor saves it.
std::string Utf16(std::string_view ascii, bool littleEndian = true) {
  // FF FE marks little-endian text and FE FF big-endian text. Neither holds a zero byte, so
  // building the string from a literal loses nothing.
  std::string bytes = littleEndian ? "\377\376" : "\376\377";
  for (const char c : ascii) {
    // An ASCII character is its own code with a zero high byte: "T" becomes 54 00 in little-endian
    // order and 00 54 in big-endian order. Characters beyond ASCII would not be converted
    // correctly here.
    bytes.push_back(littleEndian ? c : '\0');
    bytes.push_back(littleEndian ? '\0' : c);
  }
  return bytes;
}

// Ends without a line end on purpose: the write test below needs a last line that must first be
// completed.
const std::string kUtf16Prefs = Utf16("[Prefs]\r\nTXT=3");

// In MixedLineEnds, CR LF, LF and CR each end a line, and the empty lines between do not end the
// section, so ART is still found. In LongValueIsCut the cut falls behind the first digit of 255
// and leaves zeros and a 2, hence 2. In the quoted case the 9 itself is lost and only zeros
// remain.
INSTANTIATE_TEST_SUITE_P(
    Files, IniProfileIntegerTest,
    ::testing::Values(ProfileCase{"CommentBehindTheValue", "[Prefs]\r\ntxt = 255 ; rot\r\n", "TXT", 255},
                      ProfileCase{"Hexadecimal", "[Prefs]\r\nHG=0xFF00\r\n", "HG", 65280},
                      ProfileCase{"DigitThenLetter", "[Prefs]\r\nART=2x\r\n", "ART", 2},
                      ProfileCase{"Utf16LittleEndian", kUtf16Prefs, "TXT", 3},
                      ProfileCase{"Utf8Mark", "\357\273\277[Prefs]\r\nTXT=3\r\n", "TXT", 3},
                      ProfileCase{"CarriageReturnsOnly", "[Prefs]\rTXT=3\rHG=4\r", "HG", 4},
                      ProfileCase{"LineFeedsOnly", "[Prefs]\nTXT=3\nHG=4\n", "HG", 4},
                      ProfileCase{"MixedLineEnds", "[Prefs]\r\nTXT=1\nHG=2\rUML=3\r\n\n\rART=4", "ART", 4},
                      ProfileCase{"BlanksInsideTheBrackets", "[ Prefs ]\r\nTXT=5\r\n", "TXT", 5},
                      ProfileCase{"CommentBehindTheHeader", "[Prefs] ; mine\r\nTXT=1\r\n", "TXT", 1},
                      ProfileCase{"HeaderWithoutClosingBracket", "[Prefs\r\nTXT=1\r\n", "TXT", 0},
                      ProfileCase{"TabsAndCtrlZ", "[Prefs]\r\n\tTXT\t=\t4\t\r\n\032", "TXT", 4},
                      ProfileCase{"KeyWithoutEquals", "[Prefs]\r\nTXT\r\nHG=2\r\n", "TXT", 0},
                      ProfileCase{"FirstOfTwoKeys", "[Prefs]\r\nTXT=1\r\nTXT=2\r\n", "TXT", 1},
                      ProfileCase{"OnlyTheFirstOfTwoSections", "[Prefs]\r\nTXT=1\r\n[prefs]\r\nHG=4\r\n", "HG", 0},
                      ProfileCase{"KeyBeforeAnySection", "TXT=1\r\n[Prefs]\r\nHG=2\r\n", "TXT", 0},
                      ProfileCase{"Quoted", "[Prefs]\r\nTXT=\"12\"\r\n", "TXT", 12},
                      // The value is read into 30 characters, the closing quote's place included.
                      ProfileCase{"LongValueIsCut", "[Prefs]\r\nTXT=0000000000000000000000000000255\r\n", "TXT", 2},
                      ProfileCase{"LongQuotedValueLosesItsLastDigit",
                                  "[Prefs]\r\nHG=\"00000000000000000000000000009\"\r\n", "HG", 0}),
    [](const ::testing::TestParamInfo<ProfileCase>& param) { return std::string(param.param.name); });

// SetValue has to complete the last line and add the new one in two-byte characters, with the mark
// still only at the start. Read as single bytes, the zeros between the letters would hide [Prefs],
// and a second section would be appended.
TEST(IniFileEncodings, AUtf16FileIsWrittenBackInUtf16WithItsOwnLineEnds) {
  IniFile ini(kUtf16Prefs);
  EXPECT_EQ(ini.TextEncoding(), IniFile::Encoding::Utf16LeMark);
  ini.SetValue("Prefs", "HG", "1");
  EXPECT_EQ(ini.Text(), Utf16("[Prefs]\r\nTXT=3\r\nHG=1\r\n")) << "no second section in another encoding";
}

// The length 9 is given because the literal contains zero bytes, at which a plain C string would
// end. A lone surrogate and half a character have no valid form in UTF-8, so a strict conversion
// there and back would lose them.
TEST(IniFileEncodings, Utf16TextOutsideTheKeysComesBackUnchanged) {
  // A surrogate pair, a lone surrogate, an umlaut and an odd last byte.
  const std::string text = Utf16("[P]\n=") + std::string("\075\330\000\336\000\334\344\000\001", 9);
  EXPECT_EQ(IniFile(text).Text(), text);
  // The same round trip in the other byte order, with a lookup first to show that the text is
  // understood and not merely passed through.
  const std::string bigEndian = Utf16("[P]\nT=7", false);
  EXPECT_EQ(IniFile(bigEndian).Integer("P", "T"), 7);
  EXPECT_EQ(IniFile(bigEndian).Text(), bigEndian);
}

}  // namespace
}  // namespace quarnel
