#include "z80/code_evidence.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "z80/ac1_vectors.h"
#include "z80/flow_step.h"
#include "z80/register_loads.h"

namespace quarnel {
namespace {

// A routine ends within this many instructions.
constexpr int kLongestRoutine = 32;
// The ROM's fixed entry list: JP nn at 07E8h, 07EBh, ... 07FDh.
constexpr std::uint16_t kRomEntryList = 0x07E8;
constexpr std::uint16_t kRomEntryListEnd = 0x0800;
// A code address stored in the restarts' jump table in RAM (from
// kRestartJumps up to here) or in page zero's vectors is a vector.
constexpr std::uint16_t kRamVectorsEnd = 0x181A;
// The straight code after a load that is searched for its use.
constexpr int kUseSearch = 8;

constexpr std::uint8_t kJp = 0xC3;
// Two words at least, or two entries of a key byte and a word.
constexpr std::size_t kShortestTable = 2;

bool Printable(int byte) { return byte >= 0x20 && byte <= 0x7E; }

bool IsUnitStart(const ProgramFlow& flow, std::size_t offset) {
  return flow.UnitKindAt(offset) == UnitKind::Instruction;
}

bool InsideTracedUnit(const ProgramFlow& flow, std::size_t offset) {
  return flow.IsCode(offset) && flow.UnitKindAt(offset) == UnitKind::None;
}

bool Free(const ProgramFlow& flow, std::size_t offset) {
  return (flow.marks[offset] & (offset_mark::kCode | offset_mark::kWord)) == 0;
}

// The instruction's flow: where it goes and what it names.
FlowStep StepAt(const ProgramFlow& flow, std::size_t offset, const ProgramUnit& unit) {
  return StepOf(flow.bytes, offset, *unit.form, flow.AddressAt(offset));
}

bool EndsRoutine(const FlowStep& step) { return step.effect == FlowEffect::Jumps || step.effect == FlowEffect::Ends; }

// A target in the file must be where an instruction begins: not inside one,
// not a table's word.
bool TargetFits(const ProgramFlow& flow, const FlowStep& step) {
  if (step.named != NamedAddress::Target || step.restart) return true;
  const auto target = flow.OffsetOf(step.address);
  if (!target) return true;
  return !InsideTracedUnit(flow, *target) && (flow.marks[*target] & offset_mark::kWord) == 0;
}

// One step of a routine's reading: the instruction at offset, when it is
// one that code holds.
struct RoutineStep {
  bool fits = false;
  bool ends = false;
  std::size_t length = 0;
};

RoutineStep ReadStep(const ProgramFlow& flow, std::size_t at, int previous) {
  const ByteView bytes = flow.bytes;
  const int op = bytes.At(at);
  // Padding, a halt and RST 38h are no code of a routine.
  if (op == 0xFF || op == 0x76 || (op == 0x00 && previous == 0x00)) return {};
  if ((flow.marks[at] & offset_mark::kWord) != 0) return {};
  // Most instructions have no prefix and name no address: decided by table.
  const OperationFlow& plain = UnprefixedFlow()[static_cast<std::uint8_t>(op)];
  if (plain.goesOn && plain.length != 0 && bytes.Contains(at, plain.length)) return {true, false, plain.length};
  const ProgramUnit unit = InstructionAt(bytes, at);
  if (unit.kind != UnitKind::Instruction) return {};
  const FlowStep step = StepAt(flow, at, unit);
  if (!TargetFits(flow, step)) return {};
  return {true, EndsRoutine(step), unit.length};
}

// The register pair an LD rr,nn loads, and how its use is searched.
enum class Pair : std::uint8_t { BC, DE, HL, SP, IX, IY, None };

Pair LoadedPair(ByteView bytes, std::size_t offset) {
  switch (bytes.At(offset)) {
    case 0x01: return Pair::BC;
    case 0x11: return Pair::DE;
    case 0x21: return Pair::HL;
    case 0x31: return Pair::SP;
    case 0xDD: return bytes.At(offset + 1) == 0x21 ? Pair::IX : Pair::None;
    case 0xFD: return bytes.At(offset + 1) == 0x21 ? Pair::IY : Pair::None;
    default: return Pair::None;
  }
}

// The pair of the p field of an unprefixed operation byte.
Pair PairOfField(unsigned p) {
  constexpr Pair kPairs[] = {Pair::BC, Pair::DE, Pair::HL, Pair::SP};
  return kPairs[p & 3];
}

// True when the instruction writes the pair (other than by INC or DEC).
bool WritesPair(ByteView bytes, std::size_t at, Pair pair) {
  const int op = bytes.At(at);
  const unsigned x = static_cast<unsigned>(op) >> 6;
  const unsigned y = (static_cast<unsigned>(op) >> 3) & 7;
  const unsigned z = static_cast<unsigned>(op) & 7;
  if (pair == Pair::IX || pair == Pair::IY) {
    const int prefix = pair == Pair::IX ? 0xDD : 0xFD;
    if (op != prefix) return false;
    const int second = bytes.At(at + 1);
    return second == 0x21 || second == 0x2A || second == 0xE1;
  }
  // The registers of the pair as the y or z fields name them.
  const unsigned high = pair == Pair::BC ? 0 : pair == Pair::DE ? 2 : 4;
  if (x == 0 && z == 1 && (y & 1) == 0 && PairOfField(y >> 1) == pair) return true;  // LD rr,nn
  if (x == 3 && z == 1 && (y & 1) == 0 && PairOfField(y >> 1) == pair) return true;  // POP rr
  if (x == 1 && (y == high || y == high + 1) && op != 0x76) return true;             // LD r,r'
  if (x == 0 && (z == 4 || z == 5 || z == 6) && (y == high || y == high + 1)) return true;
  if (pair == Pair::HL && (op == 0x2A || op == 0xEB)) return true;
  if (pair == Pair::DE && op == 0xEB) return true;
  if (op == 0xED) {
    const int second = bytes.At(at + 1);
    if ((second & 0xCF) == 0x4B && PairOfField((static_cast<unsigned>(second) >> 4) & 3) == pair) return true;
  }
  return false;
}

// True when the instruction reads memory through HL, DE or BC.
bool UsesAsPointer(ByteView bytes, std::size_t at, Pair pair) {
  const int op = bytes.At(at);
  const unsigned x = static_cast<unsigned>(op) >> 6;
  const unsigned y = (static_cast<unsigned>(op) >> 3) & 7;
  const unsigned z = static_cast<unsigned>(op) & 7;
  switch (pair) {
    case Pair::BC: return op == 0x0A || op == 0x02;
    case Pair::DE: return op == 0x1A || op == 0x12;
    case Pair::HL:
      if (op == 0x76) return false;
      if (x == 1 && (y == 6 || z == 6)) return true;
      if (x == 2 && z == 6) return true;
      if (op == 0x34 || op == 0x35 || op == 0x36) return true;
      if (op == 0xCB) return (bytes.At(at + 1) & 7) == 6;
      if (op == 0xED) return bytes.At(at + 1) == 0x67 || bytes.At(at + 1) == 0x6F;
      return false;
    case Pair::IX:
    case Pair::IY: {
      const int prefix = pair == Pair::IX ? 0xDD : 0xFD;
      if (op != prefix) return false;
      const int second = bytes.At(at + 1);
      const unsigned sx = static_cast<unsigned>(second) >> 6;
      const unsigned sy = (static_cast<unsigned>(second) >> 3) & 7;
      const unsigned sz = static_cast<unsigned>(second) & 7;
      return second == 0xCB || second == 0x34 || second == 0x35 || second == 0x36 ||
             (sx == 1 && (sy == 6 || sz == 6) && second != 0x76) || (sx == 2 && sz == 6);
    }
    default: return false;
  }
}

}  // namespace

// A FORTH code field: a word that holds the address right behind itself,
// where the machine code of the word begins.
bool CodeFieldAt(const ProgramFlow& flow, std::size_t offset) {
  return flow.bytes.WordAt(offset) == static_cast<std::uint16_t>(flow.AddressAt(offset) + 2);
}

namespace {

// The reading of LooksLikeCode; longRoutine: a routine may go on past its
// first few dozen instructions, whose reading then speaks for it.
bool ReadsAsRoutine(const ProgramFlow& flow, std::size_t offset, bool longRoutine) {
  const ByteView bytes = flow.bytes;
  if (offset >= bytes.Size()) return false;
  if (flow.IsCode(offset)) return IsUnitStart(flow, offset);
  if (TextAt(bytes, offset) || bytes.At(offset) == 0x00 || CodeFieldAt(flow, offset)) return false;
  std::size_t at = offset;
  int previous = -1;
  for (int n = 0; n < kLongestRoutine; ++n) {
    if (at >= bytes.Size()) return false;
    if (flow.IsCode(at)) return IsUnitStart(flow, at);
    const RoutineStep step = ReadStep(flow, at, previous);
    if (!step.fits) return false;
    if (step.ends) return true;
    previous = bytes.At(at);
    at += step.length;
  }
  return longRoutine;
}

}  // namespace

bool LooksLikeCode(const ProgramFlow& flow, std::size_t offset) { return ReadsAsRoutine(flow, offset, false); }

bool MayBeRoutine(const ProgramFlow& flow, std::size_t offset) { return ReadsAsRoutine(flow, offset, true); }

namespace {

bool Letter(int byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// A frame's title runs this far at most.
constexpr std::size_t kLongestTitle = 64;

}  // namespace

bool TextAt(ByteView bytes, std::size_t offset) {
  std::size_t run = 0;
  std::size_t letters = 0;
  while (Printable(bytes.At(offset + run)) && run < 8) letters += Letter(bytes.At(offset + run++)) ? 1 : 0;
  if (run >= 8) return letters >= 4;
  if (run < 3 || letters < 3) return false;
  const int after = bytes.At(offset + run);
  // Three letters end a text only with a letter that carries bit 7: "NUL",'L'+80h.
  if (run == 3) return after >= 0x80 && Letter(after & 0x7F);
  return after == 0x00 || after == 0x0D || after >= 0x80;
}

std::size_t CodeBehindFrame(ByteView bytes, std::size_t frame) {
  const std::size_t behind = frame + 4;
  if (!TextAt(bytes, behind)) return behind;
  for (std::size_t at = behind; at < bytes.Size() && at - behind < kLongestTitle; ++at) {
    const int byte = bytes.At(at);
    if (byte == 0x00 || byte == 0x0D || byte >= 0x80) {
      // A line end may be followed by the zero that ends the title.
      const std::size_t end = byte == 0x0D && bytes.At(at + 1) == 0x00 ? at + 2 : at + 1;
      return end < bytes.Size() ? end : behind;
    }
  }
  return behind;
}

// Instructions looked at behind a PUSH for the jump that makes it a return address.
constexpr int kPushSearch = 4;

// True when a RET or an unconditional jump follows at offset, behind at
// most a few instructions that go on and touch neither the stack nor SP.
bool PushedForAReturn(ByteView bytes, std::size_t offset) {
  std::size_t at = offset;
  for (int n = 0; n < kPushSearch && at < bytes.Size(); ++n) {
    const int op = bytes.At(at);
    if (op == 0xC9 || op == 0xC3 || op == 0x18 || op == 0xE9) return true;
    if ((op == 0xDD || op == 0xFD) && bytes.At(at + 1) == 0xE9) return true;
    const ProgramUnit unit = InstructionAt(bytes, at);
    if (unit.kind != UnitKind::Instruction || unit.form == nullptr) return false;
    const FlowStep step = StepOf(bytes, at, *unit.form, 0);
    if (step.effect != FlowEffect::Continues) return false;
    // PUSH, POP, EX (SP),HL, LD SP, INC SP, DEC SP and their prefixed forms.
    const int plain = op == 0xDD || op == 0xFD ? bytes.At(at + 1) : op;
    if ((plain & 0xCB) == 0xC1 || plain == 0xE3 || plain == 0xF9 || plain == 0x31 || plain == 0x33 || plain == 0x3B ||
        (op == 0xED && (bytes.At(at + 1) & 0xCF) == 0x4B && (bytes.At(at + 1) & 0x30) == 0x30)) {
      return false;
    }
    at += unit.length;
  }
  return false;
}

LoadUse UseOfLoad(ByteView bytes, std::size_t offset) {
  Pair pair = LoadedPair(bytes, offset);
  if (pair == Pair::SP) return LoadUse::Address;
  if (pair == Pair::None) return LoadUse::Unknown;
  const OperationFlowTable& plain = UnprefixedFlow();
  std::size_t at = offset + InstructionAt(bytes, offset).length;
  for (int n = 0; n < kUseSearch && at < bytes.Size(); ++n) {
    const int op = bytes.At(at);
    // Most instructions have no prefix: their length and flow by table.
    const OperationFlow& flow = plain[static_cast<std::uint8_t>(op)];
    ProgramUnit unit{UnitKind::Instruction, flow.length, nullptr};
    if (flow.length == 0 || !bytes.Contains(at, flow.length)) {
      unit = InstructionAt(bytes, at);
      if (unit.kind != UnitKind::Instruction) return LoadUse::Unknown;
    }
    const int second = bytes.At(at + 1);
    const bool indexPair = pair == Pair::IX || pair == Pair::IY;
    const int prefix = pair == Pair::IX ? 0xDD : 0xFD;
    if (UsesAsPointer(bytes, at, pair)) return LoadUse::Address;
    // Jumped through, or put where a return finds it.
    if ((pair == Pair::HL && (op == 0xE9 || op == 0xE3)) ||
        (indexPair && op == prefix && (second == 0xE9 || second == 0xE3))) {
      return LoadUse::CodeAddress;
    }
    const bool pushes = (!indexPair && (op & 0xCF) == 0xC5 &&
                         PairOfField((static_cast<unsigned>(op) >> 4) & 3) == pair && pair != Pair::SP) ||
                        (indexPair && op == prefix && second == 0xE5);
    if (pushes) {
      // PUSH rr, then RET or a jump, or a jump behind a few instructions
      // that leave the stack as it is (LD HL,arg; JP routine): rr is where
      // the routine returns.
      return PushedForAReturn(bytes, at + unit.length) ? LoadUse::CodeAddress : LoadUse::Unknown;
    }
    // Block moves: HL and DE the addresses, BC the count.
    if (op == 0xED && (second & 0xE4) == 0xA0) return pair == Pair::BC ? LoadUse::Count : LoadUse::Address;
    // ADD HL,rr: HL is the base of a table, or the number it adds to; the
    // pair added is an offset or the base.
    if (!indexPair && (op & 0xCF) == 0x09) {
      const Pair added = PairOfField((static_cast<unsigned>(op) >> 4) & 3);
      if (pair == Pair::HL) return added == Pair::HL || added == Pair::SP ? LoadUse::Count : LoadUse::Address;
      if (added == pair) return LoadUse::Unknown;
    }
    if (indexPair && op == prefix && (second & 0xCF) == 0x09) {
      const unsigned p = (static_cast<unsigned>(second) >> 4) & 3;
      return p == 2 ? LoadUse::Count : LoadUse::Address;
    }
    if (!indexPair && op == 0xED && (second & 0xCF) == 0x4A &&
        PairOfField((static_cast<unsigned>(second) >> 4) & 3) == pair) {
      return LoadUse::Count;  // ADC HL,rr
    }
    // LD A,B or LD A,C of a loaded BC: a count tested for zero.
    if (pair == Pair::BC && (op == 0x78 || op == 0x79)) return LoadUse::Count;
    // EX DE,HL moves the value to the other pair.
    if (op == 0xEB && (pair == Pair::HL || pair == Pair::DE)) {
      pair = pair == Pair::HL ? Pair::DE : Pair::HL;
      at += unit.length;
      continue;
    }
    if (WritesPair(bytes, at, pair)) return LoadUse::Unknown;
    const FlowEffect effect = unit.form == nullptr ? flow.effect : StepOf(bytes, at, *unit.form, 0).effect;
    if (effect != FlowEffect::Continues && effect != FlowEffect::Branches) return LoadUse::Unknown;
    at += unit.length;
  }
  return LoadUse::Unknown;
}

namespace {

// Where a store of the loaded pair goes, when the instruction after the load
// is one: LD (nn),HL, LD (nn),rr, LD (nn),IX.
std::optional<std::uint16_t> StoredAt(ByteView bytes, std::size_t offset) {
  const Pair pair = LoadedPair(bytes, offset);
  const std::size_t at = offset + InstructionAt(bytes, offset).length;
  const int op = bytes.At(at);
  const int second = bytes.At(at + 1);
  const auto word = [&](std::size_t from) { return static_cast<std::uint16_t>(bytes.WordAt(from)); };
  if (!bytes.Contains(at, 3)) return std::nullopt;
  if (pair == Pair::HL && op == 0x22) return word(at + 1);
  if ((pair == Pair::IX && op == 0xDD && second == 0x22) || (pair == Pair::IY && op == 0xFD && second == 0x22)) {
    if (!bytes.Contains(at, 4)) return std::nullopt;
    return word(at + 2);
  }
  if (op == 0xED && (second & 0xCF) == 0x43 && PairOfField((static_cast<unsigned>(second) >> 4) & 3) == pair) {
    if (!bytes.Contains(at, 4)) return std::nullopt;
    return word(at + 2);
  }
  return std::nullopt;
}

bool IsVectorCell(std::uint16_t address) {
  return (address >= kRestartJumps && address < kRamVectorsEnd) || address < kPageZeroVectorsEnd;
}

// Counts the entries of a table at offset with the given stride, the word
// keyOffset bytes into each entry, that point at code.
std::size_t TableEntries(const ProgramFlow& flow, std::size_t offset, std::size_t stride, std::size_t keyBytes) {
  std::size_t count = 0;
  for (std::size_t at = offset; flow.bytes.Contains(at, stride); at += stride) {
    bool free = true;
    for (std::size_t i = 0; i < stride; ++i) free = free && Free(flow, at + i);
    if (!free) break;
    if (count > 0 && (flow.marks[at] & offset_mark::kLabel) != 0) break;
    // 0000h and FFFFh end tables, or are offsets of nought, even where the file begins at 0000h.
    const auto word = static_cast<std::uint16_t>(flow.bytes.WordAt(at + keyBytes));
    if (word == 0x0000 || word == 0xFFFF) break;
    const auto target = flow.OffsetOf(word);
    if (!target || InsideTracedUnit(flow, *target) || !LooksLikeCode(flow, *target)) break;
    ++count;
  }
  return count;
}

void AddTable(const ProgramFlow& flow, std::size_t offset, std::size_t count, std::size_t stride, std::size_t keyBytes,
              Evidence& found) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t word = offset + i * stride + keyBytes;
    const auto target = static_cast<std::uint16_t>(flow.bytes.WordAt(word));
    found.words.push_back({static_cast<std::uint32_t>(word), target, true});
  }
}

}  // namespace

