#include "views/packed_text.h"

#include "core/line_buffer.h"
#include "views/converted_chars.h"

namespace quarnel {
namespace {

constexpr int kScreenWidth = 64;
constexpr std::uint8_t kEndOfText = 0x00;
constexpr std::uint8_t kEndOfLine = 0x0D;
constexpr std::uint8_t kFirstRun = 0x80;
constexpr std::uint8_t kFirstMinusRun = 0xC0;

bool IsSingleCharacter(std::uint8_t byte) { return byte != kEndOfText && byte != kEndOfLine && byte < kFirstRun; }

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
  void Store(std::string_view characters, int places) {
    text.Append(characters);
    room -= places;
    if (room == 0) Finish();
  }
  void StoreRun(char c, int n) {
    while (n > 0) {
      const int part = n < room ? n : room;
      text.AppendRepeated(c, static_cast<std::size_t>(part));
      n -= part;
      room -= part;
      if (room == 0) Finish();
    }
  }
};

// Converts the stretch of single characters from p, as far as the screen line
// has room, and stores it; returns the position behind it. A byte that would
// end the line (an LF: the CR ends it already) takes one place on the screen
// and is shown as its form.
std::size_t StoreCharacters(ByteView text, std::size_t p, const ConvertedChars& converted, ScreenLine& line) {
  char stretch[kScreenWidth * kLineEndFormLength];
  std::size_t n = 0;
  int places = 0;
  while (places < line.room && p < text.Size() && IsSingleCharacter(text.Data()[p])) {
    const std::uint8_t byte = text.Data()[p++];
    if (EndsALine(byte)) {
      for (const char c : LineEndForm(byte)) stretch[n++] = c;
    } else {
      stretch[n++] = converted[byte];
    }
    ++places;
  }
  line.Store(std::string_view(stretch, n), places);
  return p;
}

}  // namespace

void RenderPackedText(ViewState& state) {
  const ByteView text = state.File.Data().From(state.PackedTextOffset);
  const ConvertedChars converted(UmlautsInForce(state));
  ScreenLine line{state.Lines, {}, kScreenWidth};
  std::size_t p = 0;
  while (p < text.Size() && text.Data()[p] != kEndOfText) {
    const std::uint8_t byte = text.Data()[p];
    if (byte == kEndOfLine) {
      line.Finish();
      ++p;
    } else if (byte < kFirstRun) {
      p = StoreCharacters(text, p, converted, line);
    } else {
      line.StoreRun(byte < kFirstMinusRun ? ' ' : '-', (byte & 0x3F) + 1);
      ++p;
    }
  }
  line.Finish();
  state.Lines.SelectFirstLine();
}

}  // namespace quarnel
