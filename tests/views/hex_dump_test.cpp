/*
 * Checks the hex dump listing character by character, along with the CRC routine that supplies its
 * last line. Dump puts the bytes, start address, umlaut mode and right-column choice into the view
 * state and renders at once. The tests then read the lines back from that state and the status
 * texts from the recording host. A render replaces the listing, so one test may call Dump several
 * times and sees only the latest result.
 */
#include "views/hex_dump.h"

#include <gtest/gtest.h>

#include "core/number_format.h"
#include "support/recording_host.h"
#include "views/crc16.h"

namespace quarnel {
namespace {

// The octal escape ends after three digits; a hex escape would take the following f as one more
// digit.
const std::string kCrcPrefix = "Pr\374fsumme : CRC (SDLC) = ";

struct HexDumpFixture : ::testing::Test {
  ViewState state;
  testing::RecordingHost host;

  void Dump(const std::string& bytes, std::uint32_t address, UmlautMode umlauts, std::int32_t rightColumn) {
    state.File.Bytes.assign(bytes.begin(), bytes.end());
    state.File.Size = static_cast<std::uint32_t>(bytes.size());
    state.File.Loaded = true;
    state.DisplayAddress = address;
    state.Prefs.Umlauts = umlauts;
    state.HexRightColumn = rightColumn;
    RenderHexDump(state, host);
  }
  std::string Line(std::size_t i) const { return std::string(state.Lines.LineAt(i)); }

