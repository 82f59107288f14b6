// One bounded view of a file's bytes. Every renderer, the detection rules and
// the reassembler read through it, so "past the end" is answered in one place:
// a byte beyond the end reads as -1, which never equals a byte value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace quarnel {

class ByteView {
 public:
  static constexpr int kPastEnd = -1;

  constexpr ByteView() = default;
  constexpr ByteView(const std::uint8_t* begin, const std::uint8_t* end)
      : data_(begin), size_(begin && end > begin ? static_cast<std::size_t>(end - begin) : 0) {}
  constexpr ByteView(const std::uint8_t* begin, std::size_t size) : data_(begin), size_(begin ? size : 0) {}

  constexpr std::size_t Size() const { return size_; }
  constexpr bool Empty() const { return size_ == 0; }
  constexpr const std::uint8_t* Data() const { return data_; }

  // True when count bytes from offset all lie inside the view.
  constexpr bool Contains(std::size_t offset, std::size_t count = 1) const {
    return offset <= size_ && count <= size_ - offset;
  }

  // The byte at offset, or kPastEnd.
  constexpr int At(std::size_t offset) const { return offset < size_ ? data_[offset] : kPastEnd; }

  // The little-endian word at offset, or kPastEnd when a byte of it lies outside.
  constexpr std::int32_t WordAt(std::size_t offset) const {
    if (!Contains(offset, 2)) return kPastEnd;
    return static_cast<std::int32_t>(data_[offset] | (data_[offset + 1] << 8));
  }

  // True when the bytes at offset are the pattern; a pattern running past the end never matches.
  constexpr bool Matches(std::size_t offset, std::initializer_list<std::uint8_t> pattern) const {
    if (!Contains(offset, pattern.size())) return false;
    std::size_t i = offset;
    for (const std::uint8_t b : pattern) {
      if (data_[i++] != b) return false;
    }
    return true;
  }

  // The bytes from offset to the end; empty when offset lies past the end.
  constexpr ByteView From(std::size_t offset) const {
    if (offset >= size_) return ByteView(data_ + size_, std::size_t{0});
    return ByteView(data_ + offset, size_ - offset);
  }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace quarnel