namespace {

std::size_t JumpsFrom(const ProgramFlow& flow, std::size_t offset);

// The first two words of a table at offset, as words or after a key byte,
// point into the file but not inside traced instructions: asked before the
// search for a dispatch, which costs more.
bool MayBeTable(const ProgramFlow& flow, std::size_t offset) {
  // Two words at least, in bytes that nothing traced holds.
  for (std::size_t i = 1; i < 2 * kShortestTable; ++i) {
    if (!flow.bytes.Contains(offset + i) || !Free(flow, offset + i)) return false;
  }
  const auto pointsFitting = [&flow](std::size_t at) {
    const std::int32_t word = flow.bytes.WordAt(at);
    if (word == ByteView::kPastEnd) return false;
    const auto target = flow.OffsetOf(static_cast<std::uint16_t>(word));
    return target && !InsideTracedUnit(flow, *target);
  };
  return (pointsFitting(offset) && pointsFitting(offset + 2)) ||
         (pointsFitting(offset + 1) && pointsFitting(offset + 4)) ||
         (pointsFitting(offset) && pointsFitting(offset + 3));
}

// The code that a table's address is loaded for is searched this far.
constexpr std::size_t kDispatchSearch = 32;

// True when the instruction at offset jumps through a register: JP (HL),
// JP (IX), JP (IY), or PUSH rr or EX (SP),HL with a RET right behind.
bool JumpsThroughRegister(ByteView bytes, std::size_t at) {
  const int op = bytes.At(at);
  if (op == 0xE9) return true;
  const bool index = op == 0xDD || op == 0xFD;
  if (index && bytes.At(at + 1) == 0xE9) return true;
  const std::size_t length = index ? 2 : 1;
  const int second = bytes.At(at + 1);
  const bool pushes = (op & 0xCF) == 0xC5 || op == 0xE3 || (index && (second == 0xE5 || second == 0xE3));
  return pushes && bytes.At(at + length) == 0xC9;
}

// A block move's target where a table of code addresses is copied to: the
// AC1's restart vectors in RAM, or page zero.
bool IsVectorArea(std::uint16_t address) { return (address >= 0x1800 && address < 0x1900) || address < 0x0100; }

// True when the code after the load at offset, along its branches, jumps
// through a register within a few dozen instructions, or calls a routine
// that does so at once (CALL (HL) as a Z80 writes it), or copies the table
// into a vector area: the table is a dispatch table, its words code addresses.
bool DispatchesAfter(const ProgramFlow& flow, std::size_t offset) {
  const ByteView bytes = flow.bytes;
  // LD HL,table; LD DE,vectors; LD BC,count; LDIR, in any order.
  if (bytes.At(offset) == 0x21) {
    bool toVectors = false;
    std::size_t at = offset + 3;
    for (int n = 0; n < 4 && at + 1 < bytes.Size(); ++n) {
      const int op = bytes.At(at);
      if (op == 0x11) toVectors = IsVectorArea(static_cast<std::uint16_t>(bytes.WordAt(at + 1)));
      if (op == 0xED && bytes.At(at + 1) == 0xB0) return toVectors;
      if (op != 0x11 && op != 0x01) break;
      at += 3;
    }
  }
  const OperationFlowTable& plain = UnprefixedFlow();
  // Each instruction seen adds at most two places to go on at: the arrays hold all.
  std::array<std::size_t, 2 * kDispatchSearch + 1> pending;
  std::size_t pendingCount = 0;
  std::size_t seenCount = 0;
  // The places seen, in a small table open by hash: at most kDispatchSearch of them.
  constexpr std::size_t kSeenSlots = 128;
  static_assert(kSeenSlots > 2 * kDispatchSearch);
  std::array<std::uint32_t, kSeenSlots> seen;
  seen.fill(0xFFFFFFFF);
  const auto firstVisit = [&seen](std::size_t at) {
    std::size_t slot = (static_cast<std::uint32_t>(at) * 2654435761U) >> 25;
    while (seen[slot] != 0xFFFFFFFF) {
      if (seen[slot] == at) return false;
      slot = (slot + 1) % kSeenSlots;
    }
    seen[slot] = static_cast<std::uint32_t>(at);
    return true;
  };
  pending[pendingCount++] = offset + InstructionAt(bytes, offset).length;
  while (pendingCount > 0 && seenCount < kDispatchSearch) {
    const std::size_t at = pending[--pendingCount];
    if (at >= bytes.Size() || !IsUnitStart(flow, at) || !firstVisit(at)) continue;
    ++seenCount;
    if (JumpsThroughRegister(bytes, at)) return true;
    // Most instructions only go on: their length by table.
    const OperationFlow& flowOf = plain[static_cast<std::uint8_t>(bytes.At(at))];
    if (flowOf.goesOn && flowOf.length != 0) {
      pending[pendingCount++] = at + flowOf.length;
      continue;
    }
    const ProgramUnit unit = InstructionAt(bytes, at);
    if (unit.kind != UnitKind::Instruction) continue;
    const FlowStep step = StepAt(flow, at, unit);
    if (step.named == NamedAddress::Target && !step.restart) {
      if (const auto target = flow.OffsetOf(step.address)) {
        // A routine called is not searched, only asked whether it jumps through a register at once.
        if (step.effect == FlowEffect::Calls) {
          if (JumpsThroughRegister(bytes, *target)) return true;
        } else {
          pending[pendingCount++] = *target;
        }
      }
    }
    if (step.effect != FlowEffect::Jumps && step.effect != FlowEffect::Ends) pending[pendingCount++] = at + unit.length;
  }
  return false;
}

}  // namespace

