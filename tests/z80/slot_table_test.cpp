// The slot tables as their bytes lay them out, and PickSlot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "z80/operand_tables.h"

namespace quarnel {
namespace {

struct TableCase {
  const char* name;
  SlotTable table;
  int width;
  std::vector<std::string_view> slots;
};

TEST(SlotTables, EverySlotInOrder) {
  const TableCase cases[] = {
      {"RegisterTable", RegisterTable, 5, {"B", "C", "D", "E", "H", "L", "(HL)", "A"}},
      {"RegisterTableIX", RegisterTableIX, 5, {"B", "C", "D", "E", "IXH", "IXL", "(IX)", "A"}},
      {"RegisterTableIY", RegisterTableIY, 5, {"B", "C", "D", "E", "IYH", "IYL", "(IY)", "A"}},
      {"PairTable", PairTable, 3, {"BC", "DE", "HL", "SP"}},
      {"PairTableIX", PairTableIX, 3, {"BC", "DE", "IX", "SP"}},
      {"PairTableIY", PairTableIY, 3, {"BC", "DE", "IY", "SP"}},
      {"StackPairTable", StackPairTable, 3, {"BC", "DE", "HL", "AF"}},
      {"ConditionTable", ConditionTable, 3, {"NZ", "Z", "NC", "C", "PO", "PE", "P", "M"}},
      {"AluTable", AluTable, 7, {"ADD A,", "ADC A,", "SUB ", "SBC A,", "AND ", "XOR ", "OR ", "CP "}},
      {"RotationTable", RotationTable, 4, {"RLC", "RRC", "RL", "RR", "SLA", "SRA", "SLL", "SRL"}},
      {"InterruptModeTable", InterruptModeTable, 4, {"0", "2", "1", "2", "0", "0/1", "1", "2"}},
      {"BlockLoadTable", BlockLoadTable, 5, {"LDI", "LDD", "LDIR", "LDDR"}},
      {"BlockCompareTable", BlockCompareTable, 5, {"CPI", "CPD", "CPIR", "CPDR"}},
      {"BlockInputTable", BlockInputTable, 5, {"INI", "IND", "INIR", "INDR"}},
      {"BlockOutputTable", BlockOutputTable, 5, {"OUTI", "OUTD", "OTIR", "OTDR"}},
      {"AccumulatorTable", AccumulatorTable, 5, {"RLCA", "RRCA", "RLA", "RRA", "DAA", "CPL", "SCF", "CCF"}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.table.bytes[0], c.width) << "the first byte gives the slot width";
    ASSERT_EQ(c.table.slotCount, c.slots.size());
    for (std::size_t n = 0; n < c.slots.size(); ++n) {
      EXPECT_EQ(PickSlot(c.table, static_cast<std::uint8_t>(n)), c.slots[n]) << "slot " << n;
      // Slot n begins 1 + n * width bytes in and is filled with zero bytes to the width.
      const std::string raw(c.table.bytes + 1 + n * c.width, static_cast<std::size_t>(c.width));
      EXPECT_EQ(raw, std::string(c.slots[n]) + std::string(c.width - c.slots[n].size(), '\0')) << "slot " << n;
    }
    EXPECT_EQ(PickSlot(c.table, static_cast<std::uint8_t>(c.slots.size())), "") << "no slot past the table";
  }
}

}  // namespace
}  // namespace quarnel
