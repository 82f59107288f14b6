#include "views/plain_text.h"

#include "core/line_buffer.h"
#include "views/converted_chars.h"
#include "views/listing_error.h"

namespace quarnel {
namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;

// The position behind the line end at p, or p itself when there is none there.
// CR LF, a lone CR and a lone LF each end one line: PCs of every kind wrote
// texts of the AC1, and a byte behind a CR is a character unless it is the LF.
std::size_t PastLineEnd(ByteView data, std::size_t p) {
  const std::uint8_t byte = data.Data()[p];
  if (byte == kLineFeed) return p + 1;
  if (byte != kCarriageReturn) return p;
  return data.At(p + 1) == kLineFeed ? p + 2 : p + 1;
}

}  // namespace

bool RenderPlainText(ViewState& state, ViewHost& host) {
  const ByteView data = state.File.Data();
  const std::uint8_t* bytes = data.Data();
  const ConvertedChars converted(UmlautsInForce(state));
  LineBuffer line;
  std::size_t p = 0;
  while (p < data.Size()) {
    line.Clear();
    while (p < data.Size()) {
      if (const std::size_t next = PastLineEnd(data, p); next != p) {
        p = next;
        break;
      }
      if (!line.Append(converted[bytes[p]])) {
        ReportListingError(host);
        return false;
      }
      ++p;
    }
    state.Lines.AppendLine(line.View());
  }
  state.Lines.SelectFirstLine();
  return true;
}

}  // namespace quarnel
