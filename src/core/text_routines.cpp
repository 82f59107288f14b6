/*
 * Cuts, pads and searches byte strings. The trimming and part routines return views into the
 * caller's text, so that text must outlive the result; CopyCount returns a string of its own.
 */
#include "core/text_routines.h"

namespace quarnel {

void AppendRepeated(std::string& text, char byte, std::size_t n) { text.append(n, byte); }

void PadToColumn(std::string& text, std::size_t width, std::string_view tail) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  text.append(tail);
}

std::string_view TrimRight(std::string_view source) {
  // The search for the end begins at the first zero byte, so whatever follows that byte is dropped
  // too.
  std::size_t length = TextLength(source);
  while (length > 0 && static_cast<unsigned char>(source[length - 1]) <= 0x20) --length;
  return source.substr(0, length);
}

std::size_t TextLength(std::string_view text) {
  const std::size_t zero = text.find('\0');
  return zero == std::string_view::npos ? text.size() : zero;
}

std::string CopyCount(std::string_view source, std::size_t n) { return std::string(source.substr(0, n)); }

std::string_view MidPart(std::string_view source, std::size_t start, std::size_t n) {
  // substr throws for a start beyond the end, so such a start is answered here with an empty view.
  if (start >= source.size()) return {};
  return source.substr(start, n);
}

std::string_view RightPart(std::string_view source, std::size_t n) {
  if (n >= source.size()) return source;
  return source.substr(source.size() - n);
}

std::int32_t FindText(std::int32_t start, std::string_view text, std::string_view pattern) {
  if (pattern.size() >= text.size()) return -1;
  // Five characters and a pattern of two give 5 - 2 + 1 = 4 as the last start.
  const auto lastStart = static_cast<std::int64_t>(text.size() - pattern.size()) + 1;
  if (start < 1 || start > lastStart) return -2;
  const std::size_t found = text.find(pattern, static_cast<std::size_t>(start - 1));
  return found == std::string_view::npos ? 0 : static_cast<std::int32_t>(found + 1);
}

}  // namespace quarnel
