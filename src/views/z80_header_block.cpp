/*
 * Formats the header's bytes as assembler comment lines: address words in hex, the creator through
 * CreatorField, type and name one character at a time through AppendShownChar. Nothing is kept
 * between calls, and the order of the AppendLine calls is the order of the block.
 */
#include "views/z80_header_block.h"

#include "core/char_convert.h"
#include "core/constant_texts.h"
#include "core/number_format.h"
#include "core/z80_header.h"

namespace quarnel {
namespace {

using z80_header::kCreator;
using z80_header::kCreatorLength;

// Every printable character: creators such as "AC1   " pad their name with blanks.
bool IsCreatorCharacter(int byte) { return byte >= 0x20 && byte <= 0x7E; }

std::string WordLine(const char* label, ByteView header, std::size_t offset) {
  return label + FormatHex4(Z80HeaderWord(header, offset));
}

}  // namespace

// One byte outside the range discards the text collected so far: 41h 43h 31h 00h gives the hex
// form, not "AC1". That form shows the field's first four bytes; the last two can cause it but do
// not appear in it.
std::string CreatorField(ByteView header) {
  std::string text;
  for (std::size_t i = kCreator; i < kCreator + kCreatorLength; ++i) {
    const int byte = header.At(i);
    if (!IsCreatorCharacter(byte)) {
      return FormatHex4(Z80HeaderWord(header, kCreator)) + "/" + FormatHex4(Z80HeaderWord(header, kCreator + 2)) +
             " = CRC ?";
    }
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

void AppendZ80HeaderBlock(ByteView header, Listing& out) {
  out.AppendLine(";z80-Headerdaten:");
  out.AppendLine(WordLine(";AADR = ", header, z80_header::kLoad));
  out.AppendLine(WordLine(";EADR = ", header, z80_header::kEnd));
  out.AppendLine(WordLine(";SADR = ", header, z80_header::kStart));
  out.AppendLine(";CREA = " + CreatorField(header));
  // Type and name as the file holds them, but never a byte that would end the line.
  std::string line = ";PTYP = ";
  // A type of zero or below leaves the value empty; its line is still appended.
  if (const int type = header.At(z80_header::kType); type > 0)
    AppendShownChar(line, static_cast<std::uint8_t>(type), UmlautMode::OemUmlauts);
  out.AppendLine(line);
  line = ";NAME = ";
  for (const char c : Z80HeaderName(header))
    AppendShownChar(line, static_cast<std::uint8_t>(c), UmlautMode::OemUmlauts);
  out.AppendLine(line);
  out.AppendLine(SeparatorLine());
}

}  // namespace quarnel
