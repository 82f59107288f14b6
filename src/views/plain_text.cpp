/*
 * Cuts the data into lines in one pass: both loops advance the same position, the inner one
 * filling a reused buffer, the outer one passing each finished line to the Listing.
 */
#include "views/plain_text.h"

#include "core/line_buffer.h"
#include "views/converted_chars.h"
#include "views/listing_error.h"

namespace quarnel {
namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;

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
      if (bytes[p] == kCarriageReturn) {
        // A CR as the last byte leaves p one beyond the size, so the loops must test with < and
        // not for equality.
        p += 2;  // the CR and the LF taken to follow it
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
