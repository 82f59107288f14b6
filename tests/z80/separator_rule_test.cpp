// Separator lines after the instructions that end a routine.
#include <gtest/gtest.h>

#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

struct SeparatorCase {
  std::vector<std::uint8_t> bytes;  // one instruction
  bool endsRoutine;
};

TEST(SeparatorRule, OnlyTheListedCodesAddASeparator) {
  const SeparatorCase cases[] = {
      {{0xC9}, true},               // RET
      {{0xE9}, true},               // JP (HL)
      {{0xC3, 0x00, 0x20}, true},   // JP nn
      {{0xDD, 0xE9}, true},         // JP (IX)
      {{0xFD, 0xE9}, true},         // JP (IY)
      {{0xED, 0x45}, true},         // RETN
      {{0xED, 0x4D}, true},         // RETI
      {{0xC0}, false},              // RET NZ
      {{0xC2, 0x00, 0x20}, false},  // JP NZ,nn
      {{0x18, 0x00}, false},        // JR
      {{0x10, 0x00}, false},        // DJNZ
      {{0xCD, 0x00, 0x20}, false},  // CALL
      {{0xFF}, false},              // RST 38h
      {{0x76}, false},              // HALT
      {{0xED, 0x55}, false},        // also listed as RETN
      {{0xED, 0x7D}, false},        // also listed as RETN
      {{0x00}, false},              // NOP
  };
  for (const SeparatorCase& c : cases) {
    SCOPED_TRACE(HexOf(c.bytes));
    const std::vector<std::string> body = BodyOf(c.bytes, {.separators = 1});
    ASSERT_EQ(body.size(), c.endsRoutine ? 2u : 1u);
    if (c.endsRoutine) {
      EXPECT_EQ(body[1], Separator());
    }
    EXPECT_EQ(BodyOf(c.bytes, {.separators = 0}).size(), 1u) << "no separators while they are switched off";
  }
}

TEST(SeparatorRule, OnlyTheValueOneSwitchesThemOn) {
  EXPECT_EQ(BodyOf({0xC9}, {.separators = 2}), std::vector<std::string>{"1000h  C9           RET"});
}

}  // namespace
}  // namespace quarnel::testing
