// What the reassembly knows of the AC1: its I/O ports, its system routines and
// memory cells, and its restart calls. The comments are shown as they stand,
// never converted.
#pragma once

#include <array>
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

namespace ac1_comments_detail {
// ac1_comments.cpp: the port comments by port number (empty where none); the
// pages (high bytes) of the address table numbered from 1 (0: no entry on
// the page); the address comment of a low byte on such a page.
extern const std::array<std::string_view, 256> kPortComments;
extern const std::array<std::uint8_t, 256> kAddressPages;
Ac1Comment AddressCommentOnPage(std::uint8_t page, std::uint8_t low);
}  // namespace ac1_comments_detail

// A value below 100h is looked up as a port, any other as an address. Inline:
// every word operand of a listing is looked up, and most lie on a page
// without entries.
inline Ac1Comment LookupAc1Comment(std::uint16_t value) {
  if (value < 0x100) {
    const std::string_view text = ac1_comments_detail::kPortComments[value];
    return text.empty() ? Ac1Comment{} : Ac1Comment{CommentKind::Port, text};
  }
  const std::uint8_t page = ac1_comments_detail::kAddressPages[value >> 8];
  if (page == 0) return {};
  return ac1_comments_detail::AddressCommentOnPage(page, static_cast<std::uint8_t>(value));
}

// The routines of the AC1's ROM outside its entry list at 07E8h that the
// address table names, which other programs call by their numbers: in an
// image of the ROM at 0000h they are entries that nothing in it may reach.
std::array<std::uint16_t, 3> Ac1RomRoutines();

struct RestartComment {
  std::string_view text;  // empty for the restarts without a comment
  bool announcesText;     // RST 18h: the bytes after it are a text to print
};

// The restart RST n * 8, n from 0 to 7.
RestartComment RestartCommentFor(std::uint8_t n);

}  // namespace quarnel
