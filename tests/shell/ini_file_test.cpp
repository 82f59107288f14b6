#include "shell/ini_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace quarnel {
namespace {

TEST(IniFileLookup, FindsSectionAndKeyRegardlessOfCase) {
  const IniFile ini("[prefs]\r\n  txt = 255 \r\nHg=7\r\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "255");
  EXPECT_EQ(ini.Value("PREFS", "hg"), "7");
  EXPECT_EQ(ini.Value("Prefs", "UML"), std::nullopt);
  EXPECT_EQ(ini.Value("Other", "TXT"), std::nullopt);
}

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

TEST(IniFileLookup, FirstOfTwoEqualSectionsAndFirstOfTwoEqualKeysWin) {
  const IniFile ini("[Prefs]\nTXT=1\nTXT=2\n[Prefs]\nTXT=3\nHG=4\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "1");
  EXPECT_EQ(ini.Value("Prefs", "HG"), std::nullopt);
}

TEST(IniFileLookup, OnePairOfEnclosingQuotesIsRemoved) {
  const IniFile ini("[Prefs]\r\nTXT=\"12\"\r\nHG='3'\r\nUML=\"4'\r\nART=\r\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "12");
  EXPECT_EQ(ini.Value("Prefs", "HG"), "3");
  EXPECT_EQ(ini.Value("Prefs", "UML"), "\"4'");
  EXPECT_EQ(ini.Value("Prefs", "ART"), "");
}

TEST(IniFileLookup, ByteOrderMarkDoesNotHideTheFirstSection) {
  const IniFile ini("\xEF\xBB\xBF[Prefs]\r\nTXT=9\r\n");
  EXPECT_EQ(ini.Value("Prefs", "TXT"), "9");
}

TEST(IniFileWriting, ReplacesOnlyTheKeysLineAndKeepsItsSpelling) {
  IniFile ini(
      "; colours edited by hand\r\n"
      "[Other]\r\n"
      "txt=keep me\r\n"
      "\r\n"
      "[Prefs]\r\n"
      "txt = 5 ; old\r\n"
      "HG=16777215\r\n");
  ini.SetValue("Prefs", "TXT", "7");
  EXPECT_EQ(ini.Text(),
            "; colours edited by hand\r\n"
            "[Other]\r\n"
            "txt=keep me\r\n"
            "\r\n"
            "[Prefs]\r\n"
            "txt=7\r\n"
            "HG=16777215\r\n");
}

TEST(IniFileWriting, MissingKeyGoesAfterTheSectionsLastLineBeforeTheBlankOnes) {
  IniFile ini(
      "[Prefs]\r\n"
      "TXT=0\r\n"
      "; the rest by default\r\n"
      "\r\n"
      "[Other]\r\n"
      "X=1\r\n");
  ini.SetValue("Prefs", "HG", "255");
  EXPECT_EQ(ini.Text(),
            "[Prefs]\r\n"
            "TXT=0\r\n"
            "; the rest by default\r\n"
            "HG=255\r\n"
            "\r\n"
            "[Other]\r\n"
            "X=1\r\n");
}

TEST(IniFileWriting, MissingSectionIsAddedAtTheEndSetOffByABlankLine) {
  IniFile ini("[Other]\r\nX=1");
  ini.SetValue("Prefs", "TXT", "0");
  ini.SetValue("Prefs", "HG", "1");
  EXPECT_EQ(ini.Text(),
            "[Other]\r\n"
            "X=1\r\n"
            "\r\n"
            "[Prefs]\r\n"
            "TXT=0\r\n"
            "HG=1\r\n");
}

TEST(IniFileWriting, EmptyTextBecomesTheSectionAlone) {
  IniFile ini("");
  ini.SetValue("Prefs", "TXT", "0");
  EXPECT_EQ(ini.Text(), "[Prefs]\r\nTXT=0\r\n");
}

TEST(IniFileWriting, SectionAtTheEndWithoutFinalNewlineGetsOne) {
  IniFile ini("[Prefs]\r\nTXT=0");
  ini.SetValue("Prefs", "HG", "1");
  EXPECT_EQ(ini.Text(), "[Prefs]\r\nTXT=0\r\nHG=1\r\n");
}

TEST(IniFileWriting, NewLinesTakeTheFilesOwnLineEnding) {
  IniFile ini("# a Linux user's file\n[Prefs]\nTXT=0\n");
  ini.SetValue("Prefs", "HG", "1");
  ini.SetValue("More", "A", "2");
  EXPECT_EQ(ini.Text(), "# a Linux user's file\n[Prefs]\nTXT=0\nHG=1\n\n[More]\nA=2\n");
}

TEST(IniFileWriting, UnchangedTextComesBackByteForByte) {
  const std::string text = "\xEF\xBB\xBF[Prefs]\r\nTXT=1\nmixed\r\n\r\n  [ x ]  \nno end";
  EXPECT_EQ(IniFile(text).Text(), text);
}

struct IntegerCase {
  const char* value;
  std::int32_t expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.value; }

class IniIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniIntegerTest, ReadsADecimalNumberOrZero) {
  EXPECT_EQ(IniInteger(GetParam().value), GetParam().expected) << "'" << GetParam().value << "'";
}

INSTANTIATE_TEST_SUITE_P(Values, IniIntegerTest,
                         ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"16777215", 16777215},
                                           IntegerCase{"-5", -5}, IntegerCase{"+7", 7}, IntegerCase{" \t12 ", 12},
                                           IntegerCase{"007", 7}, IntegerCase{"2147483647", 2147483647},
                                           IntegerCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                           // Not a 32-bit decimal number: 0.
                                           IntegerCase{"2147483648", 0}, IntegerCase{"-2147483649", 0},
                                           IntegerCase{"99999999999999999999", 0}, IntegerCase{"", 0},
                                           IntegerCase{"-", 0}, IntegerCase{"abc", 0}, IntegerCase{"12abc", 0},
                                           IntegerCase{"1.5", 0}, IntegerCase{"0x10", 0}, IntegerCase{"1 2", 0},
                                           IntegerCase{"--1", 0}));

}  // namespace
}  // namespace quarnel
