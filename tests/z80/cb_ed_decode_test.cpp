// Every row of the CB and ED tables, with its text and its length.
#include <gtest/gtest.h>

#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

// The top two bits of the second byte choose rotation, BIT, RES or SET, the middle three the kind
// of rotation or the bit number, and the low three the register, with 6 for (HL). BEh is 10 111
// 110 in binary, hence RES 7,(HL). The first eight rows take each kind of rotation once.
TEST(CbDecode, RotationsAndBitOperations) {
  const DecodeCase cases[] = {
      {{0xCB, 0x00}, "RLC B", 2},   {{0xCB, 0x0F}, "RRC A", 2},      {{0xCB, 0x16}, "RL (HL)", 2},
      {{0xCB, 0x1B}, "RR E", 2},    {{0xCB, 0x24}, "SLA H", 2},      {{0xCB, 0x2D}, "SRA L", 2},
      {{0xCB, 0x30}, "SLL B", 2},   {{0xCB, 0x3F}, "SRL A", 2},      {{0xCB, 0x46}, "BIT 0,(HL)", 2},
      {{0xCB, 0x7F}, "BIT 7,A", 2}, {{0xCB, 0x88}, "RES 1,B", 2},    {{0xCB, 0xBE}, "RES 7,(HL)", 2},
      {{0xCB, 0xC1}, "SET 0,C", 2}, {{0xCB, 0xFE}, "SET 7,(HL)", 2},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// Second bytes from 40h to 7Fh. At 70h and 71h the register field is 6, which names no register
// here, hence IN (C) and OUT (C),0. NEG and RETN appear under several codes, while 77h and 7Fh are
// a NOP of two bytes. Only the loads through a word address take operand bytes and reach length 4.
TEST(EdDecode, RowsOfXIs1) {
  const DecodeCase cases[] = {
      {{0xED, 0x70}, "IN (C)", 2},
      {{0xED, 0x40}, "IN B,(C)", 2},
      {{0xED, 0x78}, "IN A,(C)", 2},
      {{0xED, 0x71}, "OUT (C),0", 2},
      {{0xED, 0x41}, "OUT (C),B", 2},
      {{0xED, 0x79}, "OUT (C),A", 2},
      {{0xED, 0x42}, "SBC HL,BC", 2},
      {{0xED, 0x72}, "SBC HL,SP", 2},
      {{0xED, 0x4A}, "ADC HL,BC", 2},
      {{0xED, 0x6A}, "ADC HL,HL", 2},
      {{0xED, 0x43, 0x34, 0x12}, "LD (1234h),BC", 4},
      {{0xED, 0x73, 0x34, 0x12}, "LD (1234h),SP", 4},
      {{0xED, 0x4B, 0x34, 0x12}, "LD BC,(1234h)", 4},
      {{0xED, 0x7B, 0x34, 0x12}, "LD SP,(1234h)", 4},
      {{0xED, 0x44}, "NEG", 2},
      {{0xED, 0x4C}, "NEG", 2},
      {{0xED, 0x7C}, "NEG", 2},
      {{0xED, 0x4D}, "RETI", 2},
      {{0xED, 0x45}, "RETN", 2},
      {{0xED, 0x55}, "RETN", 2},
      {{0xED, 0x7D}, "RETN", 2},
      {{0xED, 0x47}, "LD I,A", 2},
      {{0xED, 0x4F}, "LD R,A", 2},
      {{0xED, 0x57}, "LD A,I", 2},
      {{0xED, 0x5F}, "LD A,R", 2},
      {{0xED, 0x67}, "RRD", 2},
      {{0xED, 0x6F}, "RLD", 2},
      {{0xED, 0x77}, "NOP", 2},
      {{0xED, 0x7F}, "NOP", 2},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// The mode cannot be printed straight from bits 3 to 5: 56h holds 2 there and is IM 1, 5Eh holds 3
// and is IM 2.
TEST(EdDecode, InterruptModesFollowTheirTableNotTheDigits) {
  const DecodeCase cases[] = {
      {{0xED, 0x46}, "IM 0", 2}, {{0xED, 0x4E}, "IM 2", 2},   {{0xED, 0x56}, "IM 1", 2}, {{0xED, 0x5E}, "IM 2", 2},
      {{0xED, 0x66}, "IM 0", 2}, {{0xED, 0x6E}, "IM 0/1", 2}, {{0xED, 0x76}, "IM 1", 2}, {{0xED, 0x7E}, "IM 2", 2},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// The low two bits choose load, compare, input or output, 08h added counts downwards and 10h added
// repeats: A0h is LDI, B8h is LDDR. The repeated outputs break the naming pattern with OTIR and
// OTDR.
TEST(EdDecode, BlockInstructions) {
  const DecodeCase cases[] = {
      {{0xED, 0xA0}, "LDI", 2},  {{0xED, 0xA8}, "LDD", 2},  {{0xED, 0xB0}, "LDIR", 2}, {{0xED, 0xB8}, "LDDR", 2},
      {{0xED, 0xA1}, "CPI", 2},  {{0xED, 0xA9}, "CPD", 2},  {{0xED, 0xB1}, "CPIR", 2}, {{0xED, 0xB9}, "CPDR", 2},
      {{0xED, 0xA2}, "INI", 2},  {{0xED, 0xAA}, "IND", 2},  {{0xED, 0xB2}, "INIR", 2}, {{0xED, 0xBA}, "INDR", 2},
      {{0xED, 0xA3}, "OUTI", 2}, {{0xED, 0xAB}, "OUTD", 2}, {{0xED, 0xB3}, "OTIR", 2}, {{0xED, 0xBB}, "OTDR", 2},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

}  // namespace
}  // namespace quarnel::testing
