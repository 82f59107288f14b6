#include "views/edas_source.h"

#include "views/converted_chars.h"
#include "views/listing_error.h"

namespace quarnel {
namespace {

constexpr std::size_t kFirstRecord = 5;
constexpr std::uint8_t kEndOfRecord = 0x00;
constexpr std::uint8_t kLastBlankRun = 0x1F;
constexpr std::uint8_t kEndOfSource = 0xFF;

void AppendDigit(unsigned nibble, UmlautMode umlauts, LineBuffer& line) {
  line.AppendChar(static_cast<std::uint8_t>(0x30 + (nibble & 0xF)), umlauts);
}

enum class RecordEnd { Finished, EndOfSource, TooLong };

// Expands the text of the record from p up to its end byte; p is left on the
// byte that ended it. The end of the data ends the source as an FFh does.
RecordEnd ExpandRecordText(ByteView data, std::size_t& p, const ConvertedChars& converted, LineBuffer& line) {
  for (; p < data.Size(); ++p) {
    const std::uint8_t byte = data.Data()[p];
    if (byte == kEndOfSource) return RecordEnd::EndOfSource;
    if (byte == kEndOfRecord) return RecordEnd::Finished;
    const bool fits = byte <= kLastBlankRun ? line.AppendRepeated(' ', byte) : line.Append(converted[byte]);
    if (!fits) return RecordEnd::TooLong;
  }
  return RecordEnd::EndOfSource;
}

}  // namespace

void FormatEdasLineNumber(std::uint8_t low, std::uint8_t high, UmlautMode umlauts, LineBuffer& line) {
  AppendDigit(high >> 4, umlauts, line);
  AppendDigit(high, umlauts, line);
  AppendDigit(low >> 4, umlauts, line);
  AppendDigit(low, umlauts, line);
  line.Append(' ');
}

bool RenderEdasSource(ViewState& state, ViewHost& host) {
  host.SetStatusText(StatusField::ColumnHeader, kEdasColumnHeader);
  const ByteView data = state.File.Data();
  const UmlautMode umlauts = UmlautsInForce(state);
  const ConvertedChars converted(umlauts);
  const std::int64_t textEnd = state.EdasTextEnd;
  LineBuffer line;
  std::size_t p = kFirstRecord;
  // A record needs its two number bytes; data that ends sooner has no more records.
  while (data.Contains(p, 2)) {
    line.Clear();
    FormatEdasLineNumber(data.Data()[p], data.Data()[p + 1], umlauts, line);
    p += 2;
    const RecordEnd end = ExpandRecordText(data, p, converted, line);
    if (end == RecordEnd::TooLong) {
      ReportListingError(host);
      return false;
    }
    if (end == RecordEnd::EndOfSource) break;
    state.Lines.AppendLine(line.View());
    ++p;
    if (static_cast<std::int64_t>(p) >= textEnd) break;
  }
  state.Lines.SelectFirstLine();
  return true;
}

}  // namespace quarnel
