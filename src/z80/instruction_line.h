// The line of one instruction: its address, its code bytes from column 7,
// its mnemonic and operands (OperandText) from column 20, a comment from 40.
#pragma once

#include <cstddef>

#include "z80/decode_rows.h"
#include "z80/reassembler_state.h"

namespace quarnel {

inline constexpr char kUndefinedComment[] = ";Code i.V.m. Folgebyte nicht definiert";

// Lists the instruction at offset, whose bytes all lie in the range. An
// RST 18h sets textPending.
void ListDecodedInstruction(ReassemblerState& s, std::size_t offset, const Form& form);

// Lists the prefix byte at offset alone, with the undefined-code comment.
void ListUndefinedPrefix(ReassemblerState& s, std::size_t offset);

}  // namespace quarnel
