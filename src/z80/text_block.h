// The text that follows RST 18h: the AC1 prints the bytes after the call up to
// and including the first one with bit 7 set, and runs on behind it. The text
// is listed as data: printable runs as DEFM lines, control bytes as DEFB lines
// naming the screen function, the cursor-position sequence with row and column.
#pragma once

#include <cstddef>
#include <cstdint>

#include "z80/reassembler_state.h"

namespace quarnel {

// How the bytes in the TextArea end.
enum class TextEnd {
  Bit7,      // with the byte that carries bit 7, the text's own end
  RangeEnd,  // with the last byte of the range, which carries no bit 7
  AreaFull,  // with the TextArea full; the text goes on in the next block
};

// Lists the first count bytes of the TextArea, the first of them at address.
void ListTextBlock(ReassemblerState& s, std::size_t count, std::uint16_t address, TextEnd end);

// When a text is pending, lists it from s.position and returns how many bytes
// it took (through the byte with bit 7); 0 when no text is pending. A text
// longer than the TextArea is listed block by block.
std::size_t ListPendingText(ReassemblerState& s);

}  // namespace quarnel
