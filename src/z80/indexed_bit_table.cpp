// The fourth byte of DD CB d op and FD CB d op; d, the third byte, is the
// displacement. The forms with z other than 6 also load the result into a
// register, shown as "LD r, " in front of the operation.
#include "z80/decode_tables.h"
#include "z80/operand_pieces.h"

namespace quarnel {
namespace {

using enum Field;

// clang-format off
constexpr DecodeRow kRows[] = {
    Op(XIs(0) | ZIs(6), 4, {Rot(Y), T(" "), Indexed()}),                                       // DD CB d 06 0E .. 3E
    Op(XIs(0),          4, {T("LD "), RegResult(Z), T(", "), Rot(Y), T(" "), Indexed()}),           // DD CB d 00 .. 3F
    Op(XIs(1),          4, {T("BIT "), BitNumber(), T(","), Indexed()}),                       // DD CB d 40 .. 7F
    Op(XIs(2) | ZIs(6), 4, {T("RES "), BitNumber(), T(","), Indexed()}),                       // DD CB d 86 8E .. BE
    Op(XIs(2),          4, {T("LD "), RegResult(Z), T(", RES "), BitNumber(), T(","), Indexed()}),  // DD CB d 80 .. BF
    Op(XIs(3) | ZIs(6), 4, {T("SET "), BitNumber(), T(","), Indexed()}),                       // DD CB d C6 CE .. FE
    Op(XIs(3),          4, {T("LD "), RegResult(Z), T(", SET "), BitNumber(), T(","), Indexed()}),  // DD CB d C0 .. FF
};
// clang-format on

// DD, CB and op are fixed; the operand d sits between CB and op.
constexpr FormTable kFormsIX = CompileForms(kRows, 3, 2, IndexRegister::IX);
constexpr FormTable kFormsIY = CompileForms(kRows, 3, 2, IndexRegister::IY);

}  // namespace

const FormTable& IndexedBitForms(IndexRegister index) { return index == IndexRegister::IY ? kFormsIY : kFormsIX; }

}  // namespace quarnel
