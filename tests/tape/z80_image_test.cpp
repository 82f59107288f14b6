// A file from tape as a z80 file: the header written by hand from its layout.
#include "tape/z80_image.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

using tape::TapeBlock;
using tape::TapeFile;

TapeFile TwoBlocks() {
  TapeFile file;
  file.name = "BILD UND SPIEL MIT LANGEM NAMEN";
  file.type = 'M';
  file.load = 0x1000;
  file.end = 0x1005;
  file.run = 0x1004;
  file.blocks = {TapeBlock{0x1004, {0xC3, 0x00}, false, false, 0}, TapeBlock{0x1000, {0x11, 0x22}, true, false, 0}};
  return file;
}

TEST(Z80Image, HeaderThenEveryBlockAtItsAddressAndZerosBetween) {
  const std::vector<std::uint8_t> expected = {
      0x00, 0x10, 0x05, 0x10, 0x04, 0x10,                                                       // load, end, start
      'Q',  'U',  'A',  'R',  'N',  'L',  'M', 0xD3, 0xD3, 0xD3,                                // creator, type, mark
      'B',  'I',  'L',  'D',  ' ',  'U',  'N', 'D',  ' ',  'S',  'P', 'I', 'E', 'L', ' ', 'M',  // 16 of the name
      0x11, 0x22, 0x00, 0x00, 0xC3, 0x00,  // the bad block kept where it was, a gap, the jump
  };
  EXPECT_EQ(tape::Z80Image(TwoBlocks()), expected);
}

TEST(Z80Image, WithoutAStartAddressTheHeaderSaysZero) {
  TapeFile file;
  file.format = tape::TapeFormat::Turbo;
  file.name = "T";
  file.type = 'D';
  file.load = 0x8000;
  file.end = 0x8000;
  file.blocks = {TapeBlock{0x8000, std::vector<std::uint8_t>(32, 0xAA), false, false, 0}};
  const std::vector<std::uint8_t> image = tape::Z80Image(file);
  ASSERT_EQ(image.size(), 33u);
  EXPECT_EQ(image[4], 0x00);
  EXPECT_EQ(image[5], 0x00);
  EXPECT_EQ(image[12], 'D');
  EXPECT_EQ(image[16], 'T');
  EXPECT_EQ(image[17], 0x00);  // the name is padded with zeros
  EXPECT_EQ(image[32], 0xAA);  // the padding of the last block is not part of the file
}

TEST(Z80FileName, TheNameWithWhatNoFileNameHoldsReplaced) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"SPIEL", "SPIEL.z80"}, {"BILD/TEXT", "BILD_TEXT.z80"}, {"A:B ", "A_B.z80"}, {"..", "DATEI.z80"},
      {"", "DATEI.z80"},      {"\344RGER", "_RGER.z80"},
  };
  for (const auto& c : cases) {
    TapeFile file;
    file.name = c.name;
    EXPECT_EQ(tape::Z80FileName(file), c.file) << c.name;
  }
}

}  // namespace
}  // namespace quarnel
