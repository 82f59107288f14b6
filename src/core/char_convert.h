// The AC1 character conversion. The AC1 keeps its national letters where ASCII
// has brackets and braces, and its screen font draws the zero slashed; in the
// AC1 umlaut mode these bytes are shown as the Windows-1252 letters and Ø.
// The character ROM of later AC1 systems keeps the brackets and braces and
// puts the letters into the control range instead (Ac1Umlauts17h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/codes.h"

namespace quarnel {

// The second ROM's glyphs; its 1Fh is an omega, which Windows-1252 lacks, so it stays.
constexpr std::uint8_t ConvertControlRangeChar(std::uint8_t byte) {
  switch (byte) {
    case 0x14: return 0xB2;  // ²
    case 0x15: return 0xB3;  // ³
    case 0x16: return 0xA7;  // §
    case 0x17: return 0xC4;  // Ä
    case 0x18: return 0xD6;  // Ö
    case 0x19: return 0xDC;  // Ü
    case 0x1A: return 0xE4;  // ä
    case 0x1B: return 0xF6;  // ö
    case 0x1C: return 0xFC;  // ü
    case 0x1D: return 0xDF;  // ß
    case 0x1E: return 0xB5;  // µ
    case 0x30: return 0xD8;  // 0 -> Ø
    default: return byte;
  }
}

// The converted byte; only Ac1Umlauts and Ac1Umlauts17h convert. No output of
// either table is an input of it, so converting twice changes nothing.
constexpr std::uint8_t ConvertChar(std::uint8_t byte, UmlautMode umlauts) {
  if (umlauts == UmlautMode::Ac1Umlauts17h) return ConvertControlRangeChar(byte);
  if (umlauts != UmlautMode::Ac1Umlauts) return byte;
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

// True for a control byte that the mode shows as a letter: the hex dump's
// column and the reassembler's text blocks show it as a character.
constexpr bool IsControlShownAsLetter(std::uint8_t byte, UmlautMode umlauts) {
  return byte < 0x20 && ConvertChar(byte, umlauts) != byte;
}

// LF and CR end the line they stand in wherever a listing is read line by
// line: a saved listing, the printout of quarnel-listing, a source that an
// assembler reads. Where a file's byte of either value would stand in a line,
// the line shows its hex value in angle brackets instead ("<0Ah>", "<0Dh>"),
// in plain digits, as a comment shows them. No conversion makes either byte.
constexpr bool EndsALine(std::uint8_t byte) { return byte == 0x0A || byte == 0x0D; }
inline constexpr std::size_t kLineEndFormLength = 5;
constexpr std::string_view LineEndForm(std::uint8_t byte) { return byte == 0x0A ? "<0Ah>" : "<0Dh>"; }
static_assert(LineEndForm(0x0A).size() == kLineEndFormLength && LineEndForm(0x0D).size() == kLineEndFormLength);

// Applies ConvertChar to every byte of the text, in place.
void ConvertText(std::string& text, UmlautMode umlauts);

// Appends ConvertChar(byte).
inline void AppendChar(std::string& text, std::uint8_t byte, UmlautMode umlauts) {
  text.push_back(static_cast<char>(ConvertChar(byte, umlauts)));
}

// Appends the byte as a line shows a file's byte: ConvertChar(byte), or the form of a byte that ends a line.
inline void AppendShownChar(std::string& text, std::uint8_t byte, UmlautMode umlauts) {
  if (EndsALine(byte)) {
    text.append(LineEndForm(byte));
  } else {
    AppendChar(text, byte, umlauts);
  }
}

}  // namespace quarnel
