// Short names for the table slots the decoding rows use: Reg(Z) reads as
// "RegisterTable[z]", RegI(Y) as "regI[y]" (IX or IY by the prefix).
#pragma once

#include "z80/decode_rows.h"
#include "z80/operand_tables.h"

namespace quarnel {

constexpr Piece Reg(Field field) { return Slot(RegisterTable, field); }
constexpr Piece RegI(Field field) { return IndexSlot(RegisterTableIX, RegisterTableIY, field); }
// The register that takes the result of an indexed bit operation is named
// from the IX table for DD and FD alike (LD IXH, SLA (IY-2)).
constexpr Piece RegResult(Field field) { return Slot(RegisterTableIX, field); }
constexpr Piece Pair(Field field) { return Slot(PairTable, field); }
constexpr Piece PairI(Field field) { return IndexSlot(PairTableIX, PairTableIY, field); }
constexpr Piece StackPair(Field field) { return Slot(StackPairTable, field); }
constexpr Piece Cond(Field field) { return Slot(ConditionTable, field); }
constexpr Piece Alu(Field field) { return Slot(AluTable, field); }
constexpr Piece Rot(Field field) { return Slot(RotationTable, field); }
constexpr Piece Im(Field field) { return Slot(InterruptModeTable, field); }
constexpr Piece Acc(Field field) { return Slot(AccumulatorTable, field); }

}  // namespace quarnel
