// The AC1 character conversion. The AC1 keeps its national letters where ASCII
// has brackets and braces, and its screen font draws the zero slashed; in the
// AC1 umlaut mode these bytes are shown as the Windows-1252 letters and Ø.
#pragma once

#include <cstdint>
#include <string>

#include "core/codes.h"

namespace quarnel {

// The converted byte; only umlauts == Ac1Umlauts converts. No output of the
// table is an input of it, so converting twice changes nothing.
constexpr std::uint8_t ConvertChar(std::uint8_t byte, std::int32_t umlauts) {
  if (umlauts != 1) return byte;
  switch (byte) {
    case 0x5B: return 0xC4;  // [ -> Ä
    case 0x5C: return 0xD6;  // \ -> Ö
    case 0x5D: return 0xDC;  // ] -> Ü
    case 0x7B: return 0xE4;  // { -> ä
    case 0x7C: return 0xF6;  // | -> ö
    case 0x7D: return 0xFC;  // } -> ü
    case 0x7E: return 0xDF;  // ~ -> ß
    case 0x30: return 0xD8;  // 0 -> Ø
    default: return byte;
  }
}

// Applies ConvertChar to every byte of the text, in place.
void ConvertText(std::string& text, std::int32_t umlauts);

// Appends ConvertChar(byte).
inline void AppendChar(std::string& text, std::uint8_t byte, std::int32_t umlauts) {
  text.push_back(static_cast<char>(ConvertChar(byte, umlauts)));
}

}  // namespace quarnel
