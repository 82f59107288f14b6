// The line under construction. It holds at most kCapacity characters; the
// renderers that copy a file's lines test the room themselves and report an
// over-long line, and every append here stops at the capacity all the same, so
// no input can grow a line beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/char_convert.h"

namespace quarnel {

class LineBuffer {
 public:
  static constexpr std::size_t kCapacity = 4096;

  LineBuffer() { text_.reserve(kCapacity); }

  void Clear() { text_.clear(); }
  std::size_t Length() const { return text_.size(); }
  std::size_t Room() const { return kCapacity - text_.size(); }
  bool IsFull() const { return text_.size() >= kCapacity; }
  std::string_view View() const { return text_; }

  // Each append keeps what fits and returns false when something had to be left out.
  bool Append(std::string_view text) {
    const bool fits = text.size() <= Room();
    text_.append(text.substr(0, Room()));
    return fits;
  }
  bool Append(char c) {
    if (IsFull()) return false;
    text_.push_back(c);
    return true;
  }
  // A text ends at its first zero byte, so appending one adds nothing: the
  // list, the saved file and the printout then all hold the same line.
  bool AppendChar(std::uint8_t byte, UmlautMode umlauts) {
    if (byte == 0) return true;
    return Append(static_cast<char>(ConvertChar(byte, umlauts)));
  }
  bool AppendRepeated(char c, std::size_t n) {
    const bool fits = n <= Room();
    text_.append(fits ? n : Room(), c);
    return fits;
  }

 private:
  std::string text_;
};

}  // namespace quarnel