namespace {

// A command's name runs this far at most.
constexpr std::size_t kLongestName = 16;

// Where the word of an entry of names and words at offset stands: behind a
// name of printable characters that ends in one with bit 7 or in 00h.
std::optional<std::size_t> WordBehindName(const ProgramFlow& flow, std::size_t offset) {
  std::size_t at = offset;
  while (at < flow.bytes.Size() && at - offset < kLongestName && Printable(flow.bytes.At(at))) ++at;
  if (at == offset || at >= flow.bytes.Size()) return std::nullopt;
  const int end = flow.bytes.At(at);
  if (end != 0x00 && !(end >= 0x80 && Printable(end & 0x7F))) return std::nullopt;
  return at + 1;
}

// A table of a name and a word, each name ended by its byte with bit 7 or a
// 00h ("DUM",'P'+80h, DEFW dump), walked by code that jumps through the word.
bool FindNamedEntries(const ProgramFlow& flow, const LoadedImmediate& load, std::size_t offset, Evidence& found) {
  constexpr std::size_t kMostEntries = 256;
  std::vector<std::size_t> words;
  for (std::size_t at = offset; words.size() < kMostEntries;) {
    const std::optional<std::size_t> word = WordBehindName(flow, at);
    if (!word || !flow.bytes.Contains(*word, 2)) break;
    bool free = true;
    for (std::size_t i = at; i < *word + 2; ++i) free = free && Free(flow, i);
    if (!free || (!words.empty() && (flow.marks[at] & offset_mark::kLabel) != 0)) break;
    const auto target = flow.OffsetOf(static_cast<std::uint16_t>(flow.bytes.WordAt(*word)));
    if (!target || InsideTracedUnit(flow, *target) || !LooksLikeCode(flow, *target)) break;
    words.push_back(*word);
    at = *word + 2;
  }
  if (words.size() < kShortestTable || !DispatchesAfter(flow, load.offset)) return false;
  for (const std::size_t word : words) {
    found.words.push_back(
        {static_cast<std::uint32_t>(word), static_cast<std::uint16_t>(flow.bytes.WordAt(word)), true});
  }
  return true;
}

}  // namespace

