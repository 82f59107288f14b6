// A listing line as a list row shows it: every byte as its character, and a
// visible sign for the three a row cannot show as they are.
#include "shell/shown_row.h"

#include <gtest/gtest.h>

#include "shell/cp1252.h"

namespace quarnel {
namespace {

TEST(ShownRow, LineFeedCarriageReturnAndDelGetTheirSignsTheRestItsCharacter) {
  const struct {
    const char* line;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"2000h  C9  RET", "2000h  C9  RET"},
      {"| AB\177.", "| AB\342\214\202."},  // the hex dump's character column
      {"\177", "\342\214\202"},
      {"A\rB\nC", "A\342\220\215B\342\220\212C"},
      {"\r\n", "\342\220\215\342\220\212"},
      {"M\304RZ \330", "M\303\204RZ \303\230"},      // Windows-1252 as UTF-8
      {"\t\001\037\200", "\t\001\037\342\202\254"},  // tabs and the other control bytes stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(ShownRowUtf8(c.line), c.shown) << c.line;
  // Every other byte is exactly its Windows-1252 character.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    if (byte == '\n' || byte == '\r' || byte == 0x7F) continue;
    EXPECT_EQ(ShownRowUtf8(one), Cp1252ToUtf8(one)) << byte;
  }
}

}  // namespace
}  // namespace quarnel
