/*
 * Builds each line in the one buffer s.line and passes it to s.out. BeginLine has to come first,
 * since it drops whatever the buffer held; appending and padding then extend the line, and
 * EmitLine hands it on without emptying it.
 */
#include "z80/line_layout.h"

#include "core/constant_texts.h"

namespace quarnel {
namespace {

// Four bytes end at column 7 + 4 * 2 + 3 = 18, short of kMnemonicColumn; a fifth would reach 21.
constexpr std::size_t kCodeBytesPerLine = 4;

}  // namespace

void BeginLine(ReassemblerState& s, std::uint16_t address) {
  s.line.Clear();
  AppendHexByte(s, static_cast<std::uint8_t>(address >> 8));
  AppendHexByte(s, static_cast<std::uint8_t>(address));
  s.line.Append('h');
}

void AppendCodeBytes(ReassemblerState& s, std::size_t offset, std::size_t count) {
  s.line.Append("  ");
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) s.line.Append(' ');
    AppendHexByte(s, static_cast<std::uint8_t>(s.bytes.At(offset + i)));
  }
}

void PadLine(LineBuffer& line, std::size_t column) {
  // The difference is unsigned: without the test, a longer line would ask for a huge run of
  // blanks.
  if (line.Length() < column) line.AppendRepeated(' ', column - line.Length());
}

void PadLine(LineBuffer& line, std::size_t column, std::string_view tail) {
  PadLine(line, column);
  line.Append(tail);
}

void EmitLine(ReassemblerState& s) { s.out.AppendLine(s.line.View()); }

void EmitSeparator(ReassemblerState& s) { s.out.AppendLine(SeparatorLine()); }

std::size_t ListRestAsCutOff(ReassemblerState& s, std::size_t offset) {
  const std::size_t end = s.bytes.Size();
  for (std::size_t first = offset; first < end; first += kCodeBytesPerLine) {
    const std::size_t count = end - first < kCodeBytesPerLine ? end - first : kCodeBytesPerLine;
    BeginLine(s, s.AddressAt(first));
    AppendCodeBytes(s, first, count);
    PadLine(s.line, kMnemonicColumn, "DEFB ");
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) s.line.Append(',');
      AppendHexByte(s, static_cast<std::uint8_t>(s.bytes.At(first + i)));
      s.line.Append('h');
    }
    // Four bytes already end at column 20 + 5 + 15 = 40, so only shorter rows get blanks here.
    PadLine(s.line, kCommentColumn, kCutOffComment);
    EmitLine(s);
  }
  return offset < end ? end - offset : 0;
}

}  // namespace quarnel
