// UTF-16 text (as a preference file saved by a Windows editor holds it) and
// UTF-8, both ways and without loss: a lone surrogate becomes the three-byte
// form of its value and comes back as the same two bytes.
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// Pairs of bytes, little- or big-endian; an odd last byte is left to the caller.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian);
// A byte that starts no valid UTF-8 sequence is taken as the character of its value.
std::string Utf8ToUtf16(std::string_view text, bool littleEndian);

}  // namespace quarnel
