// The operand and mnemonic slot tables of the decoder, in slot order. The ALU
// slots carry their operand prefix ("ADD A,", "SUB "), so the operand follows
// directly. Each table is one object; it hands itself to the decoder as a
// SlotTable where one is asked for.
#pragma once

#include "z80/slot_table.h"

namespace quarnel {

// clang-format off
inline constexpr SlotBytes<5, 8> RegisterTable({
    "B",     // 0
    "C",     // 1
    "D",     // 2
    "E",     // 3
    "H",     // 4
    "L",     // 5
    "(HL)",  // 6
    "A",     // 7
});
inline constexpr SlotBytes<5, 8> RegisterTableIX({
    "B",     // 0
    "C",     // 1
    "D",     // 2
    "E",     // 3
    "IXH",   // 4
    "IXL",   // 5
    "(IX)",  // 6
    "A",     // 7
});
inline constexpr SlotBytes<5, 8> RegisterTableIY({
    "B",     // 0
    "C",     // 1
    "D",     // 2
    "E",     // 3
    "IYH",   // 4
    "IYL",   // 5
    "(IY)",  // 6
    "A",     // 7
});
inline constexpr SlotBytes<3, 4> PairTable({
    "BC",  // 0
    "DE",  // 1
    "HL",  // 2
    "SP",  // 3
});
inline constexpr SlotBytes<3, 4> PairTableIX({
    "BC",  // 0
    "DE",  // 1
    "IX",  // 2
    "SP",  // 3
});
inline constexpr SlotBytes<3, 4> PairTableIY({
    "BC",  // 0
    "DE",  // 1
    "IY",  // 2
    "SP",  // 3
});
inline constexpr SlotBytes<3, 4> StackPairTable({
    "BC",  // 0
    "DE",  // 1
    "HL",  // 2
    "AF",  // 3
});
inline constexpr SlotBytes<3, 8> ConditionTable({
    "NZ",  // 0
    "Z",   // 1
    "NC",  // 2
    "C",   // 3
    "PO",  // 4
    "PE",  // 5
    "P",   // 6
    "M",   // 7
});
inline constexpr SlotBytes<7, 8> AluTable({
    "ADD A,",  // 0
    "ADC A,",  // 1
    "SUB ",    // 2
    "SBC A,",  // 3
    "AND ",    // 4
    "XOR ",    // 5
    "OR ",     // 6
    "CP ",     // 7
});
inline constexpr SlotBytes<4, 8> RotationTable({
    "RLC",  // 0
    "RRC",  // 1
    "RL",   // 2
    "RR",   // 3
    "SLA",  // 4
    "SRA",  // 5
    "SLL",  // 6
    "SRL",  // 7
});
inline constexpr SlotBytes<4, 8> InterruptModeTable({
    "0",    // 0
    "2",    // 1
    "1",    // 2
    "2",    // 3
    "0",    // 4
    "0/1",  // 5
    "1",    // 6
    "2",    // 7
});
inline constexpr SlotBytes<5, 4> BlockLoadTable({
    "LDI",   // 0
    "LDD",   // 1
    "LDIR",  // 2
    "LDDR",  // 3
});
inline constexpr SlotBytes<5, 4> BlockCompareTable({
    "CPI",   // 0
    "CPD",   // 1
    "CPIR",  // 2
    "CPDR",  // 3
});
inline constexpr SlotBytes<5, 4> BlockInputTable({
    "INI",   // 0
    "IND",   // 1
    "INIR",  // 2
    "INDR",  // 3
});
inline constexpr SlotBytes<5, 4> BlockOutputTable({
    "OUTI",  // 0
    "OUTD",  // 1
    "OTIR",  // 2
    "OTDR",  // 3
});
inline constexpr SlotBytes<5, 8> AccumulatorTable({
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

}  // namespace quarnel
