/*
 * Converts between UTF-16 bytes of either byte order and UTF-8, without ever reporting an error.
 * Input that is not well formed is carried over by fixed rules instead: an unpaired surrogate
 * passes as its own code, and a stray UTF-8 byte becomes the character of the same number. No byte
 * order mark is added or removed, so the caller must know the order.
 */
#include "shell/utf16_text.h"

#include <cstdint>

namespace quarnel {
namespace {

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

void AppendUnit(std::string& out, std::uint32_t unit, bool littleEndian) {
  const char low = static_cast<char>(unit & 0xFF);
  const char high = static_cast<char>(unit >> 8);
  out.push_back(littleEndian ? low : high);
  out.push_back(littleEndian ? high : low);
}

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

struct Decoded {
  std::uint32_t code;
  std::size_t length;
};

// One UTF-8 sequence at the start of text; a byte that starts none stands for itself.
Decoded DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 1;
  // C0 and C1 could only start overlong forms, and F5 upwards would go past 10FFFF, so these count
  // as single bytes.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // A sequence cut off by the end of the text also falls back to its lead byte alone. The text
  // must not be empty, since byte 0 has been read by now.
  if (length == 1 || text.size() < length) return {lead, 1};
  // Keeps the payload bits of the lead byte: the mask is 1F for two bytes, 0F for three and 07 for
  // four.
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {lead, 1};
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // The smallest code each length may hold, indexed by length. E0 80 80 yields 0, below 800h, so
  // it is refused and only E0 is consumed.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF) return {lead, 1};
  return {code, length};
}

}  // namespace

std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<std::uint8_t>(bytes[i]);
    const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
    return littleEndian ? std::uint32_t{first} | (std::uint32_t{second} << 8)
                        : (std::uint32_t{first} << 8) | std::uint32_t{second};
  };
  // An odd byte at the end makes no unit and is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t unit = unitAt(i);
    if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
      // D83D DE00 gives 10000h + (3Dh << 10) + 200h = 1F600h. The extra step of 2 skips the low
      // surrogate.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
      i += 2;
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string Utf8ToUtf16(std::string_view text, bool littleEndian) {
  std::string out;
  // Two bytes for each input byte are always enough: one to three bytes make one unit, and four
  // make two.
  out.reserve(text.size() * 2);
  while (!text.empty()) {
    const Decoded decoded = DecodeUtf8(text);
    if (decoded.code >= 0x10000) {
      // The way back: 1F600h less 10000h is F600h, whose upper bits 3Dh give D83D and whose lower
      // ten bits 200h give DE00.
      AppendUnit(out, 0xD800 + ((decoded.code - 0x10000) >> 10), littleEndian);
      AppendUnit(out, 0xDC00 + ((decoded.code - 0x10000) & 0x3FF), littleEndian);
    } else {
      AppendUnit(out, decoded.code, littleEndian);
    }
    // The length is at least 1, so the loop always moves on and ends.
    text.remove_prefix(decoded.length);
  }
  return out;
}

}  // namespace quarnel