void FindLoadedTables(const ProgramFlow& flow, const std::vector<LoadedImmediate>& loads, std::size_t& cursor,
                      Evidence& found) {
  for (; cursor < loads.size(); ++cursor) {
    const LoadedImmediate& load = loads[cursor];
    const auto offset = flow.OffsetOf(load.value);
    if (!offset || !Free(flow, *offset)) continue;
    if (load.use == LoadUse::Count) continue;
    // A table of JP nn, jumped into through HL, is code.
    if (const std::size_t jumps = JumpsFrom(flow, *offset); jumps > 0) {
      for (std::size_t i = 0; i < jumps; ++i) found.entries.push_back(flow.AddressAt(*offset + 3 * i));
      continue;
    }
    // Words that point at code are code addresses only where the code jumps
    // through what it reads: a table of numbers lands on code as well.
    // Names are asked first: a key byte and a word may read as a text too.
    if (TextAt(flow.bytes, *offset) && FindNamedEntries(flow, load, *offset, found)) continue;
    if (!MayBeTable(flow, *offset)) continue;
    // Words, a key byte and a word, or a word and a key byte, in that order.
    struct Shape {
      std::size_t stride;
      std::size_t keyBytes;
    };
    constexpr Shape kShapes[] = {{2, 0}, {3, 1}, {3, 0}};
    for (const Shape& shape : kShapes) {
      const std::size_t entries = TableEntries(flow, *offset, shape.stride, shape.keyBytes);
      if (entries < kShortestTable) continue;
      if (DispatchesAfter(flow, load.offset)) AddTable(flow, *offset, entries, shape.stride, shape.keyBytes, found);
      break;
    }
  }
}

