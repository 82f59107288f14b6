// The byte after a CB prefix: rotations and shifts, BIT, RES and SET.
#include "z80/decode_tables.h"
#include "z80/operand_pieces.h"

namespace quarnel {
namespace {

using enum Field;

// clang-format off
constexpr DecodeRow kRows[] = {
    Op(XIs(0), 2, {Rot(Y), T(" "), Reg(Z)}),                  // CB 00 .. CB 3F
    Op(XIs(1), 2, {T("BIT "), BitNumber(), T(","), Reg(Z)}),  // CB 40 .. CB 7F
    Op(XIs(2), 2, {T("RES "), BitNumber(), T(","), Reg(Z)}),  // CB 80 .. CB BF
    Op(XIs(3), 2, {T("SET "), BitNumber(), T(","), Reg(Z)}),  // CB C0 .. CB FF
};
// clang-format on

constexpr FormTable kForms = CompileForms(kRows, 2, 2, IndexRegister::IX);

}  // namespace

const FormTable& CbForms() { return kForms; }

}  // namespace quarnel
