#include "views/basic_program.h"

#include "core/file_kind.h"
#include "core/line_buffer.h"
#include "core/number_format.h"
#include "views/basic_keywords.h"
#include "views/converted_chars.h"

namespace quarnel {
namespace {

// Saved as machine code from 6000h, the program's first line stands 247 bytes in.
constexpr std::int64_t kAsCodeShift = kBasicLoadAddress - 0x6000;
constexpr std::uint8_t kEndOfLine = 0x00;
constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kShiftOut = 0x0E;  // shown as ^N inside strings
constexpr std::size_t kNumberWidth = 6;

struct LineStyle {
  UmlautMode umlauts;
  bool blankAfterKeyword;
  ConvertedChars converted;
};

// The line number right-aligned in six characters, converted, then two blanks.
void StartLine(std::uint16_t number, UmlautMode umlauts, LineBuffer& line) {
  std::string text = FormatDecimal(number);
  text.insert(0, kNumberWidth - text.size(), ' ');
  ConvertText(text, umlauts);
  line.Append(text);
  line.Append("  ");
}

// A byte of the program's text as its line shows it (a byte that would end the line as its form).
void AppendShown(std::uint8_t byte, const ConvertedChars& converted, LineBuffer& line) {
  if (EndsALine(byte)) {
    line.Append(LineEndForm(byte));
  } else {
    line.Append(converted[byte]);
  }
}

// Copies a quoted string from its opening quote at p; returns the position of
// the byte that ended it: the closing quote, the line's end byte or the end of the data.
std::size_t CopyString(ByteView data, std::size_t p, const ConvertedChars& converted, LineBuffer& line) {
  line.Append(converted[kQuote]);
  for (++p; p < data.Size(); ++p) {
    const std::uint8_t byte = data.Data()[p];
    if (byte == kEndOfLine) return p;
    if (byte == kShiftOut) {
      line.Append("^N");
    } else {
      AppendShown(byte, converted, line);
    }
    if (byte == kQuote) return p;
  }
  return p;
}

// Expands the text of the record from p; returns the position of its end
// byte, or the end of the data when the line has none.
std::size_t ExpandLineText(ByteView data, std::size_t p, const LineStyle& style, LineBuffer& line) {
  for (; p < data.Size(); ++p) {
    const std::uint8_t byte = data.Data()[p];
    if (byte == kEndOfLine) break;
    if (byte >= kFirstToken) {
      KeywordForToken(byte, style.blankAfterKeyword, line);
    } else if (byte == kQuote) {
      p = CopyString(data, p, style.converted, line);
      if (p >= data.Size() || data.Data()[p] == kEndOfLine) break;
    } else {
      AppendShown(byte, style.converted, line);
    }
  }
  return p;
}

// The interpreter ends its listing and its line search at the first zero link,
// whatever follows it: on tape the bytes behind it are the last block's padding.
bool IsProgramEnd(ByteView data, std::size_t p) { return data.WordAt(p) == 0; }

}  // namespace

void RenderBasicProgram(ViewState& state) {
  const ByteView data = state.File.Data();
  const std::int64_t shift = state.CurrentKind == FileKind::KindBasicAsCode ? kAsCodeShift : 0;
  const UmlautMode umlauts = UmlautsInForce(state);
  const LineStyle style{umlauts, BlankAfterKeywordOn(state), ConvertedChars(umlauts)};
  LineBuffer line;
  std::size_t p = static_cast<std::size_t>(shift);
  // Each record needs its link and line number inside the data.
  while (data.Contains(p, 4)) {
    const std::int64_t link = data.WordAt(p);
    line.Clear();
    StartLine(static_cast<std::uint16_t>(data.WordAt(p + 2)), style.umlauts, line);
    const std::size_t endByte = ExpandLineText(data, p + 4, style, line);
    state.Lines.AppendLine(line.View());
    const std::int64_t next = link - kBasicLoadAddress + shift;
    if (next <= static_cast<std::int64_t>(endByte)) break;  // backwards or outside: the chain is broken
    p = static_cast<std::size_t>(next);
    if (IsProgramEnd(data, p)) break;
  }
  state.Lines.SelectFirstLine();
}

}  // namespace quarnel