namespace {

// A table of addresses at offset: words that point at data in the file or
// are 0000h, to the next label, code or table; the number of words, when two
// of them at least point into the file. A word that points at code ends the
// table: tables of code addresses are another rule's, and numbers that
// happen to lie in the file land on code as often as not.
std::size_t PointerWords(const ProgramFlow& flow, std::size_t offset) {
  std::size_t words = 0;
  std::size_t pointers = 0;
  for (std::size_t at = offset; flow.bytes.Contains(at, 2) && Free(flow, at) && Free(flow, at + 1); at += 2) {
    if (words > 0 && (flow.marks[at] & offset_mark::kLabel) != 0) break;
    if ((flow.marks[at + 1] & offset_mark::kLabel) != 0) break;
    const auto value = static_cast<std::uint16_t>(flow.bytes.WordAt(at));
    const auto target = flow.OffsetOf(value);
    // A word 0000h is a pointer not set, first ones too (a disk parameter header's translation table).
    if (target && !flow.IsCode(*target)) {
      ++pointers;
    } else if (value != 0) {
      break;
    }
    ++words;
  }
  // Zeros at the end belong to what follows.
  while (words > 0 && flow.bytes.WordAt(offset + 2 * (words - 1)) == 0) --words;
  return pointers >= 2 ? words : 0;
}

// A CP/M disk parameter header: the translation table (0000h or in the
// file), three scratch words the BDOS fills (0000h in the file), the
// directory buffer, the disk parameter block (in the file), the check and
// the allocation vectors; for each drive one, back to back. How many at
// offset.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kMostDrives = 16;

std::size_t DiskParameterHeaders(const ProgramFlow& flow, std::size_t offset) {
  const auto data = [&](std::uint16_t value) {
    const auto target = flow.OffsetOf(value);
    return target && !flow.IsCode(*target);
  };
  std::size_t headers = 0;
  for (std::size_t at = offset; headers < kMostDrives && flow.bytes.Contains(at, kHeaderBytes); at += kHeaderBytes) {
    for (std::size_t i = 0; i < kHeaderBytes; ++i) {
      if (!Free(flow, at + i) || (i > 0 && (flow.marks[at + i] & offset_mark::kLabel) != 0)) return headers;
    }
    const auto word = [&](std::size_t i) { return static_cast<std::uint16_t>(flow.bytes.WordAt(at + 2 * i)); };
    if (word(0) != 0 && !data(word(0))) return headers;
    if (word(1) != 0 || word(2) != 0 || word(3) != 0 || !data(word(5))) return headers;
    if (word(4) == 0 || word(6) == 0 || word(7) == 0) return headers;
    ++headers;
  }
  return headers;
}

}  // namespace

void FindLoadedPointerTables(const ProgramFlow& flow, const std::vector<LoadedImmediate>& loads, std::size_t& cursor,
                             const std::vector<bool>& byteTables, Evidence& found) {
  for (; cursor < loads.size(); ++cursor) {
    const LoadedImmediate& load = loads[cursor];
    const auto offset = flow.OffsetOf(load.value);
    if (!offset || !Free(flow, *offset)) continue;
    if (*offset < byteTables.size() && byteTables[*offset]) continue;
    const LoadUse use = load.use;
    if (use == LoadUse::Count || use == LoadUse::CodeAddress) continue;
    std::size_t words = PointerWords(flow, *offset);
    if (words == 0) words = DiskParameterHeaders(flow, *offset) * (kHeaderBytes / 2);
    for (std::size_t i = 0; i < words; ++i) {
      const std::size_t word = *offset + 2 * i;
      const auto target = static_cast<std::uint16_t>(flow.bytes.WordAt(word));
      if (target != 0) found.words.push_back({static_cast<std::uint32_t>(word), target, false});
    }
    if (words > 0) {  // one a round: the next may start inside it
      ++cursor;
      return;
    }
  }
}

