// The origin line, the columns of an instruction line, addresses and the
// umlaut mode.
#include <gtest/gtest.h>

#include "core/view_state.h"
#include "z80/reassembler.h"
#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

TEST(LineLayout, EmptyRangeListsOriginAndSeparatorOnly) {
  EXPECT_EQ(ReassemblyOf({}, {.address = 0x2000}), (std::vector<std::string>{";ORG 2000h", Separator()}));
  // The AC1 mode converts the origin line too: the three zeros of 2000h become D8h bytes, 330 in
  // octal.
  EXPECT_EQ(ReassemblyOf({}, {.address = 0x2000, .umlauts = UmlautMode::Ac1Umlauts}),
            (std::vector<std::string>{";ORG 2\330\330\330h", Separator()}));
  // An address wider than 16 bits loses its upper part, so 12345h is listed as 2345h.
  EXPECT_EQ(ReassemblyOf({}, {.address = 0x12345}), (std::vector<std::string>{";ORG 2345h", Separator()}));
}

TEST(LineLayout, TheExamplesOfTheInstructionLines) {
  // The last two bytes form no instruction together: ED gets a line of its own, and 00 is read
  // again as a NOP at 2013h.
  const std::vector<std::uint8_t> bytes = {
      0x3E, 0x0D,              // LD A,0Dh
      0xCD, 0xEE, 0x07,        // CALL 07EEh
      0xD3, 0x04,              // OUT (04h),A
      0xDD, 0x36, 0x05, 0x20,  // LD (IX+5),20h
      0x10, 0xFE,              // DJNZ +0
      0x20, 0x05,              // JR NZ +7
      0xC3, 0x00, 0x20,        // JP 2000h
      0xED, 0x00,              // undefined
  };
  // With separators on, a line follows the unconditional JP but not CALL, DJNZ or JR NZ, after
  // which the program can go on. Relative jumps show the distance from their own address, and the
  // target as a comment: 05h gives 5 + 2 = +7, and 200Dh + 7 = 2014h, listed although it lies
  // behind the last byte.
  EXPECT_EQ(ReassemblyOf(bytes, {.address = 0x2000, .separators = 1}),
            (std::vector<std::string>{
                ";ORG 2000h",
                Separator(),
                "2000h  3E 0D        LD A,0Dh",
                "2002h  CD EE 07     CALL 07EEh          ;OUTHEX",
                "2005h  D3 04        OUT (04h),A         ;PIO1 Daten A (Tastatur)",
                "2007h  DD 36 05 20  LD (IX+5),20h",
                "200Bh  10 FE        DJNZ +0             ;200Bh",
                "200Dh  20 05        JR NZ +7            ;2014h",
                "200Fh  C3 00 20     JP  2000h",
                Separator(),
                "2012h  ED                               ;Code i.V.m. Folgebyte nicht definiert",
                "2013h  00           NOP",
            }));
}

TEST(LineLayout, AddressesWrapAfterFFFFh) {
  // Two NOPs use up FFFEh and FFFFh, so the two-byte ADD stands at 0000h.
  EXPECT_EQ(BodyOf({0x00, 0x00, 0xC6, 0x01}, {.address = 0xFFFE}), (std::vector<std::string>{
                                                                       "FFFEh  00           NOP",
                                                                       "FFFFh  00           NOP",
                                                                       "0000h  C6 01        ADD A,01h",
                                                                   }));
}

// Digits that render data are converted; table slots and literal texts are not.
TEST(LineLayout, Ac1ModeSlashesTheZerosOfDataOnly) {
  const std::vector<std::uint8_t> bytes = {
      0x3E, 0x00,        // LD A,00h
      0xED, 0x71,        // OUT (C),0
      0xED, 0x46,        // IM 0
      0xED, 0x6E,        // IM 0/1
      0xCB, 0x47,        // BIT 0,A
      0xC7,              // RST 00h
      0x18, 0xFE,        // JR +0
      0xDD, 0x7E, 0x0A,  // LD A,(IX+10)
      0x01, 0x00, 0x30,  // LD BC,3000h
  };
  // The bit number of BIT 0,A is converted, while the zeros of OUT (C),0, IM 0 and IM 0/1 stay
  // plain. The addresses from 1111h to 1121h hold no zero digit, so these lines show nothing about
  // the address column.
  const std::vector<std::string> expected = {
      Slashed("1111h  3E @@        LD A,@@h"),
      Slashed("1113h  ED 71        OUT (C),0"),
      Slashed("1115h  ED 46        IM 0"),
      Slashed("1117h  ED 6E        IM 0/1"),
      Slashed("1119h  CB 47        BIT @,A"),
      Slashed("111Bh  C7           RST @@h"),
      Slashed("111Ch  18 FE        JR +@               ;111Ch"),
      Slashed("111Eh  DD 7E @A     LD A,(IX+1@)"),
      Slashed("1121h  @1 @@ 3@     LD BC,3@@@h"),
  };
  EXPECT_EQ(BodyOf(bytes, {.address = 0x1111, .umlauts = UmlautMode::Ac1Umlauts}), expected);
}

TEST(LineLayout, OnlyTheValueOneConverts) {
  // The modes are built from bare numbers, and each must leave the zeros of the code byte and of
  // the operand plain.
  for (const std::int32_t mode : {0, 2, 7}) {
    EXPECT_EQ(BodyOf({0x3E, 0x00}, {.address = 0x2000, .umlauts = UmlautMode{mode}}),
              std::vector<std::string>{"2000h  3E 00        LD A,00h"});
  }
}

// The view builder puts the z80 header block in front; the reassembly goes after it.
TEST(LineLayout, AppendsBehindWhatTheListingHolds) {
  ViewState state;
  state.Prefs.Umlauts = UmlautMode::OemUmlauts;
  state.Lines.AppendLine(";z80-Headerdaten:");
  const std::uint8_t bytes[] = {0xC9};
  Reassemble(state, bytes, bytes + 1, 0x4000);
  // The header line, the origin, its separator, the RET and the separator after it make five;
  // SeparatorLines keeps its default here.
  ASSERT_EQ(state.Lines.LineCount(), 5u);
  EXPECT_EQ(state.Lines.LineAt(0), ";z80-Headerdaten:");
  EXPECT_EQ(state.Lines.LineAt(1), ";ORG 4000h");
  EXPECT_EQ(state.Lines.LineAt(3), "4000h  C9           RET");
  EXPECT_EQ(state.Lines.LineAt(4), Separator());
}

}  // namespace
}  // namespace quarnel::testing
