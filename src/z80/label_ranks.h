// The index of the label at an offset of an analysed file, from a bit per
// offset and a count per 16 offsets side by side: 16 KB for 64 KB, where a
// number per offset took 128 KB, whose fresh pages each cost the kernel a
// fault.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarnel {

class LabelRanks {
 public:
  LabelRanks() = default;
  explicit LabelRanks(std::size_t size) : groups_((size + kGroup - 1) / kGroup) {}

  void Mark(std::size_t offset) { groups_[offset / kGroup].bits |= BitOf(offset); }

  // After every label's offset is marked: wrapped of them lie at addresses
  // below the origin, behind FFFFh.
  void Count(std::size_t wrapped) {
    std::size_t count = 0;
    for (Group& group : groups_) {
      group.before = static_cast<std::uint16_t>(count);
      count += BitsSet(group.bits);
    }
    count_ = count;
    wrapped_ = wrapped;
  }

  // The index into the labels of the label at a marked offset.
  std::size_t IndexAt(std::size_t offset) const {
    const Group& group = groups_[offset / kGroup];
    const std::size_t rank = group.before + BitsSet(group.bits & static_cast<std::uint16_t>(BitOf(offset) - 1));
    // The labels go by address; the offsets of a file that runs past FFFFh
    // meet the addresses from 0000h on after those from its origin on.
    const std::size_t fromOrigin = count_ - wrapped_;
    return rank < fromOrigin ? rank + wrapped_ : rank - fromOrigin;
  }

 private:
  static constexpr std::size_t kGroup = 16;  // offsets per group

  // At most 64 KB hold fewer than 32777 labels (each is named by a unit of
  // two bytes or more, or is one of the eight restart vectors), so 16 bits
  // hold the count before a group.
  struct Group {
    std::uint16_t before = 0;  // the labels at smaller offsets
    std::uint16_t bits = 0;    // a bit per offset of the group, the lowest for the first
  };

  // The bits set in each byte value.
  static constexpr std::array<std::uint8_t, 256> kBitsSet = [] {
    std::array<std::uint8_t, 256> set{};
    for (unsigned b = 1; b < 256; ++b) set[b] = static_cast<std::uint8_t>(set[b >> 1] + (b & 1));
    return set;
  }();

  static std::size_t BitsSet(std::uint16_t bits) { return kBitsSet[bits & 0xFFU] + kBitsSet[bits >> 8]; }
  static std::uint16_t BitOf(std::size_t offset) { return static_cast<std::uint16_t>(1U << (offset % kGroup)); }

  std::vector<Group> groups_;
  std::size_t count_ = 0;
  std::size_t wrapped_ = 0;
};

}  // namespace quarnel