// Every offset from `from` below `end` that holds the byte, found by memchr.
template <typename Found>
void EachByte(const std::uint8_t* data, std::size_t from, std::size_t end, std::uint8_t byte, Found found) {
  while (from < end) {
    const void* const hit = std::memchr(data + from, byte, end - from);
    if (hit == nullptr) return;
    const auto at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
    found(at);
    from = at + 1;
  }
}

EvidenceCandidates FindCandidates(const ProgramFlow& flow) {
  EvidenceCandidates candidates;
  const std::uint8_t* const data = flow.bytes.Data();
  const std::size_t size = flow.bytes.Size();
  if (size < 3) return candidates;
  EachByte(data, 0, size - 2, kJp, [&](std::size_t at) { candidates.jumps.push_back(static_cast<std::uint32_t>(at)); });
  EachByte(data, 2, size - 1, 0xED, [&](std::size_t at) {
    if (data[at + 1] != 0x47) return;
    if (data[at - 2] == 0x3E) {
      candidates.vectorPages.push_back(static_cast<std::uint32_t>(at - 2));
    } else {
      candidates.otherPages.push_back(static_cast<std::uint32_t>(at));
    }
  });
  // A code field holds the address two behind its own: its high byte, at
  // its second byte, is the page of that address. Each page is searched
  // for its own number.
  for (std::size_t at = 0; at + 2 < size;) {
    const auto behind = static_cast<std::uint16_t>(flow.origin + at + 2);
    // The offsets whose words would point into the same page as this one's.
    const std::size_t pageEnd = std::min(size - 2, at + (0x100 - (behind & 0xFF)));
    const auto high = static_cast<std::uint8_t>(behind >> 8);
    EachByte(data, at + 1, pageEnd + 1, high, [&](std::size_t second) {
      const std::size_t word = second - 1;
      if (data[word] == static_cast<std::uint8_t>(flow.origin + word + 2)) {
        candidates.codeFields.push_back(static_cast<std::uint32_t>(word));
      }
    });
    at = pageEnd;
  }
  return candidates;
}

namespace {

// True when the routine at offset ends, within a few dozen instructions of
// straight code, in RETI or in EI and RET: an interrupt routine.
bool ReturnsFromInterrupt(const ProgramFlow& flow, std::size_t offset, int most = kLongestRoutine) {
  const ByteView bytes = flow.bytes;
  std::size_t at = offset;
  int previous = -1;
  for (int n = 0; n < most && at < bytes.Size(); ++n) {
    const ProgramUnit unit = InstructionAt(bytes, at);
    if (unit.kind != UnitKind::Instruction) return false;
    const int op = bytes.At(at);
    if (op == 0xED && bytes.At(at + 1) == 0x4D) return true;
    if (op == 0xC9) return previous == 0xFB;
    const FlowStep step = StepAt(flow, at, unit);
    // A jump to the exit that the interrupt routines share is followed.
    if (step.effect == FlowEffect::Jumps && step.named == NamedAddress::Target) {
      const auto target = flow.OffsetOf(step.address);
      if (!target) return false;
      previous = -1;
      at = *target;
      continue;
    }
    if (EndsRoutine(step)) return false;
    previous = op;
    at += unit.length;
  }
  return false;
}

// The page that the traced LD I,A at offset loads, where the instruction
// before it loads A from the high byte of a pair loaded before (LD HL,ivt;
// LD A,H; LD I,A).
std::optional<std::uint16_t> PageLoadedByPair(const ProgramFlow& flow, std::size_t offset) {
  if (!IsUnitStart(flow, offset)) return std::nullopt;
  const std::optional<std::size_t> before = InstructionBefore(flow, offset);
  if (!before) return std::nullopt;
  const int op = flow.bytes.At(*before);
  if (op != 0x7C && op != 0x7A && op != 0x78) return std::nullopt;  // LD A,H; LD A,D; LD A,B
  const PairLoads loads = LoadsBefore(flow, *before);
  const std::optional<std::uint16_t> pair = op == 0x7C ? loads.hl : op == 0x7A ? loads.de : loads.bc;
  if (!pair) return std::nullopt;
  return static_cast<std::uint16_t>(*pair & 0xFF00);
}

// The vectors on the page that point at interrupt routines.
void TakeVectorsOnPage(const ProgramFlow& flow, std::uint16_t page, Evidence& found) {
  // The vectors lie at even addresses of the page.
  for (unsigned low = 0; low < 0x100; low += 2) {
    const auto offset = flow.OffsetOf(static_cast<std::uint16_t>(page + low));
    if (!offset || !flow.bytes.Contains(*offset, 2) || !Free(flow, *offset) || !Free(flow, *offset + 1)) continue;
    const auto target = flow.OffsetOf(static_cast<std::uint16_t>(flow.bytes.WordAt(*offset)));
    if (!target || InsideTracedUnit(flow, *target) || !LooksLikeCode(flow, *target)) continue;
    if (!ReturnsFromInterrupt(flow, *target)) continue;
    found.words.push_back({static_cast<std::uint32_t>(*offset), flow.AddressAt(*target), true});
  }
}

constexpr std::uint8_t kLdA = 0x3E;
constexpr std::uint8_t kOut = 0xD3;

bool IsCtcPort(std::uint8_t port) { return port <= 0x03; }
bool IsPioControlPort(std::uint8_t port) { return port == 0x06 || port == 0x07 || port == 0x0A || port == 0x0B; }

// Each traced LD A,n; OUT (port),A of a CTC's or a PIO's port: the offset
// of its OUT. A byte that the byte written just before announces as
// something else, a CTC's time constant or a PIO's mask of bits, is left out.
template <typename Found>
void EachDeviceWrite(const ProgramFlow& flow, Found found) {
  const std::uint8_t* const data = flow.bytes.Data();
  const std::size_t size = flow.bytes.Size();
  if (size < 4) return;
  EachByte(data, 2, size - 1, kOut, [&](std::size_t at) {
    const std::uint8_t port = data[at + 1];
    if (data[at - 2] != kLdA || (!IsCtcPort(port) && !IsPioControlPort(port))) return;
    if (!IsUnitStart(flow, at) || !IsUnitStart(flow, at - 2)) return;
    if (at >= 6 && data[at - 6] == kLdA && data[at - 4] == kOut && data[at - 3] == port && IsUnitStart(flow, at - 6)) {
      const std::uint8_t before = data[at - 5];
      const bool timeConstant = IsCtcPort(port) && (before & 0x05) == 0x05;
      const bool mask = IsPioControlPort(port) && ((before & 0xCF) == 0xCF || (before & 0x1F) == 0x17);
      if (timeConstant || mask) return;
    }
    found(at, port, data[at - 1]);
  });
}

// A routine that a device's vector names may be long: a clock's that counts
// seconds, minutes and hours on.
constexpr int kLongestDeviceRoutine = 128;

// The vectors that devices get from traced code on a page that I holds: the
// low byte written to a PIO's control port (an even one) names its vector,
// the one written to a CTC's channel 0 the first of four, one per channel.
// Each such word that points at a routine ending in a return from the
// interrupt, within a hundred instructions or so of straight code, is the
// device's routine (the search on the whole page reads only a few dozen);
// the table gets its label.
void TakeDeviceVectors(const ProgramFlow& flow, const std::vector<std::uint16_t>& pages, Evidence& found) {
  EachDeviceWrite(flow, [&](std::size_t, std::uint8_t port, std::uint8_t value) {
    if ((value & 1) != 0 || (IsCtcPort(port) && port != 0x00)) return;
    const unsigned vectors = IsCtcPort(port) ? 4 : 1;
    for (const std::uint16_t page : pages) {
      const auto table = static_cast<std::uint16_t>(page | value);
      bool labelled = false;
      for (unsigned k = 0; k < vectors; ++k) {
        const auto offset = flow.OffsetOf(static_cast<std::uint16_t>(table + 2 * k));
        if (!offset || !flow.bytes.Contains(*offset, 2) || !Free(flow, *offset) || !Free(flow, *offset + 1)) continue;
        const auto target = flow.OffsetOf(static_cast<std::uint16_t>(flow.bytes.WordAt(*offset)));
        if (!target || InsideTracedUnit(flow, *target) || !MayBeRoutine(flow, *target) ||
            !ReturnsFromInterrupt(flow, *target, kLongestDeviceRoutine)) {
          continue;
        }
        if (!labelled) found.labels.push_back(table);
        labelled = true;
        found.words.push_back({static_cast<std::uint32_t>(*offset), flow.AddressAt(*target), true});
      }
    }
  });
}

}  // namespace

