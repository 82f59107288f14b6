#include "z80/moved_block.h"

#include <algorithm>

namespace quarnel {
namespace {

// True when the ranges of length a and b from firstA and firstB share an
// address; both may run past FFFFh and go on at 0000h.
bool RunRangesMeet(std::uint16_t firstA, std::size_t lengthA, std::uint16_t firstB, std::size_t lengthB) {
  return static_cast<std::uint16_t>(firstB - firstA) < lengthA || static_cast<std::uint16_t>(firstA - firstB) < lengthB;
}

}  // namespace

MovedBlocks::MovedBlocks(const std::vector<MovedBlock>& moved, std::uint16_t origin, std::size_t size)
    : origin_(origin), size_(size) {
  for (const MovedBlock& block : moved) {
    // The part of first..last that the file holds: its offsets run from the
    // first address in the file on, as long as they stay in the range.
    std::size_t begin = size;
    std::size_t end = size;
    for (std::uint32_t address = block.first; address <= block.last; ++address) {
      const std::size_t offset = static_cast<std::uint16_t>(address - origin);
      if (offset >= size) {
        if (begin != size) break;
        continue;
      }
      if (begin == size) begin = offset;
      end = offset + 1;
    }
    if (begin == size) continue;
    const auto runAt =
        static_cast<std::uint16_t>(block.runAt + (begin - static_cast<std::uint16_t>(block.first - origin)));
    const MovedStretch stretch{begin, end, runAt};
    const bool meets = std::any_of(blocks_.begin(), blocks_.end(), [&](const MovedStretch& other) {
      return (stretch.begin < other.end && other.begin < stretch.end) ||
             RunRangesMeet(stretch.runAt, LengthOf(stretch), other.runAt, LengthOf(other));
    });
    if (!meets) blocks_.push_back(stretch);
  }
  std::sort(blocks_.begin(), blocks_.end(),
            [](const MovedStretch& a, const MovedStretch& b) { return a.begin < b.begin; });
}

const MovedStretch* MovedBlocks::BlockAt(std::size_t offset) const {
  for (const MovedStretch& block : blocks_) {
    if (offset < block.begin) return nullptr;
    if (offset < block.end) return &block;
  }
  return nullptr;
}

std::uint16_t MovedBlocks::BaseAt(std::size_t offset) const {
  if (const MovedStretch* block = BlockAt(offset)) return static_cast<std::uint16_t>(block->runAt - block->begin);
  return origin_;
}

std::size_t MovedBlocks::StretchEnd(std::size_t offset) const {
  for (const MovedStretch& block : blocks_) {
    if (offset < block.begin) return block.begin;
    if (offset < block.end) return block.end;
  }
  return size_;
}

std::optional<std::size_t> MovedBlocks::OffsetOf(std::uint16_t address) const {
  for (const MovedStretch& block : blocks_) {
    const std::size_t into = static_cast<std::uint16_t>(address - block.runAt);
    if (into < LengthOf(block)) return block.begin + into;
  }
  const std::size_t offset = static_cast<std::uint16_t>(address - origin_);
  if (offset >= size_ || BlockAt(offset) != nullptr) return std::nullopt;
  return offset;
}

}  // namespace quarnel
