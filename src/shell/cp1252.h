// Windows-1252 at the edge: the listing's bytes are Windows-1252; front ends
// that show text in another encoding convert here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// Each byte as its Windows-1252 character in UTF-8. The five bytes that
// Windows-1252 leaves undefined (81h, 8Dh, 8Fh, 90h, 9Dh) map to the C1
// control characters of the same value, as Windows itself does.
std::string Cp1252ToUtf8(std::string_view bytes);
// The same, appended to `out`.
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes);
// The same, written from `out` on, which must have room for three bytes per
// byte; returns the end of what was written.
char* WriteCp1252AsUtf8(char* out, std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);
// The length of the well-formed UTF-8 sequence the text starts with, by the
// same rule; 0 when it starts with none.
std::size_t Utf8SequenceLength(std::string_view text);
// A file name from the platform as UTF-8: as it is when it is valid UTF-8, as
// Linux names are, else read as Windows-1252, as the names the shell makes are.
std::string FileNameAsUtf8(std::string_view name);

// The Unicode code point of a Windows-1252 byte.
char32_t Cp1252CodePoint(unsigned char byte);
// The Windows-1252 byte of a code point; nothing when it has none.
std::optional<char> Cp1252ByteFor(char32_t code);

// UTF-8 text (a file name from the file system) for a message box: each
// character as its Windows-1252 byte, "?" for one that has none and for each
// byte that is not UTF-8.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace quarnel
