/*
 * Decodes instructions that begin with a prefix, the case DecodeInstruction leaves open. The first
 * byte's form picks a table and the second byte a form in it; after DD CB or FD CB the fourth byte
 * picks from a further table. Later bytes are read only after a range check.
 */
#include "z80/decoder.h"

#include "z80/decode_tables.h"

namespace quarnel {
namespace {

constexpr Decoded kCutOff{DecodeOutcome::CutOff, nullptr};
constexpr Decoded kUndefined{DecodeOutcome::Undefined, nullptr};

// After a CB, ED, DD or FD prefix the second byte decides; after DD CB or FD CB the fourth.
Decoded DecodeAfterPrefix(ByteView bytes, std::size_t offset, const FormTable& forms, IndexRegister index) {
  if (!bytes.Contains(offset, 2)) return kCutOff;
  const Form& form = forms[static_cast<std::uint8_t>(bytes.At(offset + 1))];
  switch (form.kind) {
    case RowKind::Undefined: return kUndefined;
    case RowKind::IndexedBit:
      // The displacement comes before the operation byte: DD CB 05 46 is decided by 46h at offset
      // + 3.
      if (!bytes.Contains(offset, 4)) return kCutOff;
      return DecodedWhole(bytes, offset, IndexedBitForms(index)[static_cast<std::uint8_t>(bytes.At(offset + 3))]);
    default: return DecodedWhole(bytes, offset, form);
  }
}

}  // namespace

Decoded DecodePrefixedInstruction(ByteView bytes, std::size_t offset, const Form& prefix) {
  switch (prefix.kind) {
    case RowKind::PrefixCB: return DecodeAfterPrefix(bytes, offset, CbForms(), IndexRegister::IX);
    // The ED rows hold no IndexedBit, so the register given here has no effect.
    case RowKind::PrefixED: return DecodeAfterPrefix(bytes, offset, EdForms(), IndexRegister::IX);
    case RowKind::PrefixDD: return DecodeAfterPrefix(bytes, offset, IndexForms(IndexRegister::IX), IndexRegister::IX);
    case RowKind::PrefixFD: return DecodeAfterPrefix(bytes, offset, IndexForms(IndexRegister::IY), IndexRegister::IY);
    case RowKind::Undefined: return kUndefined;
    case RowKind::Instruction:
    case RowKind::IndexedBit: break;
  }
  return DecodedWhole(bytes, offset, prefix);
}

}  // namespace quarnel
