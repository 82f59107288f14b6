// Operand and mnemonic tables as runs of fixed-width text slots: the first
// byte is the slot width, slot n begins 1 + n * width bytes in, and every slot
// is a text filled up with zero bytes to the width. Tables are built at compile
// time from their texts, one text per slot, so a text that does not fit its
// slot stops the build instead of running into its neighbour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarnel {

// What the decoder holds on to: the table's bytes and how many slots it has.
struct SlotTable {
  const char* bytes = nullptr;
  std::uint8_t slotCount = 0;
};

namespace slot_detail {
// Deliberately not constexpr: calling it while a table is built at compile
// time makes that build fail.
inline void TextDoesNotFitItsSlot() {}
}  // namespace slot_detail

template <std::size_t Width, std::size_t Count>
class SlotBytes {
  static_assert(Width >= 2 && Width < 128, "a slot holds at least one character and its zero");

 public:
  consteval explicit SlotBytes(const std::array<std::string_view, Count>& texts) {
    bytes_[0] = static_cast<char>(Width);
    for (std::size_t n = 0; n < Count; ++n) {
      // One byte of each slot stays zero, so every slot reads as a text.
      if (texts[n].size() >= Width) slot_detail::TextDoesNotFitItsSlot();
      for (std::size_t i = 0; i < texts[n].size(); ++i) bytes_[1 + n * Width + i] = texts[n][i];
    }
  }

  constexpr operator SlotTable() const { return SlotTable{bytes_.data(), static_cast<std::uint8_t>(Count)}; }

 private:
  std::array<char, 1 + Width * Count> bytes_{};
};

// Slot n of the table, up to its first zero byte; empty for a slot the table
// does not have.
constexpr std::string_view PickSlot(SlotTable table, std::uint8_t n) {
  if (n >= table.slotCount) return {};  // also the empty table, which has no bytes
  const std::size_t width = static_cast<unsigned char>(table.bytes[0]);
  const char* slot = table.bytes + 1 + n * width;
  std::size_t length = 0;
  while (length < width && slot[length] != '\0') ++length;
  return std::string_view(slot, length);
}

}  // namespace quarnel