void FindInterruptTables(const ProgramFlow& flow, const EvidenceCandidates& candidates,
                         const std::vector<LoadedImmediate>& loads, Evidence& found) {
  std::vector<std::uint16_t> pages;
  for (const std::uint32_t at : candidates.vectorPages) {
    if (IsUnitStart(flow, at)) pages.push_back(static_cast<std::uint16_t>(flow.bytes.At(at + 1) << 8));
  }
  for (const std::uint32_t at : candidates.otherPages) {
    if (const std::optional<std::uint16_t> page = PageLoadedByPair(flow, at)) pages.push_back(*page);
  }
  if (pages.empty()) return;
  TakeDeviceVectors(flow, pages, found);
  for (const std::uint16_t page : pages) TakeVectorsOnPage(flow, page, found);
  // A table on a page of RAM that the program fills: the routine whose
  // address it stores there (LD HL,isr; LD (19FEh),HL) is an interrupt routine.
  for (const LoadedImmediate& load : loads) {
    const auto offset = flow.OffsetOf(load.value);
    if (!offset || !Free(flow, *offset)) continue;
    const std::optional<std::uint16_t> stored = StoredAt(flow.bytes, load.offset);
    if (!stored || std::find(pages.begin(), pages.end(), static_cast<std::uint16_t>(*stored & 0xFF00)) == pages.end())
      continue;
    if (LooksLikeCode(flow, *offset) && ReturnsFromInterrupt(flow, *offset)) found.entries.push_back(load.value);
  }
}

void FindCodeFields(const ProgramFlow& flow, const EvidenceCandidates& candidates, Evidence& found) {
  for (const std::uint32_t at : candidates.codeFields) {
    if (!Free(flow, at) || !Free(flow, at + 1) || !LooksLikeCode(flow, at + 2)) continue;
    found.words.push_back({at, flow.AddressAt(at + 2), true});
  }
}

void FindLoadedCodeAddresses(const ProgramFlow& flow, const std::vector<LoadedImmediate>& loads, std::size_t& cursor,
                             Evidence& found) {
  for (; cursor < loads.size(); ++cursor) {
    const LoadedImmediate& load = loads[cursor];
    const auto offset = flow.OffsetOf(load.value);
    if (!offset || !Free(flow, *offset)) continue;
    const LoadUse use = load.use;
    const std::optional<std::uint16_t> stored = StoredAt(flow.bytes, load.offset);
    const bool vector = stored && IsVectorCell(*stored);
    if ((use == LoadUse::CodeAddress || vector) && LooksLikeCode(flow, *offset)) found.entries.push_back(load.value);
  }
}

namespace {

// The JP nn at offset, when its target is where code may begin.
bool FittingJump(const ProgramFlow& flow, std::size_t offset) {
  if (flow.bytes.At(offset) != kJp || !flow.bytes.Contains(offset, 3)) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!Free(flow, offset + i)) return false;
  }
  const auto target = flow.OffsetOf(static_cast<std::uint16_t>(flow.bytes.WordAt(offset + 1)));
  return !target || LooksLikeCode(flow, *target);
}

std::size_t JumpsFrom(const ProgramFlow& flow, std::size_t offset) {
  std::size_t count = 0;
  while (FittingJump(flow, offset + 3 * count)) ++count;
  return count;
}

bool InRomEntryList(std::uint16_t address) {
  return address >= kRomEntryList && address < kRomEntryListEnd && (address - kRomEntryList) % 3 == 0;
}

// A JP block needs this many jumps where nothing else speaks for it.
constexpr std::size_t kJumpsAlone = 3;

}  // namespace

void FindJumpBlocks(const ProgramFlow& flow, const EvidenceCandidates& candidates, Evidence& found) {
  const ByteView bytes = flow.bytes;
  std::size_t next = 0;  // behind the last block found
  for (const std::uint32_t at : candidates.jumps) {
    if (at < next || !Free(flow, at)) continue;
    const bool atStart = at == 0;
    const bool behindJump = at >= 3 && IsUnitStart(flow, at - 3) && bytes.At(at - 3) == kJp;
    const bool romList = InRomEntryList(flow.AddressAt(at));
    const std::size_t count = JumpsFrom(flow, at);
    if (count == 0) continue;
    if (count >= kJumpsAlone || behindJump || romList || (atStart && count >= 2)) {
      // A block that goes on from a traced jump is one with it, and its label is the first jump's.
      (behindJump ? found.entries : found.starts).push_back(flow.AddressAt(at));
      for (std::size_t i = 1; i < count; ++i) found.entries.push_back(flow.AddressAt(at + 3 * i));
      next = at + 3 * count;
    }
  }
}

