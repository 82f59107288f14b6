// The layout of a slot table and PickSlot. The decoder's own tables are held
// to the Z80's mnemonics by the decode tests, instruction by instruction.
#include "z80/slot_table.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel {
namespace {

constexpr SlotBytes<5, 3> kThreeSlots({"B", "(HL)", ""});

TEST(SlotTables, TheFirstByteIsTheWidthAndEverySlotIsFilledWithZeros) {
  const SlotTable table = kThreeSlots;
  EXPECT_EQ(table.bytes[0], 5) << "the first byte gives the slot width";
  EXPECT_EQ(table.slotCount, 3);
  EXPECT_EQ(std::string(table.bytes + 1, 15), std::string("B\0\0\0\0(HL)\0\0\0\0\0\0", 15));
}

TEST(SlotTables, PickSlotGivesTheTextUpToItsFirstZero) {
  const SlotTable table = kThreeSlots;
  EXPECT_EQ(PickSlot(table, 0), "B");
  EXPECT_EQ(PickSlot(table, 1), "(HL)");
  EXPECT_EQ(PickSlot(table, 2), "") << "an empty slot";
  EXPECT_EQ(PickSlot(table, 3), "") << "no slot past the table";
  EXPECT_EQ(PickSlot(SlotTable{}, 0), "") << "the empty table has no bytes to read";
}

}  // namespace
}  // namespace quarnel
