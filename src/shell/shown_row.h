// A listing line as a list row shows it. A row is one line of text in a
// fixed-pitch font, so a byte that a font draws as nothing, or that would end
// the row, gets a visible sign in its column: a line feed or a carriage
// return the file holds (␊, ␍), and DEL, byte 7Fh (⌂).
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// The line's Windows-1252 bytes as UTF-8, each of the three bytes as its sign.
std::string ShownRowUtf8(std::string_view line);

}  // namespace quarnel
