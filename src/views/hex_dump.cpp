#include "views/hex_dump.h"

#include <string>

#include "core/char_convert.h"
#include "core/number_format.h"
#include "views/crc16.h"

namespace quarnel {
namespace {

constexpr std::size_t kBytesPerLine = 16;
constexpr std::size_t kRightColumn = 56;  // where "| " or the checksum starts

// One dump line of up to sixteen bytes.
void AppendDumpLine(std::string& line, ByteView bytes, std::uint32_t address, bool checksumColumn,
                    std::int32_t umlauts) {
  line.clear();
  AppendAddress(line, address, umlauts);
  line.append(": ");
  char column[kBytesPerLine];
  std::size_t columnLength = 0;
  std::uint8_t checksum = 0;
  for (std::size_t i = 0; i < kBytesPerLine; ++i) {
    if (i == 8) line.push_back(' ');
    if (i < bytes.Size()) {
      const auto byte = static_cast<std::uint8_t>(bytes.At(i));
      const ByteText text = FormatByte(byte, umlauts);
      checksum ^= byte;
      line.push_back(text.high);
      line.push_back(text.low);
      line.push_back(' ');
      column[columnLength++] = text.column;
    } else {
      line.append("   ");
    }
  }
  // Every line, short or full, has its right column in column 56.
  if (line.size() < kRightColumn) line.append(kRightColumn - line.size(), ' ');
  if (checksumColumn) {
    line.append("       * ");
    std::string digits = FormatHex4(checksum).substr(2);
    ConvertText(digits, umlauts);
    line.append(digits).append(" *");
  } else {
    line.append("| ").append(column, columnLength);
  }
}

}  // namespace

void RenderHexDump(ViewState& state, ViewHost& host) {
  host.SetStatusText(StatusField::ColumnHeader, kHexColumnHeader);
  Listing& out = state.Lines;
  out.Clear();
  const ByteView all = state.File.All();
  const std::int32_t umlauts = state.Prefs.Umlauts;
  const bool checksumColumn = state.HexRightColumn != 0;
  out.Reserve(all.Size() / kBytesPerLine + 3, 80);
  std::string line;
  line.reserve(96);
  std::uint32_t address = state.DisplayAddress;
  for (std::size_t offset = 0; offset < all.Size(); offset += kBytesPerLine) {
    ByteView chunk = all.From(offset);
    if (chunk.Size() > kBytesPerLine) chunk = ByteView(chunk.Data(), kBytesPerLine);
    AppendDumpLine(line, chunk, address, checksumColumn, umlauts);
    out.AppendLine(line);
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
