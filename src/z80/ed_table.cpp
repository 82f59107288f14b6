// The byte after an ED prefix. Codes of the x = 2 row outside the four block
// tables have no form of their own; they are listed like every other
// undefined ED code, as the ED byte alone, so nothing reads past a table.
#include "z80/decode_tables.h"
#include "z80/operand_pieces.h"

namespace quarnel {
namespace {

using enum Field;
constexpr CommentMark Addr = CommentMark::Address;  // NOLINT(readability-identifier-naming): a short name for the rows

// clang-format off
constexpr DecodeRow kRows[] = {
    // x = 0
    Undefined(XIs(0)),                                                                      // ED 00 .. 3F

    // x = 1
    Op(XIs(1) | ZIs(0) | YIs(6),   2, {T("IN (C)")}),                                       // ED 70
    Op(XIs(1) | ZIs(0),            2, {T("IN "), Reg(Y), T(",(C)")}),                       // ED 40 48 .. 78
    Op(XIs(1) | ZIs(1) | YIs(6),   2, {T("OUT (C),0")}),                                    // ED 71
    Op(XIs(1) | ZIs(1),            2, {T("OUT (C),"), Reg(Y)}),                             // ED 41 49 .. 79
    Op(XIs(1) | ZIs(2) | QIs(0),   2, {T("SBC HL,"), Pair(P)}),                             // ED 42 52 62 72
    Op(XIs(1) | ZIs(2) | QIs(1),   2, {T("ADC HL,"), Pair(P)}),                             // ED 4A 5A 6A 7A
    Op(XIs(1) | ZIs(3) | QIs(0),   4, {T("LD ("), Word(), T("),"), Pair(P)}, Addr),         // ED 43 53 63 73
    Op(XIs(1) | ZIs(3) | QIs(1),   4, {T("LD "), Pair(P), T(",("), Word(), T(")")}, Addr),  // ED 4B 5B 6B 7B
    Op(XIs(1) | ZIs(4),            2, {T("NEG")}),                                          // ED 44 4C .. 7C
    Op(XIs(1) | ZIs(5) | YIs(1),   2, {T("RETI")}),                                         // ED 4D
    Op(XIs(1) | ZIs(5),            2, {T("RETN")}),                                         // ED 45 55 .. 7D
    Op(XIs(1) | ZIs(6),            2, {T("IM "), Im(Y)}),                                   // ED 46 4E .. 7E
    Op(XIs(1) | ZIs(7) | YIs(0),   2, {T("LD I,A")}),                                       // ED 47
    Op(XIs(1) | ZIs(7) | YIs(1),   2, {T("LD R,A")}),                                       // ED 4F
    Op(XIs(1) | ZIs(7) | YIs(2),   2, {T("LD A,I")}),                                       // ED 57
    Op(XIs(1) | ZIs(7) | YIs(3),   2, {T("LD A,R")}),                                       // ED 5F
    Op(XIs(1) | ZIs(7) | YIs(4),   2, {T("RRD")}),                                          // ED 67
    Op(XIs(1) | ZIs(7) | YIs(5),   2, {T("RLD")}),                                          // ED 6F
    Op(XIs(1) | ZIs(7) | YIs(6),   2, {T("NOP")}),                                          // ED 77
    Op(XIs(1) | ZIs(7) | YIs(7),   2, {T("NOP")}),                                          // ED 7F

    // x = 2
    Op(XIs(2) | YFrom4() | ZIs(0), 2, {Slot(BlockLoadTable, YMinus4)}),                     // ED A0 A8 B0 B8
    Op(XIs(2) | YFrom4() | ZIs(1), 2, {Slot(BlockCompareTable, YMinus4)}),                  // ED A1 A9 B1 B9
    Op(XIs(2) | YFrom4() | ZIs(2), 2, {Slot(BlockInputTable, YMinus4)}),                    // ED A2 AA B2 BA
    Op(XIs(2) | YFrom4() | ZIs(3), 2, {Slot(BlockOutputTable, YMinus4)}),                   // ED A3 AB B3 BB
    Undefined(XIs(2)),                                                                      // ED 80 .. BF, the rest

    // x = 3
    Undefined(XIs(3)),                                                                      // ED C0 .. FF
};
// clang-format on

constexpr FormTable kForms = CompileForms(kRows, 2, 2, IndexRegister::IX);

}  // namespace

const FormTable& EdForms() { return kForms; }

}  // namespace quarnel
