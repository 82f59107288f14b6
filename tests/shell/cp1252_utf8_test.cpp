// Windows-1252 to UTF-8 at the edge of the command-line tool: ASCII runs of
// every length around the eight bytes copied at once, with the characters
// that take two and three bytes before, inside and after them.
#include <gtest/gtest.h>

#include "shell/cp1252.h"

namespace quarnel {
namespace {

TEST(Cp1252ToUtf8, AsciiStaysAsItIsInRunsOfEveryLength) {
  for (std::size_t length = 0; length <= 20; ++length) {
    const std::string ascii(length, 'A');
    EXPECT_EQ(Cp1252ToUtf8(ascii), ascii) << length;
  }
}

TEST(Cp1252ToUtf8, HighBytesAnywhereInAnAsciiRun) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"\xD8", "\xC3\x98"},                  // Ø
      {"1234567\xC4", "1234567\xC3\x84"},    // Ä as the eighth byte
      {"12345678\xE4", "12345678\xC3\xA4"},  // ä behind a full run
      {"\xDF"
       "12345678",
       "\xC3\x9F"
       "12345678"},  // ß before a run
      {"1234\x80"
       "5678901234",
       "1234\xE2\x82\xAC"
       "5678901234"},  // € inside a run
      {"ABCDEFGH\x81"
       "IJKLMNOP",
       "ABCDEFGH\xC2\x81"
       "IJKLMNOP"},  // 81h stays a control
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.bytes;
  }
  std::string nineYWithDiaeresis;
  for (int i = 0; i < 9; ++i) nineYWithDiaeresis += "\xC3\xBF";
  EXPECT_EQ(Cp1252ToUtf8(std::string(9, '\xFF')), nineYWithDiaeresis);  // ÿ
}

TEST(Cp1252ToUtf8, AppendsBehindWhatIsThere) {
  std::string out = "Zeile: ";
  AppendCp1252AsUtf8(out, "M\xE4rz 0815");
  EXPECT_EQ(out, "Zeile: M\xC3\xA4rz 0815");
}

}  // namespace
}  // namespace quarnel
