#include "z80/jump_blocks.h"

#include <algorithm>

#include "z80/ac1_comments.h"

namespace quarnel {
namespace {

constexpr std::uint8_t kJp = 0xC3;
constexpr std::size_t kJpLength = 3;
// A block that no entry leads to holds this many jumps at least.
constexpr std::size_t kShortestBlock = 2;

bool Free(const ProgramFlow& flow, std::size_t offset) {
  return (flow.marks[offset] & (offset_mark::kCode | offset_mark::kWord)) == 0;
}

// A JP that the trace has met already: the block goes on behind it.
bool TracedJump(const ProgramFlow& flow, std::size_t offset) {
  return offset < flow.bytes.Size() && flow.UnitKindAt(offset) == UnitKind::Instruction && flow.bytes.At(offset) == kJp;
}

// A JP nn in bytes nothing holds yet, whose target may be code.
bool FreeJumpToCode(const ProgramFlow& flow, std::size_t offset) {
  if (flow.bytes.At(offset) != kJp || !flow.bytes.Contains(offset, kJpLength)) return false;
  for (std::size_t i = 0; i < kJpLength; ++i) {
    if (!Free(flow, offset + i)) return false;
  }
  const auto target = flow.OffsetOf(static_cast<std::uint16_t>(flow.bytes.WordAt(offset + 1)));
  return !target || MayBeRoutine(flow, *target);
}

}  // namespace

std::vector<std::uint32_t> JumpBlockStarts(const ProgramFlow& flow, const std::vector<std::uint16_t>& entries) {
  std::vector<std::uint32_t> starts;
  if (flow.bytes.Size() == 0) return starts;
  starts.push_back(0);
  for (const std::uint16_t entry : entries) {
    if (const auto offset = flow.OffsetOf(entry)) starts.push_back(static_cast<std::uint32_t>(*offset));
  }
  if (const auto list = flow.OffsetOf(kRomEntryListStart)) starts.push_back(static_cast<std::uint32_t>(*list));
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

void FindStartJumpBlocks(const ProgramFlow& flow, const std::vector<std::uint32_t>& starts, Evidence& found) {
  const auto romList = flow.OffsetOf(kRomEntryListStart);
  std::vector<std::uint16_t> jumps;
  for (const std::uint32_t start : starts) {
    const std::size_t most = romList && *romList == start ? kRomEntryListJumps : flow.bytes.Size();
    const bool entered = TracedJump(flow, start);
    jumps.clear();
    std::size_t at = start;
    for (std::size_t n = 0; n < most && at < flow.bytes.Size(); ++n, at += kJpLength) {
      if (TracedJump(flow, at)) continue;
      if (!FreeJumpToCode(flow, at)) break;
      jumps.push_back(flow.AddressAt(at));
    }
    // Where no entry led to the block, one JP alone may be data.
    if (jumps.empty() || (!entered && jumps.size() < kShortestBlock)) continue;
    // Its first jump then gets a label, as an entry does.
    if (!entered) found.starts.push_back(jumps.front());
    found.entries.insert(found.entries.end(), jumps.begin() + (entered ? 0 : 1), jumps.end());
  }
}

void FindRomRoutines(const ProgramFlow& flow, Evidence& found) {
  if (flow.origin != 0x0000 || !flow.moved.Empty()) return;
  for (const std::uint16_t routine : Ac1RomRoutines()) {
    const auto offset = flow.OffsetOf(routine);
    if (offset && !flow.IsCode(*offset) && (flow.marks[*offset] & offset_mark::kWord) == 0 &&
        LooksLikeCode(flow, *offset)) {
      found.starts.push_back(routine);
    }
  }
}

}  // namespace quarnel
