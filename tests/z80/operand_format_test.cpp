/*
 * Checks how a displacement byte is written as a signed decimal and how a relative jump finds its
 * target. The byte is read as two's complement; relative mode adds 2 for the length of the jump,
 * and the target wraps at 16 bits.
 */
#include "z80/operand_format.h"

#include <gtest/gtest.h>

#include "core/codes.h"

namespace quarnel {
namespace {

struct DisplacementCase {
  std::uint8_t d;
  std::string_view text;
};

TEST(FormatDisplacement, IndexMode) {
  const DisplacementCase cases[] = {
      {0x00, "+0"}, {0x05, "+5"}, {0x7F, "+127"}, {0x80, "-128"}, {0xFB, "-5"}, {0xFF, "-1"},
  };
  for (const DisplacementCase& c : cases) {
    // The int cast makes a failure print a number, not a character.
    EXPECT_EQ(FormatDisplacement(c.d, DisplacementMode::Index, UmlautMode::OemUmlauts), c.text) << int(c.d);
  }
}

// The distance from the instruction's own address: d + 2.
TEST(FormatDisplacement, RelativeMode) {
  // 7Fh gives 127 + 2 = +129, so the sum needs more than a signed byte.
  const DisplacementCase cases[] = {
      {0xFE, "+0"}, {0x00, "+2"}, {0xFF, "+1"}, {0x80, "-126"}, {0x7F, "+129"}, {0xFB, "-3"}, {0x62, "+100"},
  };
  for (const DisplacementCase& c : cases) {
    EXPECT_EQ(FormatDisplacement(c.d, DisplacementMode::Relative, UmlautMode::OemUmlauts), c.text) << int(c.d);
  }
}

TEST(FormatDisplacement, DigitsAreConvertedInTheAc1Mode) {
  EXPECT_EQ(FormatDisplacement(0x0A, DisplacementMode::Index, UmlautMode::Ac1Umlauts), "+1\330");
  EXPECT_EQ(FormatDisplacement(0x9C, DisplacementMode::Index, UmlautMode::Ac1Umlauts), "-1\330\330");
  EXPECT_EQ(FormatDisplacement(0xFE, DisplacementMode::Relative, UmlautMode::Ac1Umlauts), "+\330");
}

TEST(RelativeTarget, WrapsModulo10000h) {
  EXPECT_EQ(RelativeTarget(0x1000, 0xFE), 0x1000);
  EXPECT_EQ(RelativeTarget(0xFFFF, 0x00), 0x0001);
  // 0 + 2 - 128 = -126, which wraps to FF82h.
  EXPECT_EQ(RelativeTarget(0x0000, 0x80), 0xFF82);
}

}  // namespace
}  // namespace quarnel
