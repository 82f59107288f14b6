/*
 * Converts a text byte for byte, so its length stays the same.
 */
#include "core/char_convert.h"

namespace quarnel {

void ConvertText(std::string& text, UmlautMode umlauts) {
  for (char& c : text) c = static_cast<char>(ConvertChar(static_cast<std::uint8_t>(c), umlauts));
}

}  // namespace quarnel
