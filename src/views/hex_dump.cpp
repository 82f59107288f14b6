#include "views/hex_dump.h"

#include <cstring>
#include <string>

#include "core/char_convert.h"
#include "core/number_format.h"
#include "views/crc16.h"

namespace quarnel {
namespace {

constexpr std::size_t kBytesPerLine = 16;
constexpr std::size_t kRightColumn = 56;  // where "| " or the checksum starts

// Builds one dump line of up to sixteen bytes into `line`; returns its length.
// Every field has a fixed column, so each is written in place.
std::size_t BuildDumpLine(char* line, ByteView bytes, std::uint32_t address, bool checksumColumn,
                          const ByteTexts& texts) {
  std::memset(line, ' ', kRightColumn);
  // The address digits are the hex digits of its two bytes, converted like them.
  const ByteText& high = texts[static_cast<std::uint8_t>(address >> 8)];
  const ByteText& low = texts[static_cast<std::uint8_t>(address)];
  line[0] = high.high;
  line[1] = high.low;
  line[2] = low.high;
  line[3] = low.low;
  line[4] = 'h';
  line[5] = ':';
  const std::size_t count = bytes.Size() < kBytesPerLine ? bytes.Size() : kBytesPerLine;
  const std::uint8_t* data = bytes.Data();
  std::uint8_t checksum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const ByteText& text = texts[data[i]];
    const std::size_t column = 7 + 3 * i + (i >= 8 ? 1 : 0);  // one more blank between the groups
    line[column] = text.high;
    line[column + 1] = text.low;
    checksum ^= data[i];
  }
  std::size_t n = kRightColumn;
  if (checksumColumn) {
    std::memcpy(line + n, "       * ", 9);
    n += 9;
    line[n++] = texts[checksum].high;
    line[n++] = texts[checksum].low;
    line[n++] = ' ';
    line[n++] = '*';
  } else {
    line[n++] = '|';
    line[n++] = ' ';
    for (std::size_t i = 0; i < count; ++i) line[n++] = texts[data[i]].column;
  }
  return n;
}

}  // namespace

void RenderHexDump(ViewState& state, ViewHost& host) {
  host.SetStatusText(StatusField::ColumnHeader, kHexColumnHeader);
  Listing& out = state.Lines;
  out.Clear();
  const ByteView all = state.File.All();
  const UmlautMode umlauts = UmlautsInForce(state);
  const ByteTexts texts(umlauts);
  const bool checksumColumn = ChecksumColumnOn(state);
  out.Reserve(all.Size() / kBytesPerLine + 3, 74);
  char line[96];
  std::uint32_t address = state.DisplayAddress;
  for (std::size_t offset = 0; offset < all.Size(); offset += kBytesPerLine) {
    ByteView chunk = all.From(offset);
    if (chunk.Size() > kBytesPerLine) chunk = ByteView(chunk.Data(), kBytesPerLine);
    out.AppendLine(std::string_view(line, BuildDumpLine(line, chunk, address, checksumColumn, texts)));
    address += kBytesPerLine;
  }
  std::string crcLine = kCrcLinePrefix;
  crcLine.append(FormatHex4(Crc16Sdlc(all.Data(), all.Size())));
  host.SetStatusText(StatusField::CrcLine, crcLine);
  out.AppendLine(" ");
  out.AppendLine(crcLine);
  out.SelectFirstLine();
}

}  // namespace quarnel
