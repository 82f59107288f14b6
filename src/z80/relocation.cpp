#include "z80/relocation.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "z80/code_evidence.h"
#include "z80/flow_step.h"
#include "z80/register_loads.h"

namespace quarnel {
namespace {

// The routine that begins with a block move is searched this far.
constexpr int kLoadSearch = 12;
// A block of this many bytes at least: an instruction and a return.
constexpr std::size_t kShortestBlock = 2;

constexpr std::uint8_t kLdir = 0xB0;
constexpr std::uint8_t kLddr = 0xB8;

// True when the range of length from first shares an address with the file's own.
bool MeetsFile(const ProgramFlow& flow, std::uint16_t first, std::size_t length) {
  const std::size_t size = flow.bytes.Size();
  return static_cast<std::uint16_t>(first - flow.origin) < size ||
         static_cast<std::uint16_t>(flow.origin - first) < length;
}

bool RangesMeet(std::uint16_t firstA, std::size_t lengthA, std::uint16_t firstB, std::size_t lengthB) {
  return static_cast<std::uint16_t>(firstB - firstA) < lengthA || static_cast<std::uint16_t>(firstA - firstB) < lengthB;
}

// True when traced code jumps to or calls an address of the range, which lies outside the file.
bool Entered(const ProgramFlow& flow, std::uint16_t first, std::size_t length) {
  for (std::size_t i = flow.firstOutside; i < flow.labels.size(); ++i) {
    const Label& label = flow.labels[i];
    if (static_cast<std::uint16_t>(label.address - first) >= length) continue;
    for (std::size_t r = label.first; r < label.first + label.count; ++r) {
      const ReferenceKind kind = flow.refs[r].kind;
      if (kind == ReferenceKind::Jump || kind == ReferenceKind::Call) return true;
    }
  }
  return false;
}

// True when traced code loads an address of the range and jumps through it
// or pushes it for a return (LD HL,F000h; JP (HL)).
bool JumpedThrough(const ProgramFlow& flow, std::uint16_t first, std::size_t length) {
  const ByteView bytes = flow.bytes;
  for (std::size_t at = 0; at + 2 < bytes.Size(); ++at) {
    const int op = bytes.At(at);
    if ((op != 0x01 && op != 0x11 && op != 0x21) || flow.UnitKindAt(at) != UnitKind::Instruction) continue;
    const auto value = static_cast<std::uint16_t>(bytes.WordAt(at + 1));
    if (static_cast<std::uint16_t>(value - first) < length && UseOfLoad(bytes, at) == LoadUse::CodeAddress) return true;
  }
  return false;
}

// A list of JP nn copied to the restart vectors: its jumps are code at
// their load place, the labels are those of their targets.
bool JumpList(ByteView bytes, std::size_t offset, std::size_t length) {
  if (length % 3 != 0) return false;
  for (std::size_t at = offset; at < offset + length; at += 3) {
    if (bytes.At(at) != 0xC3) return false;
  }
  return true;
}

// The block the move at `move` copies, when its registers are loaded
// before offset; whether the program enters it there is asked later.
std::optional<MovedBlock> BlockMovedAt(const ProgramFlow& flow, std::size_t offset, std::size_t move) {
  const PairLoads r = LoadsBefore(flow, offset);
  if (!r.hl || !r.de || !r.bc) return std::nullopt;
  const std::size_t copied = *r.bc;
  if (copied < kShortestBlock) return std::nullopt;
  const bool down = flow.bytes.At(move + 1) == kLddr;
  // A round length (LD BC,0400h) may copy more than the file holds: the
  // block is what the file holds of it, from the end the move begins at.
  // All that the move writes lies outside the file.
  std::size_t length = copied;
  std::optional<std::size_t> first;
  if (down) {
    const std::optional<std::size_t> end = flow.OffsetOf(*r.hl);
    if (!end) return std::nullopt;
    length = std::min(length, *end + 1);
    first = *end + 1 - length;
  } else {
    first = flow.OffsetOf(*r.hl);
    if (!first) return std::nullopt;
    length = std::min(length, flow.bytes.Size() - *first);
  }
  const auto source = flow.AddressAt(*first);
  const auto target = static_cast<std::uint16_t>(down ? *r.de - length + 1 : *r.de);
  const auto written = static_cast<std::uint16_t>(down ? *r.de - copied + 1 : *r.de);
  // The source is one stretch of the file, where nothing moves it yet.
  if (length < kShortestBlock || flow.moved.BlockAt(*first) != nullptr) return std::nullopt;
  if (flow.OffsetOf(static_cast<std::uint16_t>(source + length - 1)) != *first + length - 1) return std::nullopt;
  if (copied > 0x10000 - flow.bytes.Size() || MeetsFile(flow, written, copied) || JumpList(flow.bytes, *first, length))
    return std::nullopt;
  // pasmo's bytes are at their load place: the file's address of the source.
  const auto loadedAt = static_cast<std::uint16_t>(flow.origin + *first);
  return MovedBlock{target, loadedAt, static_cast<std::uint16_t>(loadedAt + length - 1)};
}

std::size_t LengthOf(const MovedBlock& block) { return static_cast<std::size_t>(block.last - block.first) + 1; }

// The blocks copied that the program enters where they are copied to.
std::vector<MovedBlock> EnteredBlocks(const ProgramFlow& flow, const std::vector<MovedBlock>& copies) {
  std::vector<MovedBlock> entered;
  for (const MovedBlock& copy : copies) {
    const std::size_t length = LengthOf(copy);
    if (Entered(flow, copy.runAt, length) || JumpedThrough(flow, copy.runAt, length)) entered.push_back(copy);
  }
  return entered;
}

// The block move that the routine at offset begins with, in its first few
// instructions, which leave HL, DE and BC as the caller set them: a routine
// that copies the caller's block. Its offset.
std::optional<std::size_t> MoveOfRoutine(const ProgramFlow& flow, std::size_t offset) {
  std::size_t at = offset;
  for (int n = 0; n < kLoadSearch && at + 1 < flow.bytes.Size(); ++n) {
    if (flow.UnitKindAt(at) != UnitKind::Instruction) return std::nullopt;
    if (flow.bytes.At(at) == 0xED && (flow.bytes.At(at + 1) == kLdir || flow.bytes.At(at + 1) == kLddr)) return at;
    PairLoads r;
    ReadBack(flow.bytes, at, r);
    const ProgramUnit unit = InstructionAt(flow.bytes, at);
    if (r.hlSet || r.deSet || r.bcSet || unit.kind != UnitKind::Instruction) return std::nullopt;
    const FlowStep step = StepOf(flow.bytes, at, *unit.form, flow.AddressAt(at));
    if (step.effect != FlowEffect::Continues) return std::nullopt;
    at += unit.length;
  }
  return std::nullopt;
}

// The block move at offset, or the one of the routine that the CALL at
// offset calls: the offset whose loads are searched and the move's own.
struct MoveSite {
  std::size_t loadsBefore;
  std::size_t move;
};

// The routines asked whether they begin with a block move, and their answers.
class MoveRoutines {
 public:
  explicit MoveRoutines(const ProgramFlow& flow) : flow_(flow) {}

