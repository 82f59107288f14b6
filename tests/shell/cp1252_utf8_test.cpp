// Windows-1252 to UTF-8 at the edge of the command-line tool: ASCII runs of
// every length around the blocks of sixteen and eight bytes copied at once,
// with the characters that take two and three bytes before, inside and after
// them.
#include <gtest/gtest.h>

#include <memory>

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
      {"\330", "\303\230"},                                          // Ø
      {"1234567\304", "1234567\303\204"},                            // Ä as the eighth byte
      {"12345678\344", "12345678\303\244"},                          // ä behind a full run
      {"\33712345678", "\303\23712345678"},                          // ß before a run
      {"1234\2005678901234", "1234\342\202\2545678901234"},          // € inside a run
      {"ABCDEFGH\201IJKLMNOP", "ABCDEFGH\302\201IJKLMNOP"},          // 81h stays a control
      {"ab\344cd\366ef\374gh", "ab\303\244cd\303\266ef\303\274gh"},  // äöü in one run
      {"123456789AB\326", "123456789AB\303\226"},                    // Ö after a run and three more
      {"1234567890ABCDE\334", "1234567890ABCDE\303\234"},            // Ü after a run and seven more
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.bytes;
  }
  std::string nineYWithDiaeresis;
  for (int i = 0; i < 9; ++i) nineYWithDiaeresis += "\303\277";
  EXPECT_EQ(Cp1252ToUtf8(std::string(9, '\xFF')), nineYWithDiaeresis);  // ÿ
}

// Each of three widths at every place of runs up to two blocks and a half long,
// alone and with a second one right behind it.
TEST(Cp1252ToUtf8, AHighByteAtEveryPlaceOfARun) {
  struct Wide {
    char byte;
    const char* utf8;
  };
  const Wide wides[] = {{'\330', "\303\230"}, {'\200', "\342\202\254"}, {'\201', "\302\201"}};
  for (const Wide& wide : wides) {
    for (std::size_t length = 1; length <= 40; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string bytes(length, 'x');
        bytes[at] = wide.byte;
        std::string utf8 = std::string(at, 'x') + wide.utf8 + std::string(length - at - 1, 'x');
        EXPECT_EQ(Cp1252ToUtf8(bytes), utf8) << length << " " << at;
        if (at + 1 == length) continue;
        bytes[at + 1] = wide.byte;
        utf8 = std::string(at, 'x') + wide.utf8 + wide.utf8 + std::string(length - at - 2, 'x');
        EXPECT_EQ(Cp1252ToUtf8(bytes), utf8) << length << " " << at << " twice";
      }
    }
  }
}

// Every choice of high bytes among the sixteen bytes of a block in the
// middle of a text, two bytes wide at even places and three at odd ones.
TEST(Cp1252ToUtf8, EveryMixOfHighBytesInABlock) {
  for (unsigned mask = 0; mask < 0x10000; ++mask) {
    std::string bytes(16, 'a');
    std::string utf8(16, 'a');
    for (unsigned i = 0; i < 16; ++i) {
      const bool high = (mask >> i & 1) != 0;
      bytes += high ? (i % 2 == 0 ? '\330' : '\200') : 'x';
      utf8 += high ? (i % 2 == 0 ? "\303\230" : "\342\202\254") : "x";
    }
    bytes += std::string(17, 'z');
    utf8 += std::string(17, 'z');
    ASSERT_EQ(Cp1252ToUtf8(bytes), utf8) << mask;
  }
}

// Room for three bytes per byte is all the conversion may write, even where
// every byte takes three (the sanitizer build watches the end of the room).
TEST(Cp1252ToUtf8, WritesNoFurtherThanThreeBytesPerByte) {
  for (std::size_t length = 1; length <= 40; ++length) {
    const std::string euros(length, '\200');
    const auto room = std::make_unique<char[]>(3 * length);
    const char* const begin = room.get();
    const char* const end = WriteCp1252AsUtf8(room.get(), euros);
    ASSERT_EQ(end, begin + 3 * length);
    std::string utf8;
    for (std::size_t i = 0; i < length; ++i) utf8 += "\342\202\254";
    EXPECT_EQ(std::string(begin, end), utf8);
    std::string mixed(length, 'A');
    mixed.back() = '\200';
    const char* const mixedEnd = WriteCp1252AsUtf8(room.get(), mixed);
    EXPECT_EQ(std::string(begin, mixedEnd), std::string(length - 1, 'A') + "\342\202\254");
  }
}

TEST(Cp1252ToUtf8, AppendsBehindWhatIsThere) {
  std::string out = "Zeile: ";
  AppendCp1252AsUtf8(out, "M\344rz 0815");
  EXPECT_EQ(out, "Zeile: M\303\244rz 0815");
}

}  // namespace
}  // namespace quarnel
