// Decodes one instruction from the tables of its prefix into OperandText.
#pragma once

#include <cstddef>

#include "z80/reassembler_state.h"

namespace quarnel {

enum class DecodeOutcome {
  Instruction,  // OperandText holds the instruction
  Undefined,    // the prefix alone, with its comment in OperandText; the next byte starts afresh
  CutOff,       // the range ends inside the instruction; nothing was decoded
};

struct Decoded {
  DecodeOutcome outcome = DecodeOutcome::Instruction;
  std::size_t length = 0;  // bytes shown and taken; for CutOff the bytes left in the range
};

inline constexpr char kUndefinedComment[] = ";Code i.V.m. Folgebyte nicht definiert";

// Decodes the instruction at offset (inside the range). An RST 18h sets textPending.
Decoded DecodeInstruction(ReassemblerState& s, std::size_t offset);

}  // namespace quarnel
