// The Windows-1252 edge: what the list shows of the listing's bytes, and what
// typed text gives back.
#include "qt/text_edge.h"

#include <gtest/gtest.h>

namespace quarnel::qt {
namespace {

TEST(TextEdge, ShowsAc1UmlautsAndTheSlashedZero) {
  // E4h is ä and D8h is Ø in Windows-1252, as the AC1 umlaut mode writes them.
  EXPECT_EQ(FromCp1252("M\344rz \330"), QStringLiteral(u"M\u00E4rz \u00D8"));
  EXPECT_EQ(FromCp1252("\200\237"), QStringLiteral(u"\u20AC\u0178"));
}

TEST(TextEdge, TypedTextGoesBackToTheSameBytes) {
  EXPECT_EQ(ToCp1252(QStringLiteral(u"E000")), std::string("E000"));
  EXPECT_EQ(ToCp1252(QStringLiteral(u"\u00E4\u20AC\u00D8")), std::string("\344\200\330"));
  for (int b = 0; b < 256; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;  // undefined in Windows-1252
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(ToCp1252(FromCp1252(byte)), byte) << "byte " << b;
  }
}

TEST(TextEdge, RefusesCharactersWithoutAByte) {
  EXPECT_FALSE(ToCp1252(QStringLiteral(u"E0\u4E2D0")).has_value());
  EXPECT_FALSE(MapsToCp1252(QStringLiteral(u"\u0100")));
  EXPECT_TRUE(MapsToCp1252(QStringLiteral(u"ff")));
}

TEST(TextEdge, FileNamesFromTheFileSystemAreReadAsUtf8) {
  EXPECT_EQ(FromFileSystemText("\303\234bung.BIN"), QStringLiteral(u"\u00DCbung.BIN"));
  EXPECT_EQ(FromFileSystemText("(keine Datei geladen)"), QStringLiteral(u"(keine Datei geladen)"));
  // Not UTF-8: a name the shell made of Windows-1252 bytes.
  EXPECT_EQ(FromFileSystemText("\334bung.BIN"), QStringLiteral(u"\u00DCbung.BIN"));
  EXPECT_EQ(ToFileSystemPath(QStringLiteral(u"/tmp/\u00DCbung.BIN")), std::string("/tmp/\303\234bung.BIN"));
}

TEST(TextEdge, TabsExpandToEveryEighthColumn) {
  EXPECT_EQ(ExpandTabs(QStringLiteral("a\tb")), QStringLiteral("a       b"));
  EXPECT_EQ(ExpandTabs(QStringLiteral("12345678\tx")), QStringLiteral("12345678        x"));
  EXPECT_EQ(ExpandTabs(QStringLiteral("\t\t")), QString(16, u' '));
  EXPECT_EQ(ExpandTabs(QStringLiteral("no tabs")), QStringLiteral("no tabs"));
}

TEST(TextEdge, MessageLineBreaksBecomeQtLineBreaks) {
  EXPECT_EQ(MessageText("a\r\nb\rc\r\rd"), QStringLiteral("a\nb\nc\n\nd"));
}

}  // namespace
}  // namespace quarnel::qt
