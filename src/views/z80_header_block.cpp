#include "views/z80_header_block.h"

#include "core/char_convert.h"
#include "core/constant_texts.h"
#include "core/number_format.h"

namespace quarnel {
namespace {

// Field offsets of the header.
constexpr std::size_t kAadr = 0;
constexpr std::size_t kEadr = 2;
constexpr std::size_t kSadr = 4;
constexpr std::size_t kCrea = 6;
constexpr std::size_t kCreaLength = 6;
constexpr std::size_t kPtyp = 12;
constexpr std::size_t kName = 16;
constexpr std::size_t kNameLength = 16;

// A header field word; a word cut off by the file's end counts as 0.
std::uint32_t HeaderWord(ByteView header, std::size_t offset) {
  const std::int32_t word = header.WordAt(offset);
  return word == ByteView::kPastEnd ? 0 : static_cast<std::uint32_t>(word);
}

// Every printable character: creators such as "AC1   " pad their name with blanks.
bool IsCreatorCharacter(int byte) { return byte >= 0x20 && byte <= 0x7E; }

std::string WordLine(const char* label, ByteView header, std::size_t offset) {
  return label + FormatHex4(HeaderWord(header, offset));
}

}  // namespace

std::string CreatorField(ByteView header) {
  std::string text;
  for (std::size_t i = kCrea; i < kCrea + kCreaLength; ++i) {
    const int byte = header.At(i);
    if (!IsCreatorCharacter(byte)) {
      return FormatHex4(HeaderWord(header, kCrea)) + "/" + FormatHex4(HeaderWord(header, kCrea + 2)) + " = CRC ?";
    }
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

void AppendZ80HeaderBlock(ByteView header, Listing& out) {
  out.AppendLine(";z80-Headerdaten:");
  out.AppendLine(WordLine(";AADR = ", header, kAadr));
  out.AppendLine(WordLine(";EADR = ", header, kEadr));
  out.AppendLine(WordLine(";SADR = ", header, kSadr));
  out.AppendLine(";CREA = " + CreatorField(header));
  // Type and name as the file holds them, but never a byte that would end the line.
  std::string line = ";PTYP = ";
  if (const int type = header.At(kPtyp); type > 0)
    AppendShownChar(line, static_cast<std::uint8_t>(type), UmlautMode::OemUmlauts);
  out.AppendLine(line);
  line = ";NAME = ";
  for (std::size_t i = kName; i < kName + kNameLength && header.At(i) > 0; ++i) {
    AppendShownChar(line, static_cast<std::uint8_t>(header.At(i)), UmlautMode::OemUmlauts);
  }
  out.AppendLine(line);
  out.AppendLine(SeparatorLine());
}

}  // namespace quarnel
