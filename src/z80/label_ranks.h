// The index of the label at an offset of an analysed file, from a bit per
// offset and a count per 8 offsets: 24 KB for 64 KB, where a number per
// offset took 128 KB, whose fresh pages each cost the kernel a fault.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarnel {

class LabelRanks {
 public:
  LabelRanks() = default;
  explicit LabelRanks(std::size_t size) : bits_(GroupsFor(size)), before_(GroupsFor(size)) {}

  void Mark(std::size_t offset) { bits_[offset / kGroup] |= BitOf(offset); }

  // After every label's offset is marked: wrapped of them lie at addresses
  // below the origin, behind FFFFh.
  void Count(std::size_t wrapped) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < bits_.size(); ++i) {
      before_[i] = static_cast<std::uint16_t>(count);
      count += kBitsSet[bits_[i]];
    }
    count_ = count;
    wrapped_ = wrapped;
  }

  // The index into the labels of the label at a marked offset.
  std::size_t IndexAt(std::size_t offset) const {
    const std::uint8_t below = bits_[offset / kGroup] & static_cast<std::uint8_t>(BitOf(offset) - 1);
    const std::size_t rank = before_[offset / kGroup] + kBitsSet[below];
    // The labels go by address; the offsets of a file that runs past FFFFh
    // meet the addresses from 0000h on after those from its origin on.
    const std::size_t fromOrigin = count_ - wrapped_;
    return rank < fromOrigin ? rank + wrapped_ : rank - fromOrigin;
  }

 private:
  static constexpr std::size_t kGroup = 8;  // offsets per byte of bits

  // The bits set in each byte value.
  static constexpr std::array<std::uint8_t, 256> kBitsSet = [] {
    std::array<std::uint8_t, 256> set{};
    for (unsigned b = 1; b < 256; ++b) set[b] = static_cast<std::uint8_t>(set[b >> 1] + (b & 1));
    return set;
  }();

  static std::size_t GroupsFor(std::size_t size) { return (size + kGroup - 1) / kGroup; }
  static std::uint8_t BitOf(std::size_t offset) { return static_cast<std::uint8_t>(1U << (offset % kGroup)); }

  std::vector<std::uint8_t> bits_;
  // Per group: the labels at smaller offsets. At most 64 KB hold fewer than
  // 32777 labels (each is named by a unit of two bytes or more, or is one of
  // the eight restart vectors), so 16 bits hold the count.
  std::vector<std::uint16_t> before_;
  std::size_t count_ = 0;
  std::size_t wrapped_ = 0;
};

}  // namespace quarnel
