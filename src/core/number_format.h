// Number formats of the listings. Hex digits are upper case. Formats that
// render data pass their digits through ConvertChar; the others do not.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/codes.h"

namespace quarnel {

// The low 16 bits as four converted hex digits, then an unconverted "h".
std::string FormatAddress(std::uint32_t value, UmlautMode umlauts);
void AppendAddress(std::string& text, std::uint32_t value, UmlautMode umlauts);

// A byte's two converted hex digits and its column character: the byte itself
// (converted) for 20h to 7Fh, else ".".
struct ByteText {
  char high;
  char low;
  char column;
};
ByteText FormatByte(std::uint8_t byte, UmlautMode umlauts);

// FormatByte of every byte value in one umlaut mode, so that a listing of a
// 64 KB file takes its digits by lookups.
class ByteTexts {
 public:
  explicit ByteTexts(UmlautMode umlauts) {
    for (unsigned b = 0; b < texts_.size(); ++b) texts_[b] = FormatByte(static_cast<std::uint8_t>(b), umlauts);
  }
  const ByteText& operator[](std::uint8_t byte) const { return texts_[byte]; }

 private:
  std::array<ByteText, 256> texts_{};
};
// Appends the two converted hex digits of a byte.
void AppendHexDigits(std::string& text, std::uint8_t byte, UmlautMode umlauts);

// Not converted.
std::string FormatHex4(std::uint32_t value);
std::string FormatHex8(std::uint32_t value);
// Signed decimal: "0", "-5", "60000".
std::string FormatDecimal(std::int32_t value);

// One hex digit per character, first character most significant; nothing is
// validated (an underscore gives 8). Callers pass at most four characters.
std::uint32_t ParseHex(std::string_view text);

}  // namespace quarnel
