// How the bytes that no traced path reaches are cut into data lines: a
// run of at least four characters is a DEFM line, the rest DEFB lines of at
// most eight bytes. The cut is the same in every character mode: the
// characters are printable ASCII and the letters that the later AC1 ROM
// shows at 14h to 1Eh; how a mode shows them is the listing's business. A
// text whose last character has bit 7 set (the AC1's end mark) keeps that
// byte on its line, and such a text may be as short as three characters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_view.h"
#include "core/codes.h"

namespace quarnel {

inline constexpr std::size_t kShortestDataText = 4;
inline constexpr std::size_t kDataTextPerLine = 32;
inline constexpr std::size_t kDataBytesPerLine = 8;

// A byte that a character mode shows as a character in a DEFM: printable
// ASCII whose character, after the mode's conversion, is printable too, and
// a control byte that the mode shows as a letter. The others of a DEFM line
// are shown as numbers.
bool IsDataCharacter(std::uint8_t byte, UmlautMode umlauts);

// A byte that may stand in a DEFM line, in every mode.
bool IsTextByte(std::uint8_t byte);

struct DataLine {
  bool text;             // DEFM, else DEFB
  std::size_t count;     // bytes from the offset
  bool endMark = false;  // a DEFM whose last byte is a character with bit 7 set
};

// The next data line from offset, which ends at end at the latest.
DataLine NextDataLine(ByteView bytes, std::size_t offset, std::size_t end);

}  // namespace quarnel