  std::optional<std::size_t> MoveOf(std::size_t routine) {
    auto [known, fresh] = moves_.try_emplace(routine);
    if (fresh) known->second = MoveOfRoutine(flow_, routine);
    return known->second;
  }

 private:
  const ProgramFlow& flow_;
  std::unordered_map<std::size_t, std::optional<std::size_t>> moves_;
};

std::optional<MoveSite> MoveSiteAt(const ProgramFlow& flow, std::size_t at, MoveRoutines& routines) {
  const ByteView bytes = flow.bytes;
  const int op = bytes.At(at);
  if (op == 0xED && (bytes.At(at + 1) == kLdir || bytes.At(at + 1) == kLddr)) return MoveSite{at, at};
  if (op != 0xCD || !bytes.Contains(at, 3)) return std::nullopt;
  const auto routine = flow.OffsetOf(static_cast<std::uint16_t>(bytes.WordAt(at + 1)));
  if (!routine) return std::nullopt;
  const std::optional<std::size_t> move = routines.MoveOf(*routine);
  if (!move) return std::nullopt;
  return MoveSite{at, *move};
}

}  // namespace

std::vector<MovedBlock> FindRelocatedBlocks(const ProgramFlow& flow) {
  std::vector<MovedBlock> blocks;
  const ByteView bytes = flow.bytes;
  MoveRoutines routines(flow);
  // Block moves and calls, found by memchr: each the first byte of a traced instruction.
  std::vector<std::size_t> sites;
  for (const std::uint8_t op : {std::uint8_t{0xED}, std::uint8_t{0xCD}}) {
    for (std::size_t at = 0; at + 1 < bytes.Size(); ++at) {
      const void* const hit = std::memchr(bytes.Data() + at, op, bytes.Size() - 1 - at);
      if (hit == nullptr) break;
      at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - bytes.Data());
      if (flow.UnitKindAt(at) == UnitKind::Instruction) sites.push_back(at);
    }
  }
  std::sort(sites.begin(), sites.end());
  std::vector<MovedBlock> copies;
  for (const std::size_t at : sites) {
    const std::optional<MoveSite> site = MoveSiteAt(flow, at, routines);
    if (!site) continue;
    if (const std::optional<MovedBlock> copy = BlockMovedAt(flow, site->loadsBefore, site->move))
      copies.push_back(*copy);
  }
  for (const MovedBlock& candidate : EnteredBlocks(flow, copies)) {
    const MovedBlock* const block = &candidate;
    const std::size_t length = LengthOf(*block);
    bool meets = false;
    for (const MovedStretch& moved : flow.moved.Blocks()) {
      meets = meets || RangesMeet(moved.runAt, LengthOf(moved), block->runAt, length) ||
              RangesMeet(static_cast<std::uint16_t>(flow.origin + moved.begin), LengthOf(moved), block->first, length);
    }
    for (const MovedBlock& other : blocks) {
      const std::size_t otherLength = static_cast<std::size_t>(other.last - other.first) + 1;
      meets = meets || RangesMeet(other.runAt, otherLength, block->runAt, length) ||
              RangesMeet(other.first, otherLength, block->first, length);
    }
    if (!meets) blocks.push_back(*block);
  }
  return blocks;
}

std::vector<std::uint32_t> FillTargetLoads(const ProgramFlow& flow) {
  std::vector<std::uint32_t> loads;
  const ByteView bytes = flow.bytes;
  const std::uint8_t* const data = bytes.Data();
  for (std::size_t at = 0; at + 1 < bytes.Size(); ++at) {
    // Block moves are rare: the search leaps from one EDh to the next.
    const void* const hit = std::memchr(data + at, 0xED, bytes.Size() - 1 - at);
    if (hit == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
    if (flow.UnitKindAt(at) != UnitKind::Instruction) continue;
    const int second = bytes.At(at + 1);
    if (second != kLdir && second != kLddr) continue;
    const PairLoads r = LoadsBefore(flow, at);
    if (!r.hl || !r.de) continue;
    const auto next = static_cast<std::uint16_t>(second == kLdir ? *r.hl + 1 : *r.hl - 1);
    if (*r.de == next) loads.push_back(static_cast<std::uint32_t>(r.deAt));
  }
  return loads;
}

}  // namespace quarnel
