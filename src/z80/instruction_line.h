// The line of one instruction: its address, its code bytes from column 7,
// its mnemonic and operands (OperandText) from column 20, a comment from 40.
// Instruction lines are most of every listing: they are written in place into
// the Listing's room for a line, and an instruction that is its mnemonic alone
// (most are) is written inline where the reassembly calls for it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "z80/decode_rows.h"
#include "z80/line_layout.h"
#include "z80/line_writer.h"
#include "z80/reassembler_state.h"

namespace quarnel {

inline constexpr char kUndefinedComment[] = ";Code i.V.m. Folgebyte nicht definiert";

static_assert(kLongestInstruction <= kCodeFieldBytes);

namespace instruction_line_detail {

// Goes on with the line of the instruction at offset, written from `line` up
// to `at`, the end of its first literal: the operands, the literals after
// them and the comment; then ends the line.
void FinishInstructionLine(ReassemblerState& s, std::size_t offset, const Form& form, char* line, char* at);

}  // namespace instruction_line_detail

// Lists the instruction at offset, whose bytes all lie in the range. An
// RST 18h sets textPending.
inline void ListDecodedInstruction(ReassemblerState& s, std::size_t offset, const Form& form) {
  LineWriter line(s, kInstructionLineCapacity);
  line.CodeField(offset, form.length);
  line.Slot(form.literals[0].text, form.literals[0].size);
  if (form.operandCount != 0 || form.comment != CommentMark::None) {
    instruction_line_detail::FinishInstructionLine(s, offset, form, line.Begin(), line.At());
    return;
  }
  line.Emit();
}

// Lists the prefix byte at offset alone, with the undefined-code comment.
void ListUndefinedPrefix(ReassemblerState& s, std::size_t offset);

}  // namespace quarnel
