// Chooses the Form of one instruction by its prefix and operation bytes.
#pragma once

#include <cstddef>

#include "core/byte_view.h"
#include "z80/decode_rows.h"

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

// The instruction that begins at offset, which lies inside the range. Reads
// only bytes of the range.
Decoded DecodeInstruction(ByteView bytes, std::size_t offset);

}  // namespace quarnel
