// The column layout shared by every line of the reassembly: the address at 0,
// code bytes from 7, the mnemonic or DEFB/DEFM/DEFW at 20, comments at 40.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/line_buffer.h"
#include "z80/reassembler_state.h"

namespace quarnel {

inline constexpr std::size_t kMnemonicColumn = 20;
inline constexpr std::size_t kCommentColumn = 40;

// The comment of bytes listed as DEFB because the range ends inside what they begin.
inline constexpr char kCutOffComment[] = ";unvollst\344ndig (Dateiende)";

// Empties the line and begins it with the address: four converted hex digits and "h".
void BeginLine(ReassemblerState& s, std::uint16_t address);
// Two converted hex digits. Inline: label lines and cross-references are
// made of little else.
inline void AppendHexByte(ReassemblerState& s, std::uint8_t byte) {
  const ByteText& text = s.hex[byte];
  s.line.Append(text.high);
  s.line.Append(text.low);
}
// Two blanks, then the bytes at offset as hex, one blank between them.
void AppendCodeBytes(ReassemblerState& s, std::size_t offset, std::size_t count);
// Blanks up to the column (none when the line is that long already).
void PadLine(LineBuffer& line, std::size_t column);
// Blanks up to the column, then the tail.
void PadLine(LineBuffer& line, std::size_t column, std::string_view tail);

// Appends the line to the Listing.
void EmitLine(ReassemblerState& s);
void EmitSeparator(ReassemblerState& s);

// Lists every byte from offset to the end of the range as DEFB lines of up to
// four bytes with kCutOffComment; returns how many bytes that was (0 at the end).
std::size_t ListRestAsCutOff(ReassemblerState& s, std::size_t offset);

}  // namespace quarnel
