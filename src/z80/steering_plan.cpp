/*
 * Turns the user's steering into tables that can be looked up by offset or address, then cuts data
 * lines from them. The constructor does all the filling and sorting, and the queries rely on that
 * order. NextUserDataLine takes the kind at an offset from the plan and measures one line, so a
 * caller advances by the length it returns.
 */
#include "z80/steering_plan.h"

#include <algorithm>

namespace quarnel {
namespace {

// The offset of a file address, when it lies in the file.
bool OffsetIn(std::uint16_t address, std::uint16_t origin, std::size_t size, std::size_t& offset) {
  // The subtraction wraps at 16 bits, so one compare checks both ends: with origin 8000h, address
  // 7FFFh gives FFFFh, beyond any file of up to FFFFh bytes.
  offset = static_cast<std::uint16_t>(address - origin);
  return offset < size;
}

}  // namespace

SteeringPlan::SteeringPlan(const UserSteering& steering, ByteView bytes, std::uint16_t origin,
                           const MovedBlocks& moved) {
  const std::size_t size = bytes.Size();
  // Left empty without blocks, which KindAt, Kinds and BlockEnd each test for.
  if (!steering.blocks.empty()) kinds_.assign(size, 0);
  for (const UserBlock& block : steering.blocks) {
    // A block may run past the file's end, or begin before it: only its bytes in the file count.
    for (std::uint32_t address = block.first; address <= block.last; ++address) {
      std::size_t offset = 0;
      if (OffsetIn(static_cast<std::uint16_t>(address), origin, size, offset)) {
        // Where blocks overlap, the later one in the list wins.
        kinds_[offset] = static_cast<std::uint8_t>(block.kind);
      }
    }
  }
  for (const UserBlock& block : steering.blocks) {
    if (block.kind != BlockKind::Words) continue;
    // The counter has 32 bits so that a block ending at FFFFh ends the loop. An odd last byte
    // makes no word: 8000h to 8004h gives words at 8000h and 8002h.
    for (std::uint32_t address = block.first; address + 1 <= block.last; address += 2) {
      std::size_t offset = 0;
      if (!OffsetIn(static_cast<std::uint16_t>(address), origin, size, offset) || offset + 1 >= size) continue;
      const auto from = moved.Empty() ? static_cast<std::uint16_t>(address) : moved.AddressAt(offset);
      words_.push_back({static_cast<std::uint16_t>(bytes.WordAt(offset)), from});
    }
  }
  names_ = steering.labels;
  // NameOf searches by halves and needs this order; being stable, the sort lets the first of
  // several names for one address win.
  std::stable_sort(names_.begin(), names_.end(),
                   [](const UserLabel& a, const UserLabel& b) { return a.address < b.address; });
  for (const UserComment& comment : steering.comments) {
    if (!moved.Empty()) {
      if (const std::optional<std::size_t> offset = moved.OffsetOf(comment.address)) {
        comments_.push_back({*offset, comment.text});
      }
      continue;
    }
    std::size_t offset = 0;
    if (OffsetIn(comment.address, origin, size, offset)) comments_.push_back({offset, comment.text});
  }
  std::stable_sort(comments_.begin(), comments_.end(),
                   [](const OffsetComment& a, const OffsetComment& b) { return a.offset < b.offset; });
}

std::size_t SteeringPlan::BlockEnd(std::size_t offset) const {
  // No limit, so the smaller of this and a caller's own end is the caller's.
  if (kinds_.empty()) return static_cast<std::size_t>(-1);
  const std::uint8_t kind = kinds_[offset];
  std::size_t end = offset + 1;
  while (end < kinds_.size() && kinds_[end] == kind) ++end;
  return end;
}

std::string_view SteeringPlan::NameOf(std::uint16_t address) const {
  if (names_.empty()) return {};
  const auto found = std::lower_bound(names_.begin(), names_.end(), address,
                                      [](const UserLabel& l, std::uint16_t a) { return l.address < a; });
  // The view points into names_ and is valid only while the plan keeps it.
  return found != names_.end() && found->address == address ? std::string_view(found->name) : std::string_view{};
}

UserDataLine NextUserDataLine(const SteeringPlan& plan, ByteView bytes, std::size_t offset, std::size_t end,
                              UmlautMode umlauts) {
  const auto kind = static_cast<BlockKind>(plan.KindAt(offset));
  end = std::min(end, bytes.Size());
  switch (kind) {
    case BlockKind::Words:
      // A single byte left before the end cannot form a word and goes out as plain data.
      if (offset + 2 <= end) return {{false, 2}, true};
      return {{false, end - offset}, false};
    case BlockKind::Data: return {{false, std::min(end - offset, kDataBytesPerLine)}, false};
    case BlockKind::Text: {
      std::size_t run = offset;
      // The first byte decides whether the line is text or bytes; the run stops at the first byte
      // of the other sort or at that sort's own limit.
      const bool text = IsDataCharacter(static_cast<std::uint8_t>(bytes.At(offset)), umlauts);
      const std::size_t most = text ? kDataTextPerLine : kDataBytesPerLine;
      while (run < end && run - offset < most &&
             IsDataCharacter(static_cast<std::uint8_t>(bytes.At(run)), umlauts) == text) {
        ++run;
      }
      return {{text, run - offset}, false};
    }
    case BlockKind::Code: break;
  }
  return {NextDataLine(bytes, offset, end), false};
}

}  // namespace quarnel
