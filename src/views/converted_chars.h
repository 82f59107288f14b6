// ConvertChar of every byte value in one umlaut mode, so that the renderers
// convert each character of a 64 KB file by a lookup.
#pragma once

#include <array>
#include <cstdint>

#include "core/char_convert.h"

namespace quarnel {

class ConvertedChars {
 public:
  explicit ConvertedChars(UmlautMode umlauts) {
    for (unsigned b = 0; b < table_.size(); ++b) {
      table_[b] = static_cast<char>(ConvertChar(static_cast<std::uint8_t>(b), umlauts));
    }
  }
  char operator[](std::uint8_t byte) const { return table_[byte]; }

 private:
  std::array<char, 256> table_{};
};

}  // namespace quarnel
