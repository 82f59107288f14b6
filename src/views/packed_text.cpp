#include "views/packed_text.h"

#include "core/line_buffer.h"

namespace quarnel {
namespace {

constexpr int kScreenWidth = 64;
constexpr std::uint8_t kEndOfText = 0x00;
constexpr std::uint8_t kEndOfLine = 0x0D;
constexpr std::uint8_t kFirstRun = 0x80;
constexpr std::uint8_t kFirstMinusRun = 0xC0;

// The line under construction and the room left on the screen line.
struct ScreenLine {
  Listing& out;
  LineBuffer text;
  int room = kScreenWidth;

  void Finish() {
    out.AppendLine(text.View());
    text.Clear();
    room = kScreenWidth;
  }
  // A line full to the screen's width is finished at once, even within a run.
  void Store(char c) {
    text.Append(c);
    if (--room == 0) Finish();
  }
};

}  // namespace

void RenderPackedText(ViewState& state) {
  const ByteView text = state.File.Data().From(state.PackedTextOffset);
  const std::int32_t umlauts = state.Prefs.Umlauts;
  ScreenLine line{state.Lines, {}, kScreenWidth};
  for (std::size_t p = 0; p < text.Size() && text.Data()[p] != kEndOfText; ++p) {
    const std::uint8_t byte = text.Data()[p];
    if (byte == kEndOfLine) {
      line.Finish();
    } else if (byte < kFirstRun) {
      line.Store(static_cast<char>(ConvertChar(byte, umlauts)));
    } else {
      const char c = byte < kFirstMinusRun ? ' ' : '-';
      for (int n = (byte & 0x3F) + 1; n > 0; --n) line.Store(c);
    }
  }
  line.Finish();
  state.Lines.SelectFirstLine();
}

}  // namespace quarnel