  // Sixteen bytes 30h to 3Fh fill one dump line, and three more start a short one that holds an
  // unprintable byte.
  static std::string Nineteen() {
    std::string bytes;
    for (int b = 0x30; b <= 0x3F; ++b) bytes.push_back(static_cast<char>(b));
    return bytes + "AB\n";
  }
};

TEST_F(HexDumpFixture, ExampleWithAsciiColumnInOemMode) {
  Dump(Nineteen(), 0x1800, UmlautMode::OemUmlauts, 0);
  ASSERT_EQ(state.Lines.LineCount(), 4u);
  EXPECT_EQ(Line(0), "1800h: 30 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F | 0123456789:;<=>?");
  // Seven characters of address and eight of hex digits make 15, so 41 blanks bring the bar to
  // column 56.
  EXPECT_EQ(Line(1), "1810h: 41 42 0A" + std::string(41, ' ') + "| AB.");
  EXPECT_EQ(Line(2), " ");
  EXPECT_EQ(Line(3).substr(0, kCrcPrefix.size()), kCrcPrefix);
  // 56 columns, the bar with its blank, and 16 characters: 74.
  EXPECT_EQ(Line(0).size(), 74u);
}

TEST_F(HexDumpFixture, ExampleWithChecksumColumnInAc1Mode) {
  Dump(Nineteen(), 0x1800, UmlautMode::Ac1Umlauts, 1);
  // In this mode zeros turn into \330 in the address, the hex digits and the checksum. The
  // checksum values fit an XOR over the line: 30h to 3Fh cancel out to 00, and 41h, 42h and 0Ah
  // below give 09.
  EXPECT_EQ(Line(0), "18\330\330h: 3\330 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F        * \330\330 *");
  EXPECT_EQ(Line(1), "181\330h: 41 42 \330A" + std::string(41, ' ') + "       * \3309 *");
  EXPECT_EQ(Line(0).size(), 69u);
}

TEST_F(HexDumpFixture, AsciiColumnConvertsInAc1Mode) {
  Dump("0{~", 0, UmlautMode::Ac1Umlauts, 0);
  EXPECT_EQ(Line(0), "\330\330\330\330h: 3\330 7B 7E" + std::string(41, ' ') + "| \330\344\337");
}

// The second ROM's letters stand in the control range: the column shows them, and its brackets stay.
TEST_F(HexDumpFixture, AsciiColumnShowsTheControlRangeLettersInUmlauts17hMode) {
  Dump("\027\035[0\037", 0, UmlautMode::Ac1Umlauts17h, 0);
  EXPECT_EQ(Line(0), "\330\330\330\330h: 17 1D 5B 3\330 1F" + std::string(35, ' ') + "| \304\337[\330.");
  // The same bytes in the other mode: 17h and 1Dh become dots, while the bracket is now the one
  // that turns into a letter.
  Dump("\027\035[0\037", 0, UmlautMode::Ac1Umlauts, 0);
  EXPECT_EQ(Line(0), "\330\330\330\330h: 17 1D 5B 3\330 1F" + std::string(35, ' ') + "| ..\304\330.");
}

TEST_F(HexDumpFixture, ShortLinesKeepTheRightColumnAtColumn56) {
  Dump(std::string(17, 'A'), 0x1800, UmlautMode::OemUmlauts, 0);
  ASSERT_EQ(state.Lines.LineCount(), 4u);
  EXPECT_EQ(Line(1), "1810h: 41" + std::string(47, ' ') + "| A");

  Dump("ABCDEFGH", 0x1800, UmlautMode::OemUmlauts, 0);
  // Eight bytes end at column 31, so 25 blanks follow; the gap between the two groups of eight is
  // simply part of that padding.
  EXPECT_EQ(Line(0), "1800h: 41 42 43 44 45 46 47 48 " + std::string(25, ' ') + "| ABCDEFGH");
  EXPECT_EQ(Line(0).find('|'), 56u);

  Dump("ABCDEFGHI", 0x1800, UmlautMode::OemUmlauts, 1);
  EXPECT_EQ(Line(0).find('*'), 63u) << "seven blanks after column 56";
}

TEST_F(HexDumpFixture, LineCountsAndWrappingAddresses) {
  Dump(std::string(16, '\0'), 0, UmlautMode::OemUmlauts, 1);
  EXPECT_EQ(state.Lines.LineCount(), 3u) << "a multiple of sixteen ends with a full line";
  EXPECT_EQ(Line(0).substr(56), "       * 00 *") << "sixteen equal bytes have checksum 00";

  // Addresses keep 16 bits: FFF8h + 10h = 10008h is shown as 0008h.
  Dump(std::string(32, 'x'), 0xFFF8, UmlautMode::OemUmlauts, 0);
  EXPECT_EQ(Line(0).substr(0, 5), "FFF8h");
  EXPECT_EQ(Line(1).substr(0, 5), "0008h");

  Dump(std::string(65536, 'x'), 0, UmlautMode::OemUmlauts, 0);
  // 65536 / 16 = 4096 dump lines, plus the blank line and the CRC line.
  EXPECT_EQ(state.Lines.LineCount(), 4098u);
  EXPECT_EQ(Line(4095).substr(0, 5), "FFF0h");
}

TEST_F(HexDumpFixture, CrcLineInListingAndStatus) {
  Dump("123456789", 0, UmlautMode::Ac1Umlauts, 0);
  EXPECT_EQ(state.Lines.LastLine(), kCrcPrefix + "29B1");
  EXPECT_EQ(host.Field(StatusField::CrcLine), kCrcPrefix + "29B1");
  // The header keeps its plain 0 although the mode converts zeros in the dump.
  EXPECT_EQ(host.Field(StatusField::ColumnHeader), "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F");
  EXPECT_EQ(state.Lines.SelectedLine(), 0);
}

TEST_F(HexDumpFixture, CrcDigitsAreNeverConverted) {
  // The CRC of a single 00h byte is E1F0, which contains a zero digit that a conversion would
  // change.
  Dump(std::string(1, '\0'), 0, UmlautMode::Ac1Umlauts, 0);
  const std::uint8_t zero = 0;
  EXPECT_EQ(state.Lines.LastLine(), kCrcPrefix + FormatHex4(Crc16Sdlc(&zero, 1)));
  EXPECT_EQ(state.Lines.LastLine().find('\xD8'), std::string_view::npos);
}

TEST_F(HexDumpFixture, EmptyFileShowsBlankLineAndCrcOfNothing) {
  Dump("", 0, UmlautMode::OemUmlauts, 0);
  ASSERT_EQ(state.Lines.LineCount(), 2u);
  EXPECT_EQ(Line(0), " ");
  EXPECT_EQ(Line(1), kCrcPrefix + "FFFF");
}

TEST_F(HexDumpFixture, ReplacesWhatTheListingHeldAndDumpsZ80HeaderBytes) {
  std::string file(40, '\0');
  // D3h at offsets 13 to 15 marks a z80 header. The dump still starts at byte 0 and the CRC covers
  // all 40 bytes, header included.
  file[13] = file[14] = file[15] = '\xD3';
  state.Lines.AppendLine(";z80-Headerdaten:");
  state.File.HasZ80Header = true;
  Dump(file, 0, UmlautMode::OemUmlauts, 0);
  ASSERT_EQ(state.Lines.LineCount(), 5u);
  EXPECT_EQ(Line(0).substr(0, 7), "0000h: ");
  EXPECT_NE(Line(0).find("D3 D3 D3"), std::string::npos);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  EXPECT_EQ(state.Lines.LastLine(), kCrcPrefix + FormatHex4(Crc16Sdlc(bytes, file.size())));
}

TEST(Crc16Sdlc, PublishedCheckValues) {
  const std::string digits = "123456789";
  const std::string abc = "abc";
  EXPECT_EQ(Crc16Sdlc(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 0x29B1);
  EXPECT_EQ(Crc16Sdlc(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()), 0x514A);
  // With no bytes the start value FFFFh comes back, as in the CRC line of an empty file.
  EXPECT_EQ(Crc16Sdlc(nullptr, 0), 0xFFFF);
}

}  // namespace
}  // namespace quarnel
