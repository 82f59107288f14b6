// One line of the reassembly written in place into the Listing's room for it,
// piece by piece. The room asked for holds the longest line the caller writes
// (each caller checks its own at compile time) plus what the pieces copy
// whole: kCommentColumn blanks after the text (PadTo) and a whole slot
// (Slot). Nothing else is appended to the Listing until Emit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/char_convert.h"
#include "core/number_format.h"
#include "z80/line_layout.h"
#include "z80/reassembler_state.h"

namespace quarnel {

// The most code bytes a line shows, one at column 7 + 3i each.
inline constexpr std::size_t kCodeFieldBytes = 4;
constexpr std::size_t CodeColumn(std::size_t i) { return 7 + 3 * i; }
static_assert(CodeColumn(kCodeFieldBytes - 1) + 2 < kMnemonicColumn);

class LineWriter {
 public:
  LineWriter(ReassemblerState& s, std::size_t most) : s_(s), begin_(s.out.LineRoom(most)), at_(begin_) {}
  // Goes on with a line begun by another writer.
  LineWriter(ReassemblerState& s, char* begin, char* at) : s_(s), begin_(begin), at_(at) {}

  char* Begin() const { return begin_; }
  char* At() const { return at_; }
  std::size_t Length() const { return static_cast<std::size_t>(at_ - begin_); }

  // The byte's two converted hex digits at the column, which is written already.
  void HexAt(std::size_t column, std::uint8_t byte) const { std::memcpy(begin_ + column, &s_.hex[byte], 2); }
  // The four converted hex digits of the line's address, at column 0.
  void AddressDigits(std::uint16_t address) const {
    HexAt(0, static_cast<std::uint8_t>(address >> 8));
    HexAt(2, static_cast<std::uint8_t>(address));
  }
  // Columns 0 to 19: the address of the byte at offset, two blanks, the
  // bytes from offset (one to four, all in the range) and blanks.
  void CodeField(std::size_t offset, std::size_t codeBytes) {
    Slot(kBlankCodeField, kMnemonicColumn);
    AddressDigits(s_.AddressAt(offset));
    const std::uint8_t* code = s_.bytes.Data() + offset;
    HexAt(CodeColumn(0), code[0]);
    if (codeBytes == 1) [[likely]] {
      return;
    }
    switch (codeBytes) {
      case 4: HexAt(CodeColumn(3), code[3]); [[fallthrough]];
      case 3: HexAt(CodeColumn(2), code[2]); [[fallthrough]];
      default: HexAt(CodeColumn(1), code[1]);
    }
  }
  void Hex(std::uint8_t byte) {
    std::memcpy(at_, &s_.hex[byte], 2);
    at_ += 2;
  }
  // "XXYYh" of the word, high byte first.
  void Word(std::uint16_t value) {
    Hex(static_cast<std::uint8_t>(value >> 8));
    Hex(static_cast<std::uint8_t>(value));
    Char('h');
  }
  void Char(char c) { *at_++ = c; }
  // The byte as the character mode shows it; a zero byte adds nothing, as
  // in every line (LineBuffer::AppendChar).
  void ConvertedChar(std::uint8_t byte) {
    if (byte != 0) *at_++ = static_cast<char>(ConvertChar(byte, s_.umlauts));
  }
  // A file's byte as a line shows it, a byte that ends a line as its form
  // (see EndsALine): the room for it counts kLineEndFormLength.
  void ShownChar(std::uint8_t byte) {
    if (EndsALine(byte)) {
      Text(LineEndForm(byte));
    } else {
      ConvertedChar(byte);
    }
  }
  void Text(std::string_view text) {
    if (text.empty()) return;  // its data may be null, which memcpy must not see
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // The first `length` characters of a slot copied whole (a copy of a fixed
  // size costs less than one of the length).
  template <std::size_t Size>
  void Slot(const std::array<char, Size>& slot, std::size_t length) {
    std::memcpy(at_, slot.data(), Size);
    at_ += length;
  }
  // Blanks up to the column; none when the text reaches it already. They
  // are copied as one run of kCommentColumn blanks.
  template <std::size_t Column>
  void PadTo() {
    static_assert(Column <= kCommentColumn);
    if (Length() >= Column) return;
    std::memcpy(at_, kBlanks, kCommentColumn);
    at_ = begin_ + Column;
  }
  // Goes on after `length` characters that a formatter wrote at At() itself.
  void Wrote(std::size_t length) { at_ += length; }
  void Emit() { s_.out.EndLine(Length()); }

 private:
  // The first 20 columns before the digits go in: the "h" of the address and blanks.
  static constexpr std::array<char, kMnemonicColumn> kBlankCodeField{' ', ' ', ' ', ' ', 'h', ' ', ' ', ' ', ' ', ' ',
                                                                     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  static constexpr char kBlanks[kCommentColumn + 1] = "                                        ";
  static_assert(sizeof kBlanks - 1 == kCommentColumn && kBlanks[kCommentColumn - 1] == ' ');

  ReassemblerState& s_;
  char* const begin_;
  char* at_;
};

// A byte's digits are copied from its ByteText as two bytes.
static_assert(offsetof(ByteText, high) == 0 && offsetof(ByteText, low) == 1);

}  // namespace quarnel
