// The z80 header's fields where the layout puts them, read from headers built
// byte by byte, whole and cut off by the file's end.
#include "core/z80_header.h"

#include <gtest/gtest.h>

#include "views/byte_builder.h"

namespace quarnel {
namespace {

using testing::B;
using testing::Bytes;
using testing::Cat;
using testing::Text;
using testing::View;
using testing::Z80Header;

TEST(Z80Header, TheFieldsWhereTheLayoutPutsThem) {
  const Bytes header = Z80Header(0x4000, 0x47FF, 0x4012, Text("QRN014"), 'M', "SPIEL");
  EXPECT_EQ(Z80HeaderWord(View(header), z80_header::kLoad), 0x4000);
  EXPECT_EQ(Z80HeaderWord(View(header), z80_header::kEnd), 0x47FF);
  EXPECT_EQ(Z80HeaderWord(View(header), z80_header::kStart), 0x4012);
  EXPECT_EQ(header[z80_header::kCreator], 'Q');
  // "QRN014" has six characters, so finding the '4' at the field's last byte ties the creator's
  // length to six.
  EXPECT_EQ(header[z80_header::kCreator + z80_header::kCreatorLength - 1], '4');
  EXPECT_EQ(header[z80_header::kType], 'M');
  EXPECT_EQ(header[z80_header::kMark], 0xD3);
  // The name is the header's last field; a change to either constant alone breaks this sum.
  EXPECT_EQ(z80_header::kName + z80_header::kNameLength, kZ80HeaderSize);
  EXPECT_EQ(Z80HeaderName(View(header)), "SPIEL");
}

TEST(Z80Header, TheNameEndsAtSixteenBytesAtZeroOrAtTheFilesEnd) {
  struct Case {
    const char* what;
    Bytes file;
    std::string name;
  };
  const Bytes full = Z80Header(0x2000, 0x2000, 0x2000, Text("AC1"), 'P', "ABCDEFGHIJKLMNOP");
  // The first case sets 51h, a 'Q', right behind a full name: a reader that stops just at a zero
  // would return seventeen characters. The cut cases show where the name begins: 19 bytes leave
  // three letters and 16 leave none, so it starts at offset 16.
  const Case cases[] = {
      {"sixteen characters, no zero", Cat({full, B({0x51, 0x00})}), "ABCDEFGHIJKLMNOP"},
      {"ended by 00h", Z80Header(0x2000, 0x2000, 0x2000, Text("AC1"), 'P', "AB"), "AB"},
      {"blanks kept", Z80Header(0x2000, 0x2000, 0x2000, Text("AC1"), 'P', " A B  "), " A B  "},
      {"cut off by the file's end", Bytes(full.begin(), full.begin() + 19), "ABC"},
      {"the file ends before the name", Bytes(full.begin(), full.begin() + 16), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Z80HeaderName(View(c.file)), c.name) << c.what;
}

TEST(Z80Header, AWordCutOffByTheFilesEndCountsAsZero) {
  const Bytes header = Z80Header(0x4000, 0x47FF, 0x4012, Text("QRN014"), 'M', "SPIEL");
  // Five bytes hold the whole end word but not the whole start word. A half-present word must give
  // 0, not the value of the byte that is there.
  EXPECT_EQ(Z80HeaderWord(View(Bytes(header.begin(), header.begin() + 5)), z80_header::kStart), 0);
  EXPECT_EQ(Z80HeaderWord(View(Bytes(header.begin(), header.begin() + 5)), z80_header::kEnd), 0x47FF);
  EXPECT_EQ(Z80HeaderWord(View(Bytes()), z80_header::kLoad), 0);
}

}  // namespace
}  // namespace quarnel