namespace {

// An unnamed table needs this many words pointing at code.
constexpr std::size_t kUnnamedWords = 4;

}  // namespace

void FindUnnamedTables(const ProgramFlow& flow, Evidence& found) {
  const ByteView bytes = flow.bytes;
  for (std::size_t at = 0; at + 2 <= bytes.Size(); ++at) {
    if (!Free(flow, at)) continue;
    const std::size_t words = TableEntries(flow, at, 2, 0);
    if (words >= kUnnamedWords) {
      found.notes.push_back({static_cast<std::uint32_t>(at), NoteKind::UnusedTable, static_cast<std::uint16_t>(words)});
      at += 2 * words - 1;
    }
  }
}

namespace {

// A routine of this many instructions at least.
constexpr int kShortestRoutine = 2;

// The bytes from offset to end decode as routines, the last ending at end
// in a return or jump; the starts of the routines behind each end are
// added as entries.
bool RoutinesFill(const ProgramFlow& flow, std::size_t offset, std::size_t end, std::vector<std::uint16_t>& starts) {
  const ByteView bytes = flow.bytes;
  if (CodeFieldAt(flow, offset)) return false;
  std::size_t at = offset;
  int previous = -1;
  bool ended = false;
  int sinceEnd = 0;
  int instructions = 0;
  // The starts go straight to the caller's list, and are taken back when the bytes fail.
  const std::size_t before = starts.size();
  starts.push_back(flow.AddressAt(offset));
  const auto fail = [&starts, before] {
    starts.resize(before);
    return false;
  };
  std::size_t printable = 0;
  bool routineStart = true;
  while (at < end) {
    // A text where a routine would begin, such as "DRE",'I'+80h whose end mark reads as RET.
    if (routineStart && TextAt(bytes, at)) return fail();
    // Nor with 00h, which a table of small numbers or padding begins with.
    if (routineStart && bytes.At(at) == 0x00) return fail();
    const RoutineStep step = ReadStep(flow, at, previous);
    if (!step.fits || at + step.length > end) return fail();
    for (std::size_t i = 0; i < step.length; ++i) {
      printable = Printable(bytes.At(at + i)) ? printable + 1 : 0;
      if (printable >= 5) return fail();
    }
    if (ended) starts.push_back(flow.AddressAt(at));
    ++instructions;
    ended = step.ends;
    routineStart = step.ends;
    sinceEnd = step.ends ? 0 : sinceEnd + 1;
    if (sinceEnd > kLongestRoutine) return fail();
    previous = bytes.At(at);
    at += step.length;
  }
  // The last instruction ends the routine: code that runs into traced code
  // would be reached by that code's label, and is not taken.
  if (!ended) return fail();
  // A lone return or jump that nothing names is no routine worth the name.
  if (instructions < kShortestRoutine) return fail();
  return true;
}

bool IsPadding(int byte) { return byte == 0x00 || byte == 0xFF; }

// True when the bytes before end may be a return or a jump: RET, JP nn,
// JR e, JP (HL), JP (IX), JP (IY), RETI, RETN. Asked of every data region
// before it is decoded.
bool EndsInRoutineEnd(ByteView bytes, std::size_t end) {
  const auto before = [&bytes, end](std::size_t back) { return back <= end ? bytes.At(end - back) : -1; };
  const int last = before(1);
  if (last == 0xC9 || last == 0xE9 || before(3) == kJp || before(2) == 0x18) return true;
  if (before(2) == 0xED && (last == 0x4D || last == 0x45)) return true;
  return (before(2) == 0xDD || before(2) == 0xFD) && last == 0xE9;
}

// True when the traced unit that ends right before offset is a return or an
// unconditional jump: what follows it is reached, if at all, from elsewhere.
bool BehindRoutineEnd(const ProgramFlow& flow, std::size_t offset) {
  for (std::size_t back = 1; back <= kLongestInstruction && back <= offset; ++back) {
    const std::size_t start = offset - back;
    if (flow.UnitKindAt(start) == UnitKind::None) continue;
    if (flow.UnitKindAt(start) != UnitKind::Instruction) return false;
    const ProgramUnit unit = InstructionAt(flow.bytes, start);
    if (unit.kind != UnitKind::Instruction || start + unit.length != offset) return false;
    return EndsRoutine(StepAt(flow, start, unit));
  }
  return false;
}

}  // namespace

namespace {

// The first offset from `at` on that no unit or table word holds, or size.
// Traced code is most of a file: its marks are passed over eight at a time.
std::size_t NextFree(const std::uint8_t* marks, std::size_t at, std::size_t size) {
  constexpr std::uint64_t kCodeInEvery = 0x0808080808080808ULL;
  static_assert(offset_mark::kCode == 0x08);
  while (at + 8 <= size) {
    std::uint64_t eight;
    std::memcpy(&eight, marks + at, 8);
    if ((eight & kCodeInEvery) != kCodeInEvery) break;
    at += 8;
  }
  while (at < size && (marks[at] & (offset_mark::kCode | offset_mark::kWord)) != 0) ++at;
  return at;
}

}  // namespace

void FindUnreachedRoutines(const ProgramFlow& flow, Evidence& found) {
  const ByteView bytes = flow.bytes;
  const std::uint8_t* const marks = flow.marks.data();
  for (std::size_t at = NextFree(marks, 0, bytes.Size()); at < bytes.Size(); at = NextFree(marks, at, bytes.Size())) {
    std::size_t end = at;
    while (end < bytes.Size() && Free(flow, end)) ++end;
    if (end - at < static_cast<std::size_t>(kShortestRoutine) || !EndsInRoutineEnd(bytes, end)) {
      at = end;
      continue;
    }
    // Behind a return or a jump of traced code, or behind padding.
    if (BehindRoutineEnd(flow, at) && RoutinesFill(flow, at, end, found.starts)) {
      at = end;
      continue;
    }
    for (std::size_t p = at; p + 2 < end; ++p) {
      if (IsPadding(bytes.At(p)) && IsPadding(bytes.At(p + 1)) && !IsPadding(bytes.At(p + 2)) &&
          (flow.marks[p + 2] & offset_mark::kLabel) == 0) {
        if (RoutinesFill(flow, p + 2, end, found.starts)) break;
      }
    }
    at = end;
  }
}

}  // namespace quarnel
