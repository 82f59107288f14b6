/*
 * Reads the header's words and name through accessors that notice the data's end, so a header cut
 * short gives 0 or a shorter name.
 */
#include "core/z80_header.h"

namespace quarnel {

std::uint16_t Z80HeaderWord(ByteView header, std::size_t offset) {
  const std::int32_t word = header.WordAt(offset);
  return word == ByteView::kPastEnd ? 0 : static_cast<std::uint16_t>(word);
}

std::string Z80HeaderName(ByteView header) {
  std::string name;
  for (std::size_t i = z80_header::kName; i < z80_header::kName + z80_header::kNameLength && header.At(i) > 0; ++i) {
    name.push_back(static_cast<char>(header.At(i)));
  }
  return name;
}

}  // namespace quarnel
