// The line under construction. It holds at most kCapacity characters; the
// renderers that copy a file's lines test the room themselves and report an
// over-long line, and every append here stops at the capacity all the same, so
// no input can grow a line beyond it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/char_convert.h"

namespace quarnel {

class LineBuffer {
 public:
  static constexpr std::size_t kCapacity = 4096;

  void Clear() { length_ = 0; }
  std::size_t Length() const { return length_; }
  std::size_t Room() const { return kCapacity - length_; }
  bool IsFull() const { return length_ >= kCapacity; }
  std::string_view View() const { return {text_.data(), length_}; }

  // Each append keeps what fits and returns false when something had to be left out.
  bool Append(std::string_view text) {
    const bool fits = text.size() <= Room();
    const std::size_t n = fits ? text.size() : Room();
    if (n != 0) std::memcpy(text_.data() + length_, text.data(), n);
    length_ += n;
    return fits;
  }
  bool Append(char c) {
    if (IsFull()) return false;
    text_[length_++] = c;
    return true;
  }
  // A text ends at its first zero byte, so appending one adds nothing: the
  // list, the saved file and the printout then all hold the same line.
  bool AppendChar(std::uint8_t byte, UmlautMode umlauts) {
    if (byte == 0) return true;
    return Append(static_cast<char>(ConvertChar(byte, umlauts)));
  }
  // A file's byte as a line shows it: see EndsALine.
  bool AppendShownChar(std::uint8_t byte, UmlautMode umlauts) {
    return EndsALine(byte) ? Append(LineEndForm(byte)) : AppendChar(byte, umlauts);
  }
  bool AppendRepeated(char c, std::size_t n) {
    const bool fits = n <= Room();
    const std::size_t count = fits ? n : Room();
    std::memset(text_.data() + length_, c, count);
    length_ += count;
    return fits;
  }

 private:
  // A fixed array rather than a string: a line of the reassembly is some thirty
  // appends, each of which a string would check against its capacity again.
  std::array<char, kCapacity> text_{};
  std::size_t length_ = 0;
};

}  // namespace quarnel
