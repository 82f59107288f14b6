// The blocks a program copies elsewhere before it runs them (the user's
// runs-at): each byte of such a block has one address, the one it runs at,
// and the bytes the file holds at its load place are reached by no other.
// Every address in a block's run range is the block's, the rest of the file
// keeps the address its place gives it. The analysis traces and labels by
// these addresses; the listing shows them, the viewer goes to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/user_steering.h"

namespace quarnel {

struct MovedStretch {
  std::size_t begin;  // the block's bytes in the file: offsets [begin, end)
  std::size_t end;
  std::uint16_t runAt;  // the address of the byte at begin once moved
};

class MovedBlocks {
 public:
  MovedBlocks() = default;
  // Only the bytes of a block that lie in the file count. A block whose bytes
  // or run range meet those of a block before it is left out (the steering
  // file reports it), so that every address names one byte at most.
  MovedBlocks(const std::vector<MovedBlock>& moved, std::uint16_t origin, std::size_t size);

  bool Empty() const { return blocks_.empty(); }
  // By offset.
  const std::vector<MovedStretch>& Blocks() const { return blocks_; }

  // The moved block that holds the offset, or nullptr.
  const MovedStretch* BlockAt(std::size_t offset) const;
  // The address the byte at offset runs at.
  std::uint16_t AddressAt(std::size_t offset) const { return static_cast<std::uint16_t>(BaseAt(offset) + offset); }
  // What the offsets of the stretch that holds offset are added to for their addresses.
  std::uint16_t BaseAt(std::size_t offset) const;
  // Where the stretch that holds offset ends: at its block's end, or at the
  // next block's beginning, or at the file's end.
  std::size_t StretchEnd(std::size_t offset) const;
  // The offset of the byte that runs at address: in the block whose run range
  // holds it, else at the file place outside every block; nothing else.
  std::optional<std::size_t> OffsetOf(std::uint16_t address) const;

 private:
  std::uint16_t origin_ = 0;
  std::size_t size_ = 0;
  std::vector<MovedStretch> blocks_;
};

// The bytes the block holds, and so the length of its run range.
inline std::size_t LengthOf(const MovedStretch& block) { return block.end - block.begin; }

}  // namespace quarnel
