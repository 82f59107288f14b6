// Chooses the Form of one instruction by its prefix and operation bytes.
#pragma once

#include <cstddef>

#include "core/byte_view.h"
#include "z80/decode_rows.h"
#include "z80/decode_tables.h"

namespace quarnel {

enum class DecodeOutcome {
  Instruction,  // form is the instruction's
  Undefined,    // a prefix without a meaning here: it is listed alone, the next byte starts afresh
  CutOff,       // the range ends inside the instruction
};

struct Decoded {
  DecodeOutcome outcome = DecodeOutcome::Instruction;
  const Form* form = nullptr;  // for Instruction
};

// The form's instruction at offset when all its bytes lie in the range, else CutOff.
inline Decoded DecodedWhole(ByteView bytes, std::size_t offset, const Form& form) {
  if (!bytes.Contains(offset, form.length)) return Decoded{DecodeOutcome::CutOff, nullptr};
  return Decoded{DecodeOutcome::Instruction, &form};
}

// What DecodeInstruction answers for a prefix byte at offset.
Decoded DecodePrefixedInstruction(ByteView bytes, std::size_t offset, const Form& prefix);

// The instruction that begins at offset, which lies inside the range. Reads
// only bytes of the range. Every instruction of a listing passes here, and
// most have no prefix, so that case is decided inline.
inline Decoded DecodeInstruction(ByteView bytes, std::size_t offset) {
  const Form& form = UnprefixedForms()[static_cast<std::uint8_t>(bytes.At(offset))];
  if (form.kind != RowKind::Instruction) [[unlikely]] {
    return DecodePrefixedInstruction(bytes, offset, form);
  }
  return DecodedWhole(bytes, offset, form);
}

}  // namespace quarnel
