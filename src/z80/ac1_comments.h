// What the reassembly knows of the AC1: its I/O ports, its system routines and
// memory cells, and its restart calls. The comments are shown as they stand,
// never converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarnel {

enum class CommentKind : std::uint8_t {
  None = 0,
  Port = 1,     // a value below 100h, found in the port table
  Address = 2,  // a value of 100h and above, found in the address table
};

struct Ac1Comment {
  CommentKind kind = CommentKind::None;
  std::string_view text;  // begins with ";"; empty for kind None
};

// No comment of the tables is longer.
inline constexpr std::size_t kLongestAc1Comment = 40;

// A value below 100h is looked up as a port, any other as an address.
Ac1Comment LookupAc1Comment(std::uint16_t value);

struct RestartComment {
  std::string_view text;  // empty for the restarts without a comment
  bool announcesText;     // RST 18h: the bytes after it are a text to print
};

// The restart RST n * 8, n from 0 to 7.
RestartComment RestartCommentFor(std::uint8_t n);

}  // namespace quarnel
