/*
 * Checks the block of comment lines made from a z80 header, and the creator field within it. Block
 * passes raw header bytes to AppendZ80HeaderBlock with a new Listing and returns the lines, so
 * neither a loaded file nor a view state takes part. The tests rely on a fixed order of lines,
 * with the type at index 5 and the name at index 6. CreatorField is also called directly, because
 * its text takes one of two forms depending on the six bytes.
 */
#include "views/z80_header_block.h"

#include "views/view_fixture.h"

namespace quarnel {
namespace {

using testing::B;
using testing::Bytes;
using testing::Lines;
using testing::Text;
using testing::View;
using testing::Z80Header;

const std::string kSeparator = ";" + std::string(75, '-');

Lines Block(const Bytes& header) {
  Listing out;
  AppendZ80HeaderBlock(View(header), out);
  Lines lines;
  for (std::size_t i = 0; i < out.LineCount(); ++i) lines.emplace_back(out.LineAt(i));
  return lines;
}

TEST(Z80HeaderBlock, EightLinesFromTheHeaderBytes) {
  const Bytes header = Z80Header(0x1000, 0x1FA0, 0x1003, Text("QRN014"), 'M', "ZAHLENRATEN 0.9");
  EXPECT_EQ(Block(header), (Lines{
                               ";z80-Headerdaten:",
                               ";AADR = 1000",
                               ";EADR = 1FA0",
                               ";SADR = 1003",
                               ";CREA = QRN014",
                               ";PTYP = M",
                               ";NAME = ZAHLENRATEN 0.9",
                               kSeparator,
                           }))
      << "no conversion: every 0 stays 0 whatever the umlaut mode";
}

TEST(Z80HeaderBlock, NameEndsAtItsFirstZeroAndTypeZeroShowsNothing) {
  Bytes header = Z80Header(0x2000, 0x2000, 0x2000, Text("ABCDEF"), 0x00, "NAME");
  // The name field starts at offset 16, so NAME fills 16 to 19. The X lies inside the field but
  // behind the zero and must not show.
  header[21] = 'X';  // behind the 00 at 20
  const Lines lines = Block(header);
  EXPECT_EQ(lines[5], ";PTYP = ");
  EXPECT_EQ(lines[6], ";NAME = NAME");

  // Sixteen letters leave no room for a zero, so the name has to stop at the end of its field.
  const Bytes full = Z80Header(0x2000, 0x2000, 0x2000, Text("ABCDEF"), 'X', "SIXTEEN_LETTERS!");
  EXPECT_EQ(Block(full)[6], ";NAME = SIXTEEN_LETTERS!");
}

TEST(CreatorField, SixPrintableCharactersOrTheTwoWords) {
  struct Case {
    const char* name;
    Bytes crea;
    std::string text;
  };
  // One byte outside 20h to 7Eh, even the last, switches the whole field to two words, low byte
  // first: 34 12 CD AB reads 1234/ABCD. The fifth and sixth bytes then do not appear.
  const Case cases[] = {
      {"letters_and_digits", Text("AB09yz"), "AB09yz"},
      {"padded_with_blanks", Text("AC1   "), "AC1   "},
      {"a_blank", B({0x41, 0x42, 0x43, 0x20, 0x31, 0x32}), "ABC 12"},
      {"slash", Text("ABC/12"), "ABC/12"},
      {"brace_and_tilde", Text("ABCD{~"), "ABCD{~"},
      {"range_ends_blank_and_tilde", Text(" ~ ~  "), " ~ ~  "},
      {"below_the_blank", B({0x41, 0x42, 0x43, 0x1F, 0x31, 0x32}), "4241/1F43 = CRC ?"},
      {"delete_above_the_tilde", B({0x41, 0x42, 0x43, 0x44, 0x45, 0x7F}), "4241/4443 = CRC ?"},
      {"high_byte_last", B({0x41, 0x42, 0x43, 0x44, 0x45, 0xC4}), "4241/4443 = CRC ?"},
      {"crc_words", B({0x34, 0x12, 0xCD, 0xAB, 0x00, 0x00}), "1234/ABCD = CRC ?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreatorField(View(Z80Header(0, 0, 0, c.crea, 'M', "X"))), c.text) << c.name;
  }
}

TEST(Z80HeaderBlock, FileCutShortInsideItsHeaderListsWhatItHas) {
  Bytes header = Z80Header(0x1000, 0x1FA0, 0x1003, Text("QRN014"), 'M', "ZAHLENRATEN");
  // Twenty bytes keep offsets 16 to 19, the first four letters of the name; reading on to a full
  // field would run past the data.
  header.resize(20);
  const Lines lines = Block(header);
  // Stops the test here if lines are missing, as the indexes below would be out of range.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[6], ";NAME = ZAHL");
  EXPECT_EQ(lines[7], kSeparator);
}

}  // namespace
}  // namespace quarnel
