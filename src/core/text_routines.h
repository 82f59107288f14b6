// Small text routines on Windows-1252 byte strings; lengths are in bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

// Appends n copies of the byte, not converted.
void AppendRepeated(std::string& text, char byte, std::size_t n);

// Appends blanks until the text is `width` long (none when it is already that
// long or longer), then the tail. Neither is converted.
void PadToColumn(std::string& text, std::size_t width, std::string_view tail);

// The text without its trailing characters of codes 01h to 20h; leading blanks
// stay. A text without any character of 21h or above gives the empty text.
std::string_view TrimRight(std::string_view source);

// Bytes before the first zero byte (the whole text when it holds none).
std::size_t TextLength(std::string_view text);

// Exactly n bytes of the source (fewer when it is shorter), zero bytes included.
std::string CopyCount(std::string_view source, std::size_t n);
// n bytes from the 0-based position start; clipped to the source.
std::string_view MidPart(std::string_view source, std::size_t start, std::size_t n);
// The last n bytes; the whole text when n is larger.
std::string_view RightPart(std::string_view source, std::size_t n);

// Appends the texts in the order given.
template <typename... Texts>
void AppendTexts(std::string& dest, const Texts&... texts) {
  (dest.append(texts), ...);
}

// 1-based position of the first occurrence of pattern at or after the 1-based
// position start; 0 when there is none; -1 when the pattern is not shorter than
// the text; -2 when start is below 1 or past the last position at which the
// pattern could begin.
std::int32_t FindText(std::int32_t start, std::string_view text, std::string_view pattern);

}  // namespace quarnel
