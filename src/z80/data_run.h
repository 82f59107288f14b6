// How the bytes that no traced path reaches are cut into data lines: a
// printable run of at least four characters is a DEFM line, the rest DEFB
// lines of at most eight bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_view.h"
#include "core/codes.h"

namespace quarnel {

inline constexpr std::size_t kShortestDataText = 4;
inline constexpr std::size_t kDataTextPerLine = 32;
inline constexpr std::size_t kDataBytesPerLine = 8;

// A byte of the file that stands in a DEFM: printable ASCII whose character,
// after the character mode's conversion, is printable too, and a control byte
// that the mode shows as a letter.
bool IsDataCharacter(std::uint8_t byte, UmlautMode umlauts);

struct DataLine {
  bool text;          // DEFM, else DEFB
  std::size_t count;  // bytes from the offset
};

// The next data line from offset, which ends at end at the latest.
DataLine NextDataLine(ByteView bytes, std::size_t offset, std::size_t end, UmlautMode umlauts);

}  // namespace quarnel
