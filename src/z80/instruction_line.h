// The line of one instruction: its address, its code bytes from column 7,
// its mnemonic and operands (OperandText) from column 20, a comment from 40.
// Instruction lines are most of every listing: they are written in place into
// the Listing's room for a line, and an instruction that is its mnemonic alone
// (most are) is written inline where the reassembly calls for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/number_format.h"
#include "z80/decode_rows.h"
#include "z80/line_layout.h"
#include "z80/reassembler_state.h"

namespace quarnel {

inline constexpr char kUndefinedComment[] = ";Code i.V.m. Folgebyte nicht definiert";

namespace instruction_line_detail {

// The first 20 columns before the digits go in: the "h" of the address and blanks.
inline constexpr char kBlankCodeField[] = "    h               ";
static_assert(sizeof(kBlankCodeField) - 1 == kMnemonicColumn);

// Code byte i stands at column 7 + 3i; the longest instruction's end before the mnemonic.
constexpr std::size_t CodeColumn(std::size_t i) { return 7 + 3 * i; }
static_assert(CodeColumn(kLongestInstruction - 1) + 2 < kMnemonicColumn);

// A byte's two digits, copied from its ByteText as one piece.
static_assert(offsetof(ByteText, high) == 0 && offsetof(ByteText, low) == 1);
inline void PutHex(char* at, const ByteTexts& hex, std::uint8_t byte) { std::memcpy(at, &hex[byte], 2); }

// Columns 0 to 19 of the line: the address, two blanks, the code bytes (all
// in the range, as the decoder has made sure) and blanks.
inline void WriteCodeField(char* line, const ReassemblerState& s, std::size_t offset, std::size_t codeBytes) {
  std::memcpy(line, kBlankCodeField, kMnemonicColumn);
  const std::uint16_t address = s.AddressAt(offset);
  PutHex(line, s.hex, static_cast<std::uint8_t>(address >> 8));
  PutHex(line + 2, s.hex, static_cast<std::uint8_t>(address));
  const std::uint8_t* code = s.bytes.Data() + offset;
  switch (codeBytes) {
    case 4: PutHex(line + CodeColumn(3), s.hex, code[3]); [[fallthrough]];
    case 3: PutHex(line + CodeColumn(2), s.hex, code[2]); [[fallthrough]];
    case 2: PutHex(line + CodeColumn(1), s.hex, code[1]); [[fallthrough]];
    default: PutHex(line + CodeColumn(0), s.hex, code[0]);
  }
}

// Goes on with the line of the instruction at offset, written from `line` up
// to `at`, the end of its first literal: the operands, the literals after
// them and the comment; then ends the line.
void FinishInstructionLine(ReassemblerState& s, std::size_t offset, const Form& form, char* line, char* at);

}  // namespace instruction_line_detail

// Lists the instruction at offset, whose bytes all lie in the range. An
// RST 18h sets textPending.
inline void ListDecodedInstruction(ReassemblerState& s, std::size_t offset, const Form& form) {
  char* const line = s.out.LineRoom(kInstructionLineCapacity);
  instruction_line_detail::WriteCodeField(line, s, offset, form.length);
  // A literal is copied as its whole slot; the line has room for that.
  const Literal& mnemonic = form.literals[0];
  std::memcpy(line + kMnemonicColumn, mnemonic.text.data(), kLiteralCapacity);
  char* const at = line + kMnemonicColumn + mnemonic.size;
  if (form.operandCount != 0 || form.comment != CommentMark::None) {
    instruction_line_detail::FinishInstructionLine(s, offset, form, line, at);
    return;
  }
  s.out.EndLine(static_cast<std::size_t>(at - line));
}

// Lists the prefix byte at offset alone, with the undefined-code comment.
void ListUndefinedPrefix(ReassemblerState& s, std::size_t offset);

}  // namespace quarnel
