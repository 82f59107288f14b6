// Operation bytes without a prefix, and the four prefix bytes.
#include "z80/decode_tables.h"
#include "z80/operand_pieces.h"

namespace quarnel {
namespace {

using enum Field;
// Short names, so that the rows below line up.
// NOLINTBEGIN(readability-identifier-naming)
constexpr CommentMark Addr = CommentMark::Address;
// Op takes the mark as its last argument, and a row may leave it out. The row for D3h passes this
// one: D3h is 11 010 011, so x = 3, y = 2 and z = 3 pick OUT (n),A, two bytes long with the port
// in the second. The operand piece alone cannot tell that its value is a port, because Byte() also
// stands in LD r,n and in the arithmetic rows, where the value is a plain number. A row for a port
// access therefore has to name the mark itself.
constexpr CommentMark Port = CommentMark::Port;
// The restart address lies in the operation byte itself, so the row that passes this mark is one
// byte long although its text shows a number. The address is y * 8: DFh is 11 011 111, which gives
// x = 3, y = 3, z = 7 and so RST 18h, the call after which the listing takes the following bytes
// as text. A length of 2 there would swallow the first byte of that text.
constexpr CommentMark Rst = CommentMark::Restart;
// NOLINTEND(readability-identifier-naming)

// clang-format off
constexpr DecodeRow kRows[] = {
    // x = 0
    Op(XIs(0) | ZIs(0) | YIs(0),          1, {T("NOP")}),                                     // 00
    Op(XIs(0) | ZIs(0) | YIs(1),          1, {T("EX AF/AF'")}),                               // 08
    Op(XIs(0) | ZIs(0) | YIs(2),          2, {T("DJNZ "), Relative()}),                       // 10
    Op(XIs(0) | ZIs(0) | YIs(3),          2, {T("JR "), Relative()}),                         // 18
    Op(XIs(0) | ZIs(0) | YFrom4(),        2, {T("JR "), Cond(YMinus4), T(" "), Relative()}),  // 20 28 30 38
    Op(XIs(0) | ZIs(1) | QIs(0),          3, {T("LD "), Pair(P), T(","), Word()}, Addr),      // 01 11 21 31
    Op(XIs(0) | ZIs(1) | QIs(1),          1, {T("ADD HL,"), Pair(P)}),                        // 09 19 29 39
    Op(XIs(0) | ZIs(2) | QIs(0) | PIs(0), 1, {T("LD (BC),A")}),                               // 02
    Op(XIs(0) | ZIs(2) | QIs(0) | PIs(1), 1, {T("LD (DE),A")}),                               // 12
    Op(XIs(0) | ZIs(2) | QIs(0) | PIs(2), 3, {T("LD ("), Word(), T(")"), T(",HL")}, Addr),    // 22
    Op(XIs(0) | ZIs(2) | QIs(0) | PIs(3), 3, {T("LD ("), Word(), T(")"), T(",A")}, Addr),     // 32
    Op(XIs(0) | ZIs(2) | QIs(1) | PIs(0), 1, {T("LD A,(BC)")}),                               // 0A
    Op(XIs(0) | ZIs(2) | QIs(1) | PIs(1), 1, {T("LD A,(DE)")}),                               // 1A
    Op(XIs(0) | ZIs(2) | QIs(1) | PIs(2), 3, {T("LD HL,"), T("("), Word(), T(")")}, Addr),    // 2A
    Op(XIs(0) | ZIs(2) | QIs(1) | PIs(3), 3, {T("LD A,"), T("("), Word(), T(")")}, Addr),     // 3A
    Op(XIs(0) | ZIs(3) | QIs(0),          1, {T("INC "), Pair(P)}),                           // 03 13 23 33
    Op(XIs(0) | ZIs(3) | QIs(1),          1, {T("DEC "), Pair(P)}),                           // 0B 1B 2B 3B
    Op(XIs(0) | ZIs(4),                   1, {T("INC "), Reg(Y)}),                            // 04 0C .. 3C
    Op(XIs(0) | ZIs(5),                   1, {T("DEC "), Reg(Y)}),                            // 05 0D .. 3D
    Op(XIs(0) | ZIs(6),                   2, {T("LD "), Reg(Y), T(","), Byte()}),             // 06 0E .. 3E
    Op(XIs(0) | ZIs(7),                   1, {Acc(Y)}),                                       // 07 0F .. 3F

    // x = 1
    Op(Code(0x76),                        1, {T("HALT")}),                                    // 76
    Op(XIs(1),                            1, {T("LD "), Reg(Y), T(","), Reg(Z)}),             // 40 .. 7F

    // x = 2
    Op(XIs(2),                            1, {Alu(Y), Reg(Z)}),                               // 80 .. BF

    // x = 3
    Op(XIs(3) | ZIs(0),                   1, {T("RET "), Cond(Y)}),                           // C0 C8 .. F8
    Op(XIs(3) | ZIs(1) | QIs(0),          1, {T("POP "), StackPair(P)}),                      // C1 D1 E1 F1
    Op(XIs(3) | ZIs(1) | QIs(1) | PIs(0), 1, {T("RET")}),                                     // C9
    Op(XIs(3) | ZIs(1) | QIs(1) | PIs(1), 1, {T("EXX")}),                                     // D9
    Op(XIs(3) | ZIs(1) | QIs(1) | PIs(2), 1, {T("JP (HL)")}),                                 // E9
    Op(XIs(3) | ZIs(1) | QIs(1) | PIs(3), 1, {T("LD SP,HL")}),                                // F9
    Op(XIs(3) | ZIs(2),                   3, {T("JP "), Cond(Y), T(","), Word()}, Addr),      // C2 CA .. FA
    Op(XIs(3) | ZIs(3) | YIs(0),          3, {T("JP  "), Word()}, Addr),                      // C3
    Prefix(XIs(3) | ZIs(3) | YIs(1), RowKind::PrefixCB),                                      // CB
    Op(XIs(3) | ZIs(3) | YIs(2),          2, {T("OUT ("), Byte(), T(")"), T(",A")}, Port),    // D3
    Op(XIs(3) | ZIs(3) | YIs(3),          2, {T("IN A,"), T("("), Byte(), T(")")}),           // DB
    Op(XIs(3) | ZIs(3) | YIs(4),          1, {T("EX (SP),HL")}),                              // E3
    Op(XIs(3) | ZIs(3) | YIs(5),          1, {T("EX DE,HL")}),                                // EB
    Op(XIs(3) | ZIs(3) | YIs(6),          1, {T("DI")}),                                      // F3
    Op(XIs(3) | ZIs(3) | YIs(7),          1, {T("EI")}),                                      // FB
    Op(XIs(3) | ZIs(4),                   3, {T("CALL "), Cond(Y), T(","), Word()}, Addr),    // C4 CC .. FC
    Op(XIs(3) | ZIs(5) | QIs(0),          1, {T("PUSH "), StackPair(P)}),                     // C5 D5 E5 F5
    Op(XIs(3) | ZIs(5) | QIs(1) | PIs(0), 3, {T("CALL "), Word()}, Addr),                     // CD
    Prefix(XIs(3) | ZIs(5) | QIs(1) | PIs(1), RowKind::PrefixDD),                             // DD
    Prefix(XIs(3) | ZIs(5) | QIs(1) | PIs(2), RowKind::PrefixED),                             // ED
    Prefix(XIs(3) | ZIs(5) | QIs(1) | PIs(3), RowKind::PrefixFD),                             // FD
    Op(XIs(3) | ZIs(6),                   2, {Alu(Y), Byte()}),                               // C6 CE .. FE
    Op(XIs(3) | ZIs(7),                   1, {T("RST "), RstVector()}, Rst),                  // C7 CF .. FF
};
// clang-format on

}  // namespace

// The rows cover all 256 byte values, and 76h is the one value that two of them match: Code(0x76)
// and XIs(1) both fit 01 110 110. HALT stands before the general LD row for that reason; keep that
// order when rows are moved. Elsewhere the fields divide the codes without overlap: EDh is 11 101
// 101, so x = 3, z = 5, y = 5, hence q = 1 and p = 2, the ED prefix row. Being constexpr, the
// table has internal linkage unless an included header declares it extern first.
constexpr FormTable kUnprefixedForms = CompileForms(kRows, 1, 1, IndexRegister::IX);

}  // namespace quarnel
