// The operand and mnemonic slot tables of the decoder, in slot order. The ALU
// slots carry their operand prefix ("ADD A,", "SUB "), so the operand follows
// directly.
#pragma once

#include "z80/slot_table.h"

namespace quarnel {

// clang-format off
inline constexpr SlotBytes<5, 8> kRegisterSlots({
    "B",     // 0
    "C",     // 1
    "D",     // 2
    "E",     // 3
    "H",     // 4
    "L",     // 5
    "(HL)",  // 6
    "A",     // 7
});
inline constexpr SlotBytes<5, 8> kRegisterSlotsIX({
    "B",     // 0
    "C",     // 1
    "D",     // 2
    "E",     // 3
    "IXH",   // 4
    "IXL",   // 5
    "(IX)",  // 6
    "A",     // 7
});
inline constexpr SlotBytes<5, 8> kRegisterSlotsIY({
    "B",     // 0
    "C",     // 1
    "D",     // 2
    "E",     // 3
    "IYH",   // 4
    "IYL",   // 5
    "(IY)",  // 6
    "A",     // 7
});
inline constexpr SlotBytes<3, 4> kPairSlots({
    "BC",  // 0
    "DE",  // 1
    "HL",  // 2
    "SP",  // 3
});
inline constexpr SlotBytes<3, 4> kPairSlotsIX({
    "BC",  // 0
    "DE",  // 1
    "IX",  // 2
    "SP",  // 3
});
inline constexpr SlotBytes<3, 4> kPairSlotsIY({
    "BC",  // 0
    "DE",  // 1
    "IY",  // 2
    "SP",  // 3
});
inline constexpr SlotBytes<3, 4> kStackPairSlots({
    "BC",  // 0
    "DE",  // 1
    "HL",  // 2
    "AF",  // 3
});
inline constexpr SlotBytes<3, 8> kConditionSlots({
    "NZ",  // 0
    "Z",   // 1
    "NC",  // 2
    "C",   // 3
    "PO",  // 4
    "PE",  // 5
    "P",   // 6
    "M",   // 7
});
inline constexpr SlotBytes<7, 8> kAluSlots({
    "ADD A,",  // 0
    "ADC A,",  // 1
    "SUB ",    // 2
    "SBC A,",  // 3
    "AND ",    // 4
    "XOR ",    // 5
    "OR ",     // 6
    "CP ",     // 7
});
inline constexpr SlotBytes<4, 8> kRotationSlots({
    "RLC",  // 0
    "RRC",  // 1
    "RL",   // 2
    "RR",   // 3
    "SLA",  // 4
    "SRA",  // 5
    "SLL",  // 6
    "SRL",  // 7
});
inline constexpr SlotBytes<4, 8> kInterruptModeSlots({
    "0",    // 0
    "2",    // 1
    "1",    // 2
    "2",    // 3
    "0",    // 4
    "0/1",  // 5
    "1",    // 6
    "2",    // 7
});
inline constexpr SlotBytes<5, 4> kBlockLoadSlots({
    "LDI",   // 0
    "LDD",   // 1
    "LDIR",  // 2
    "LDDR",  // 3
});
inline constexpr SlotBytes<5, 4> kBlockCompareSlots({
    "CPI",   // 0
    "CPD",   // 1
    "CPIR",  // 2
    "CPDR",  // 3
});
inline constexpr SlotBytes<5, 4> kBlockInputSlots({
    "INI",   // 0
    "IND",   // 1
    "INIR",  // 2
    "INDR",  // 3
});
inline constexpr SlotBytes<5, 4> kBlockOutputSlots({
    "OUTI",  // 0
    "OUTD",  // 1
    "OTIR",  // 2
    "OTDR",  // 3
});
inline constexpr SlotBytes<5, 8> kAccumulatorSlots({
    "RLCA",  // 0
    "RRCA",  // 1
    "RLA",   // 2
    "RRA",   // 3
    "DAA",   // 4
    "CPL",   // 5
    "SCF",   // 6
    "CCF",   // 7
});
// clang-format on

inline constexpr SlotTable RegisterTable = kRegisterSlots;
inline constexpr SlotTable RegisterTableIX = kRegisterSlotsIX;
inline constexpr SlotTable RegisterTableIY = kRegisterSlotsIY;
inline constexpr SlotTable PairTable = kPairSlots;
inline constexpr SlotTable PairTableIX = kPairSlotsIX;
inline constexpr SlotTable PairTableIY = kPairSlotsIY;
inline constexpr SlotTable StackPairTable = kStackPairSlots;
inline constexpr SlotTable ConditionTable = kConditionSlots;
inline constexpr SlotTable AluTable = kAluSlots;
inline constexpr SlotTable RotationTable = kRotationSlots;
inline constexpr SlotTable InterruptModeTable = kInterruptModeSlots;
inline constexpr SlotTable BlockLoadTable = kBlockLoadSlots;
inline constexpr SlotTable BlockCompareTable = kBlockCompareSlots;
inline constexpr SlotTable BlockInputTable = kBlockInputSlots;
inline constexpr SlotTable BlockOutputTable = kBlockOutputSlots;
inline constexpr SlotTable AccumulatorTable = kAccumulatorSlots;

}  // namespace quarnel
