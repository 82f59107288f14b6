// Prefix combinations without a meaning, and instructions that the end of the
// range cuts off.
#include <gtest/gtest.h>

#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

// Checks the two ways in which bytes at 1000h can fail to form an instruction. A prefix followed
// by a byte it has no meaning with is listed alone, and decoding starts again at that next byte,
// so two lines are expected. When the range ends before an instruction is complete, its remaining
// bytes share one DEFB line that ends in kCutOff. Neither kind of line is followed by a separator,
// even with separators switched on.
const std::string kEdAlone = "1000h  ED                               ;Code i.V.m. Folgebyte nicht definiert";
const std::string kDdAlone = "1000h  DD                               ;Code i.V.m. Folgebyte nicht definiert";
const std::string kFdAlone = "1000h  FD                               ;Code i.V.m. Folgebyte nicht definiert";

struct UndefinedCase {
  std::vector<std::uint8_t> bytes;
  // A reference, so a case has to name a string that outlives the table, as the constants at the
  // top do.
  const std::string& prefixLine;
  std::string next;  // the byte after the prefix, decoded afresh
};

TEST(UndefinedPrefix, ListsThePrefixAloneAndDecodesTheNextByteAfresh) {
  // The second byte must still take its own operands: after ED, the bytes 01 34 12 are a whole LD
  // BC,1234h at 1001h. After DD, the pair ED 44 is still NEG, so only the DD is listed alone.
  const UndefinedCase cases[] = {
      {{0xED, 0x00}, kEdAlone, "1001h  00           NOP"},
      {{0xED, 0x01, 0x34, 0x12}, kEdAlone, "1001h  01 34 12     LD BC,1234h"},
      {{0xED, 0x3F}, kEdAlone, "1001h  3F           CCF"},
      {{0xED, 0xC0}, kEdAlone, "1001h  C0           RET NZ"},
      {{0xED, 0xFF}, kEdAlone, "1001h  FF           RST 38h"},
      {{0xDD, 0x00}, kDdAlone, "1001h  00           NOP"},
      {{0xDD, 0x08}, kDdAlone, "1001h  08           EX AF/AF'"},
      {{0xDD, 0x07}, kDdAlone, "1001h  07           RLCA"},
      {{0xFD, 0x3F}, kFdAlone, "1001h  3F           CCF"},
      {{0xFD, 0x00}, kFdAlone, "1001h  00           NOP"},
      {{0xDD, 0xC0}, kDdAlone, "1001h  C0           RET NZ"},
      {{0xDD, 0xED, 0x44}, kDdAlone, "1001h  ED 44        NEG"},
      // The prefix does not carry over: after FD the DD instruction uses IX, and the other way round.
      {{0xFD, 0xDD, 0xE1}, kFdAlone, "1001h  DD E1        POP IX"},
      {{0xDD, 0xFD, 0xE1}, kDdAlone, "1001h  FD E1        POP IY"},
  };
  for (const UndefinedCase& c : cases) {
    SCOPED_TRACE(HexOf(c.bytes));
    EXPECT_EQ(BodyOf(c.bytes), (std::vector<std::string>{c.prefixLine, c.next}));
  }
}

// The ED codes 80h to BFh outside the four block tables have no form of their
// own; they are listed like every other undefined ED code.
TEST(UndefinedPrefix, EdCodesBesideTheBlockTablesAreUndefined) {
  // The Z80's block instructions start at A0h and have 0 to 3 in their low three bits. 80h and 9Ch
  // lie below that range, while A4h, AFh and BFh lie within its rows but have 4 or 7 in those
  // bits.
  const UndefinedCase cases[] = {
      {{0xED, 0x80}, kEdAlone, "1001h  80           ADD A,B"}, {{0xED, 0x9C}, kEdAlone, "1001h  9C           SBC A,H"},
      {{0xED, 0xA4}, kEdAlone, "1001h  A4           AND H"},   {{0xED, 0xAF}, kEdAlone, "1001h  AF           XOR A"},
      {{0xED, 0xBF}, kEdAlone, "1001h  BF           CP A"},
  };
  for (const UndefinedCase& c : cases) {
    SCOPED_TRACE(HexOf(c.bytes));
    EXPECT_EQ(BodyOf(c.bytes), (std::vector<std::string>{c.prefixLine, c.next}));
  }
}

TEST(UndefinedPrefix, AddsNoSeparatorOfItsOwn) {
  // C9h on its own is a RET, so the one separator belongs to the second line and none may stand
  // between the two.
  EXPECT_EQ(BodyOf({0xDD, 0xC9}, {.separators = 1}),
            (std::vector<std::string>{kDdAlone, "1001h  C9           RET", Separator()}));
}

struct CutOffCase {
  std::vector<std::uint8_t> bytes;
  std::string line;
};

TEST(CutOffInstruction, RemainingBytesAreListedAsDefb) {
  // A lone ED or DD is cut off rather than undefined, since no next byte is there to judge it by.
  // The longer cases stop one byte short: DD 36 05 has its displacement but not its value, and FD
  // CB 05 lacks the operation code, which comes after the displacement.
  const CutOffCase cases[] = {
      {{0x3E}, "1000h  3E           DEFB 3Eh            " + kCutOff},
      {{0xCD, 0xEE}, "1000h  CD EE        DEFB CDh,EEh        " + kCutOff},
      {{0x18}, "1000h  18           DEFB 18h            " + kCutOff},
      {{0xCB}, "1000h  CB           DEFB CBh            " + kCutOff},
      {{0xED}, "1000h  ED           DEFB EDh            " + kCutOff},
      {{0xED, 0x43, 0x34}, "1000h  ED 43 34     DEFB EDh,43h,34h    " + kCutOff},
      {{0xDD}, "1000h  DD           DEFB DDh            " + kCutOff},
      {{0xFD, 0x21, 0x34}, "1000h  FD 21 34     DEFB FDh,21h,34h    " + kCutOff},
      {{0xDD, 0x34}, "1000h  DD 34        DEFB DDh,34h        " + kCutOff},
      {{0xDD, 0x36, 0x05}, "1000h  DD 36 05     DEFB DDh,36h,05h    " + kCutOff},
      {{0xFD, 0xCB, 0x05}, "1000h  FD CB 05     DEFB FDh,CBh,05h    " + kCutOff},
  };
  for (const CutOffCase& c : cases) {
    SCOPED_TRACE(HexOf(c.bytes));
    EXPECT_EQ(BodyOf(c.bytes), std::vector<std::string>{c.line});
  }
}

TEST(CutOffInstruction, FollowsWholeInstructionsAndEndsNoRoutine) {
  // A complete C3h jump would add a separator; with two of its three bytes present it must not.
  // The NOP before it shows that the cut-off line starts at the incomplete instruction's own
  // address.
  EXPECT_EQ(BodyOf({0x00, 0xC3, 0x00}, {.separators = 1}), (std::vector<std::string>{
                                                               "1000h  00           NOP",
                                                               "1001h  C3 00        DEFB C3h,00h        " + kCutOff,
                                                           }));
}

TEST(CutOffInstruction, DigitsAreConvertedLikeCodeBytes) {
  // kCutOff is added outside Slashed, so the comment is expected unchanged while the address, byte
  // column and operand are converted.
  EXPECT_EQ(BodyOf({0x10}, {.umlauts = UmlautMode::Ac1Umlauts}),
            std::vector<std::string>{Slashed("1@@@h  1@           DEFB 1@h            ") + kCutOff});
}

}  // namespace
}  // namespace quarnel::testing
