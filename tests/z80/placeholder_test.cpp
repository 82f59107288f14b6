/*
 * Checks that reassembling an empty range, given as two null pointers, still lists exactly two
 * lines: the origin and one separator.
 */
#include <gtest/gtest.h>

#include "core/constant_texts.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

TEST(Reassemble, EmptyRangeListsOriginAndSeparator) {
  ViewState state;
  state.Prefs.Umlauts = OemUmlauts;
  Reassemble(state, nullptr, nullptr, 0x2000);
  ASSERT_EQ(state.Lines.LineCount(), 2u);
  EXPECT_EQ(state.Lines.LineAt(0), ";ORG 2000h");
  EXPECT_EQ(state.Lines.LineAt(1), SeparatorLine());
}

}  // namespace
}  // namespace quarnel
