/*
 * Turns numbers and bytes into hex or decimal text and reads hex text back. Both hex paths take
 * their digits from one table through HexDigit; the address and byte formats then send each digit
 * through ConvertChar in the caller's umlaut mode, while FormatHex leaves its digits as they are.
 */
#include "core/number_format.h"

#include "core/char_convert.h"

namespace quarnel {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

char HexDigit(unsigned nibble) { return kHexDigits[nibble & 0xF]; }

char ConvertedHexDigit(unsigned nibble, UmlautMode umlauts) {
  return static_cast<char>(ConvertChar(static_cast<std::uint8_t>(HexDigit(nibble)), umlauts));
}

std::string FormatHex(std::uint32_t value, int digits) {
  // The text starts as all zeros and is filled from the right, so 2Fh in four digits gives "002F".
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = HexDigit(value);
    value >>= 4;
  }
  return text;
}

}  // namespace

void AppendAddress(std::string& text, std::uint32_t value, UmlautMode umlauts) {
  for (int shift = 12; shift >= 0; shift -= 4) text.push_back(ConvertedHexDigit(value >> shift, umlauts));
  text.push_back('h');
}

std::string FormatAddress(std::uint32_t value, UmlautMode umlauts) {
  std::string text;
  AppendAddress(text, value, umlauts);
  return text;
}

ByteText FormatByte(std::uint8_t byte, UmlautMode umlauts) {
  // Besides 20h to 7Fh, a byte keeps its own column character when IsControlShownAsLetter accepts
  // it in this umlaut mode.
  const bool printable = (byte >= 0x20 && byte <= 0x7F) || IsControlShownAsLetter(byte, umlauts);
  return ByteText{
      ConvertedHexDigit(byte >> 4, umlauts),
      ConvertedHexDigit(byte, umlauts),
      printable ? static_cast<char>(ConvertChar(byte, umlauts)) : '.',
  };
}

void AppendHexDigits(std::string& text, std::uint8_t byte, UmlautMode umlauts) {
  text.push_back(ConvertedHexDigit(byte >> 4, umlauts));
  text.push_back(ConvertedHexDigit(byte, umlauts));
}

std::string FormatHex4(std::uint32_t value) { return FormatHex(value & 0xFFFF, 4); }

std::string FormatHex8(std::uint32_t value) { return FormatHex(value, 8); }

std::string FormatDecimal(std::int32_t value) { return std::to_string(value); }

std::uint32_t ParseHex(std::string_view text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    const unsigned code = static_cast<unsigned char>(c);
    // "7" is 37h - 30h = 7; "A" is 41h - 57h + 20h = 10; "a" is 61h - 57h = 10.
    unsigned digit = code < 0x41 ? code - 0x30 : code - 0x57 + (code < 0x57 ? 0x20 : 0);
    value = (value << 4) | (digit & 0xF);
  }
  return value;
}

}  // namespace quarnel
