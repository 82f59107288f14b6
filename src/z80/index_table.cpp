// The byte after a DD or FD prefix; regI and pairI name the IX tables after
// DD and the IY tables after FD. The displacement byte of (IX+d) is the byte
// after the second byte, so in LD (IX+d),n the value comes last.
#include "z80/decode_tables.h"
#include "z80/operand_pieces.h"

namespace quarnel {
namespace {

using enum Field;

// clang-format off
constexpr DecodeRow kRows[] = {
    // x = 0
    Undefined(XIs(0) | ZIs(0)),                                                                // DD 00 08 .. 38
    Undefined(XIs(0) | ZIs(7)),                                                                // DD 07 0F .. 3F
    Op(XIs(0) | ZIs(1) | QIs(0), 4, {T("LD "), PairI(P), T(","), Word()}),                     // DD 01 11 21 31
    Op(XIs(0) | ZIs(1) | QIs(1), 2, {T("ADD "), IndexName(), T(","), PairI(P)}),               // DD 09 19 29 39
    Op(XIs(0) | ZIs(2) | QIs(0), 4, {T("LD ("), Word(), T(")"), T(","), IndexName()}),         // DD 02 12 22 32
    Op(XIs(0) | ZIs(2) | QIs(1), 4, {T("LD "), IndexName(), T(","), T("("), Word(), T(")")}),  // DD 0A 1A 2A 3A
    Op(XIs(0) | ZIs(3) | QIs(0), 2, {T("INC "), PairI(P)}),                                    // DD 03 13 23 33
    Op(XIs(0) | ZIs(3) | QIs(1), 2, {T("DEC "), PairI(P)}),                                    // DD 0B 1B 2B 3B
    Op(XIs(0) | ZIs(4) | YIs(6), 3, {T("INC "), Indexed()}),                                   // DD 34
    Op(XIs(0) | ZIs(4),          2, {T("INC "), RegI(Y)}),                                     // DD 04 0C .. 3C
    Op(XIs(0) | ZIs(5) | YIs(6), 3, {T("DEC "), Indexed()}),                                   // DD 35
    Op(XIs(0) | ZIs(5),          2, {T("DEC "), RegI(Y)}),                                     // DD 05 0D .. 3D
    Op(XIs(0) | ZIs(6) | YIs(6), 4, {T("LD "), Indexed(), T(","), Byte()}),                    // DD 36
    Op(XIs(0) | ZIs(6),          3, {T("LD "), RegI(Y), T(","), Byte()}),                      // DD 06 0E .. 3E

    // x = 1
    Op(XIs(1) | YIs(6) | ZIs(4), 3, {T("LD "), Indexed(), T(","), Reg(Z)}),                    // DD 74: H, not IXH
    Op(XIs(1) | YIs(6) | ZIs(5), 3, {T("LD "), Indexed(), T(","), Reg(Z)}),                    // DD 75: L, not IXL
    Op(XIs(1) | YIs(6),          3, {T("LD "), Indexed(), T(","), RegI(Z)}),                   // DD 70 .. 77, the rest
    Op(XIs(1) | ZIs(6),          3, {T("LD "), Reg(Y), T(","), Indexed()}),                    // DD 46 4E .. 7E
    Op(XIs(1),                   2, {T("LD "), RegI(Y), T(","), RegI(Z)}),                     // DD 40 .. 7F, the rest

    // x = 2
    Op(XIs(2) | ZIs(6),          3, {Alu(Y), Indexed()}),                                      // DD 86 8E .. BE
    Op(XIs(2),                   2, {Alu(Y), RegI(Z)}),                                        // DD 80 .. BF, the rest

    // x = 3
    Op(Code(0xE1),               2, {T("POP "), IndexName()}),                                 // DD E1
    Op(Code(0xE9),               2, {T("JP "), T("("), IndexName(), T(")")}),                  // DD E9
    Op(Code(0xF9),               2, {T("LD SP,"), IndexName()}),                               // DD F9
    Op(Code(0xE3),               2, {T("EX (SP),"), IndexName()}),                             // DD E3
    Op(Code(0xE5),               2, {T("PUSH "), IndexName()}),                                // DD E5
    Prefix(Code(0xCB), RowKind::IndexedBit),                                                   // DD CB d op
    Undefined(XIs(3)),                                                                         // DD C0 .. FF, the rest
};
// clang-format on

constexpr FormTable kFormsIX = CompileForms(kRows, 2, 2, IndexRegister::IX);
constexpr FormTable kFormsIY = CompileForms(kRows, 2, 2, IndexRegister::IY);

}  // namespace

const FormTable& IndexForms(IndexRegister index) { return index == IndexRegister::IY ? kFormsIY : kFormsIX; }

}  // namespace quarnel
