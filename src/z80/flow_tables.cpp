#include "z80/flow_tables.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "z80/ac1_vectors.h"
#include "z80/flow_step.h"

namespace quarnel {
namespace {

// A table reaches this far at most.
constexpr std::size_t kMostWords = 128;
constexpr std::size_t kMostOffsets = 64;
// The entries before a table that an index may skip.
constexpr std::size_t kMostSkipped = 128;
// A table of this many entries at most is as long as its index's bound says.
constexpr std::size_t kMostCounted = 40;
constexpr std::uint16_t kWidestEntry = 16;
// The instructions before a load that may compute the index it is used with.
constexpr int kStepsBack = 6;
// The jumps into those instructions from elsewhere whose ways are walked too.
constexpr std::size_t kMostWaysIn = 4;

// True when traced code names a place among the bytes [at, at + length): a table ends where one begins.
bool NamedWithin(const std::vector<bool>* named, std::size_t at, std::size_t length) {
  if (named == nullptr) return false;
  for (std::size_t i = at; i < at + length && i < named->size(); ++i) {
    if ((*named)[i]) return true;
  }
  return false;
}

bool Free(const ProgramFlow& flow, std::size_t offset) {
  return (flow.marks[offset] & (offset_mark::kCode | offset_mark::kWord)) == 0;
}

// True when the address is where traced code begins an instruction, or
// where untraced bytes read as a routine; where the table's length is known
// (an index compared), bytes that begin with an instruction are enough.
bool CodeTarget(const ProgramFlow& flow, std::uint16_t target, bool counted) {
  const auto offset = flow.OffsetOf(target);
  if (!offset) return false;
  if (flow.IsCode(*offset)) return flow.UnitKindAt(*offset) == UnitKind::Instruction;
  if (flow.IsTableWord(*offset)) return false;
  if (!counted) return LooksLikeCode(flow, *offset);
  const int first = flow.bytes.At(*offset);
  return first != 0x00 && first != 0xFF && first != 0x76 &&
         InstructionAt(flow.bytes, *offset).kind == UnitKind::Instruction;
}

// True when the entry's word at offset points at code: in free bytes,
// neither 0000h nor FFFFh (the ends tables have), nor into the table
// itself, at bytes that begin with an instruction. Where the table's words
// end is told by the next place traced code names, an end mark, or the
// first word that does not fit.
bool CodeWord(const ProgramFlow& flow, std::size_t offset, std::size_t tableStart) {
  if (!flow.bytes.Contains(offset, 2) || !Free(flow, offset) || !Free(flow, offset + 1)) return false;
  const auto target = static_cast<std::uint16_t>(flow.bytes.WordAt(offset));
  const auto to = flow.OffsetOf(target);
  if (target == 0x0000 || target == 0xFFFF || !to || (*to >= tableStart && *to < offset + 2)) return false;
  return CodeTarget(flow, target, true);
}

// The entries a read reaches where its index was compared, else nothing;
// a bound as wide as that of AND 7Fh tells too little.
std::optional<std::size_t> Entries(const Value& read, std::uint16_t stride) {
  if (read.span == 0 || stride == 0) return std::nullopt;
  const std::size_t entries = (read.span + stride - 1) / stride;
  if (entries > kMostCounted) return std::nullopt;
  return entries;
}

// The words of a table of code addresses at first, one every stride bytes:
// as many as the index compared reaches, else as far as they point at code.
// An index counted from 1, or from a token's number, reads from before the
// table: its first entries are skipped then, up to one that fits right
// behind the first, or two that fit further on.
void AddWordTable(const ProgramFlow& flow, std::uint16_t first, std::uint16_t stride, std::size_t most,
                  std::optional<std::size_t> counted, const std::vector<bool>* named, Evidence& found) {
  if (stride < 2 || stride > kWidestEntry) return;
  // A base before the file: the entries from the first in the file on.
  std::size_t before = 0;
  while (!flow.OffsetOf(first) && before < kMostSkipped && most > 1) {
    first = static_cast<std::uint16_t>(first + stride);
    ++before;
  }
  if (counted) {
    if (*counted <= before) return;
    counted = *counted - before;
  }
  const auto start = flow.OffsetOf(first);
  if (!start) return;
  if (counted) {
    for (std::size_t n = 0; n < std::min(*counted, kMostWords); ++n) {
      const std::size_t at = *start + n * stride;
      if (!CodeWord(flow, at, *start)) continue;
      found.words.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint16_t>(flow.bytes.WordAt(at)), true});
    }
    return;
  }
  std::size_t k = 0;
  if (most > 1) {
    // A token's number indexes words; records of a key and a word are searched from their first.
    const std::size_t skipped = stride == 2 ? kMostSkipped : 2;
    while (k < skipped && !(CodeWord(flow, *start + k * stride, *start + k * stride) &&
                            (k <= 1 || CodeWord(flow, *start + (k + 1) * stride, *start + k * stride)))) {
      ++k;
    }
    if (k == skipped) return;
  }
  const std::size_t tableStart = *start + k * stride;
  for (std::size_t n = 0; n < most; ++n) {
    const std::size_t at = tableStart + n * stride;
    if (!CodeWord(flow, at, tableStart)) break;
    if (n > 0 && NamedWithin(named, at, stride)) break;
    found.words.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint16_t>(flow.bytes.WordAt(at)), true});
  }
}

// The bytes of a table of offsets read as the value says, each added to
// its base: as many as the index compared reaches, else as far as they
// point at code.
void AddOffsetTable(const ProgramFlow& flow, const Value& read, Evidence& found) {
  const auto start = flow.OffsetOf(read.c);
  if (!start || read.s > kWidestEntry) return;
  const std::optional<std::size_t> counted = Entries(read, read.s);
  std::size_t most = read.s == 0 ? 1 : counted ? std::min(*counted, kMostOffsets) : kMostOffsets;
  // A base right behind the table ends it, whatever bound the index has:
  // the routines' own bytes are no offsets.
  if (const auto base = flow.OffsetOf(read.add); base && *base > *start && read.s != 0)
    most = std::min(most, (*base - *start + read.s - 1) / read.s);
  for (std::size_t k = 0; k < most; ++k) {
    const std::size_t at = *start + k * read.s;
    if (!flow.bytes.Contains(at) || !Free(flow, at)) break;
    const auto byte = static_cast<std::uint16_t>(flow.bytes.At(at));
    const auto target = read.inPage ? static_cast<std::uint16_t>((read.add & 0xFF00) | ((read.add + byte) & 0xFF))
                                    : static_cast<std::uint16_t>(read.add + byte);
    const auto to = flow.OffsetOf(target);
    if (!to || (*to >= *start && *to <= at) || !CodeTarget(flow, target, counted.has_value())) {
      if (counted) continue;
      break;
    }
    found.offsets.push_back({static_cast<std::uint32_t>(at), target});
  }
}

// A jump into a table of code: the index times its stride added to the
// table (LD HL,table; ADD HL,DE three times; JP (HL)). Its entries are code:
// as many as the index compared reaches, or while each is a JP nn.
void AddJumpTable(const ProgramFlow& flow, const Value& v, Evidence& found) {
  if (v.s < 2 || v.s > kWidestEntry || v.origin != ValueOrigin::Plain) return;
  const auto start = flow.OffsetOf(v.c);
  if (!start) return;
  const std::optional<std::size_t> counted = Entries(v, v.s);
  const std::size_t most = counted ? *counted : kMostWords;
  for (std::size_t k = 0; k < most; ++k) {
    const std::size_t at = *start + k * v.s;
    if (!flow.bytes.Contains(at) || !Free(flow, at)) break;
    const bool jump = flow.bytes.At(at) == 0xC3 && flow.bytes.Contains(at, 3);
    if (!jump && !(counted && CodeTarget(flow, flow.AddressAt(at), true))) break;
    found.entries.push_back(flow.AddressAt(at));
  }
}

// sure: the value was jumped through or stored as a vector, where beginning
// with an instruction is enough; a value a RET takes off the stack must read
// as a routine.
void AddCode(const ProgramFlow& flow, const Value& v, const std::vector<bool>* named, bool sure, Evidence& found) {
  switch (v.kind) {
    case ValueKind::Number: {
      if (!v.IsExact()) {
        AddJumpTable(flow, v, found);
        return;
      }
      const auto offset = flow.OffsetOf(v.c);
      if (offset && !flow.IsCode(*offset) && CodeTarget(flow, v.c, sure)) found.starts.push_back(v.c);
      return;
    }
    case ValueKind::ReadWord:
      if (v.s == 0) {
        AddWordTable(flow, v.c, 2, 1, 1, named, found);
      } else {
        const std::uint16_t stride = v.s == 1 ? 2 : v.s;
        AddWordTable(flow, v.c, stride, kMostWords, Entries(v, stride), named, found);
      }
      return;
    case ValueKind::ReadByte: AddOffsetTable(flow, v, found); return;
  }
}

// The instruction before the one at offset, when it leads straight to it.
std::optional<std::size_t> StraightBefore(const ProgramFlow& flow, std::size_t offset) {
  for (std::size_t back = 1; back <= kLongestInstruction && back <= offset; ++back) {
    const std::size_t at = offset - back;
    if (flow.UnitKindAt(at) != UnitKind::Instruction) continue;
    const ProgramUnit unit = InstructionAt(flow.bytes, at);
    if (unit.kind != UnitKind::Instruction || at + unit.length != offset) return std::nullopt;
    const FlowStep step = StepOf(flow.bytes, at, *unit.form, flow.AddressAt(at));
    // A conditional jump falls through to here: the compare before it may bound the index.
    if ((step.effect != FlowEffect::Continues && step.effect != FlowEffect::Branches) || step.restart)
      return std::nullopt;
    return at;
  }
  return std::nullopt;
}

// Where a walk for the load at offset begins: a few instructions before it,
// where the index it is added to is computed.
std::size_t WalkStart(const ProgramFlow& flow, std::size_t offset) {
  std::size_t at = offset;
  for (int n = 0; n < kStepsBack; ++n) {
    const std::optional<std::size_t> before = StraightBefore(flow, at);
    if (!before) break;
    at = *before;
  }
  return at;
}

// True when the instruction that begins a byte before the cell is a jump or
// call whose operand the cell is: a program that sets its own jump.
bool JumpOperand(const ProgramFlow& flow, std::uint16_t cell) {
  const auto offset = flow.OffsetOf(static_cast<std::uint16_t>(cell - 1));
  if (!offset || flow.UnitKindAt(*offset) != UnitKind::Instruction) return false;
  const int op = flow.bytes.At(*offset);
  return op == 0xC3 || op == 0xCD || (op & 0xC7) == 0xC2 || (op & 0xC7) == 0xC4;
}

// LD HL,(nn), LD rr,(nn), LD IX,(nn), LD IY,(nn).
bool ReadsWord(ByteView bytes, std::size_t at) {
  const int op = bytes.At(at);
  const int second = bytes.At(at + 1);
  return op == 0x2A || (op == 0xED && (second & 0xCF) == 0x4B) || ((op == 0xDD || op == 0xFD) && second == 0x2A);
}

// True when the instruction at next reads the high or low byte of the pair
// that the LD rr,nn at load wrote: LD r,L or ADD A,H and the like.
bool ReadsByteOfPair(ByteView bytes, std::size_t load, std::size_t next) {
  const int op = bytes.At(load);
  if ((op & 0xCF) != 0x01 || op == 0x31) return false;
  const unsigned high = 2 * ((static_cast<unsigned>(op) >> 4) & 3);  // the r field of B, D or H
  const int use = bytes.At(next);
  if (use < 0) return false;
  const unsigned x = static_cast<unsigned>(use) >> 6;
  const unsigned z = static_cast<unsigned>(use) & 7;
  return (x == 1 || x == 2) && use != 0x76 && (z == high || z == high + 1);
}

// True when the instruction at next pushes the pair that the LD rr,nn at
// load wrote (LD HL,next; PUSH HL; JP routine): a return address made by hand.
bool PushesLoadedPair(ByteView bytes, std::size_t load, std::size_t next) {
  const int op = bytes.At(load);
  const int use = bytes.At(next);
  if (op == 0xDD || op == 0xFD) return bytes.At(load + 1) == 0x21 && use == op && bytes.At(next + 1) == 0xE5;
  return (op & 0xCF) == 0x01 && op != 0x31 && use == (op | 0xC4);
}

// True when a walk from the load at offset may find what is not known yet:
// the value loaded points at bytes not traced (a table, or code only a
// jump through it reaches), or it is stored right behind the load (a
// vector set), or a word is read from a place not in the file or not
// traced (a vector the program keeps).
bool WorthWalking(const ProgramFlow& flow, std::size_t offset) {
  const ByteView bytes = flow.bytes;
  const ProgramUnit unit = InstructionAt(bytes, offset);
  if (unit.kind != UnitKind::Instruction) return false;
  const FlowStep step = StepOf(bytes, offset, *unit.form, flow.AddressAt(offset));
  const auto target = flow.OffsetOf(step.address);
  if (step.memoryOperand) return !target || Free(flow, *target);
  // LD (nn),HL; LD (nn),rr; LD (nn),IX; LD (nn),IY behind the load; or an
  // index added to it (ADD HL,rr), which may begin before the table.
  const std::size_t next = offset + unit.length;
  const int op = bytes.At(next);
  const int second = bytes.At(next + 1);
  const bool index = op == 0xDD || op == 0xFD;
  const bool stored = op == 0x22 || (op == 0xED && (second & 0xCF) == 0x43) || (index && second == 0x22);
  const bool indexed = (op & 0xCF) == 0x09 || (index && (second & 0xCF) == 0x09);
  if (stored || indexed) return true;
  if (target && !Free(flow, *target)) return false;
  // Bytes not traced: a table, when the code reads through the value, jumps
  // through it, hands it to a routine (LD HL,table; CALL lookup), or adds
  // to one of its bytes (LD HL,table; ADD A,L; LD L,A).
  const LoadUse use = UseOfLoad(bytes, offset);
  return use == LoadUse::Address || use == LoadUse::CodeAddress || op == 0xCD || op == 0xC3 || op == 0x18 ||
         ReadsByteOfPair(bytes, offset, next) || PushesLoadedPair(bytes, offset, next);
}

}  // namespace

int RestartOfVectorCell(std::uint16_t cell) {
  if (cell <= kRestartJumps || cell >= kRestartJumps + 3 * kRestartsInRam) return -1;
  const int from = cell - kRestartJumps;
  return from % 3 == 1 ? from / 3 + 1 : -1;
}

void FlowTables::Find(const ProgramFlow& flow, ValueWalker& walker, const std::vector<std::uint32_t>& starts,
                      const std::vector<bool>& referenced, const std::vector<Reference>& refs, Evidence& found) {
  referenced_ = &referenced;
  // Stores into the file whose jump has been traced since.
  std::vector<Store> waiting;
  std::swap(waiting, laterOperands_);
  for (const Store& store : waiting) {
    const auto offset = flow.OffsetOf(static_cast<std::uint16_t>(store.cell - 1));
    if (offset && flow.IsCode(*offset)) {
      if (JumpOperand(flow, store.cell)) StoredCode(flow, store, found);
    } else {
      laterOperands_.push_back(store);
    }
  }
  for (; cursor_ < starts.size(); ++cursor_) {
    if (!WorthWalking(flow, starts[cursor_])) continue;
    // A word read from a fixed place is walked from the read itself: before
    // it, a store to the same place would tell its value and hide the place.
    const std::size_t load = starts[cursor_];
    const std::size_t start = ReadsWord(flow.bytes, load) ? load : WalkStart(flow, load);
    // The index into a table it found may be set on other ways that jump
    // to the code before the load (LD A,1 / JR common ... common: LD
    // HL,table): walked from there too.
    if (!Walk(flow, walker, start, load, found)) continue;
    bool named = false;
    for (std::size_t at = start; at <= load && !named; ++at) named = at < referenced.size() && referenced[at];
    if (!named || start == load) continue;
    std::size_t ways = 0;
    for (const Reference& ref : refs) {
      if (ref.kind != ReferenceKind::Jump) continue;
      const auto target = flow.OffsetOf(ref.target);
      const auto from = flow.OffsetOf(ref.from);
      if (!target || !from || *target < start || *target > load || (*from >= start && *from <= load)) continue;
      Walk(flow, walker, WalkStart(flow, *from), load, found);
      if (++ways == kMostWaysIn) break;
    }
  }
}

bool FlowTables::Walk(const ProgramFlow& flow, ValueWalker& walker, std::size_t start, std::size_t load,
                      Evidence& found) {
  if (walked_.empty()) walked_.assign(flow.bytes.Size(), false);
  if (walked_[start]) return false;
  walked_[start] = true;
  const std::size_t dispatches = facts_.dispatches.size();
  const std::size_t stores = facts_.stores.size();
  walker.WalkTraced(start, load, facts_);
  bool table = false;
  for (std::size_t i = dispatches; i < facts_.dispatches.size(); ++i) {
    TakeDispatch(flow, facts_.dispatches[i], found);
    table = table || facts_.dispatches[i].target.kind != ValueKind::Number;
  }
  for (std::size_t i = stores; i < facts_.stores.size(); ++i) TakeStore(flow, facts_.stores[i], found);
  return table;
}

void FlowTables::TakeDispatch(const ProgramFlow& flow, const Dispatch& dispatch, Evidence& found) {
  const Value& v = dispatch.target;
  NoteByteTable(flow, v);
  if (v.kind == ValueKind::ReadWord) TakeCodePlace(flow, {v.c, v.s == 1 ? std::uint16_t{2} : v.s}, found);
  AddCode(flow, v, referenced_, !dispatch.returned, found);
}

void FlowTables::TakeCodePlace(const ProgramFlow& flow, CodePlace place, Evidence& found) {
  for (const CodePlace& known : codePlaces_) {
    if (known.cell == place.cell && known.stride == place.stride) return;
  }
  codePlaces_.push_back(place);
  for (const Store& store : wordStores_) {
    if (Overlap(place, store)) StoredCode(flow, store, found);
  }
}

void FlowTables::NoteByteTable(const ProgramFlow& flow, const Value& v) {
  if (v.kind != ValueKind::ReadByte) return;
  const auto offset = flow.OffsetOf(v.c);
  if (!offset) return;
  if (byteTables_.empty()) byteTables_.assign(flow.bytes.Size(), false);
  byteTables_[*offset] = true;
}

bool FlowTables::Overlap(CodePlace place, const Store& store) {
  const auto apart = static_cast<std::uint16_t>(store.cell - place.cell);
  if (place.stride == 0 && store.stride == 0) return apart == 0;
  const std::uint16_t stride = place.stride == 0   ? store.stride
                               : store.stride == 0 ? place.stride
                                                   : std::gcd(place.stride, store.stride);
  return apart % stride == 0;
}

void FlowTables::TakeStore(const ProgramFlow& flow, const Store& store, Evidence& found) {
  if (store.word) {
    wordStores_.push_back(store);
    StoredCode(flow, store, found);
    return;
  }
  // Two bytes stored next to each other are a word, when they are the two halves of one.
  bytesAt_[store.cell] = store.value;
  const auto pair = [&](std::uint16_t lo) {
    const auto low = bytesAt_.find(lo);
    const auto high = bytesAt_.find(static_cast<std::uint16_t>(lo + 1));
    if (low == bytesAt_.end() || high == bytesAt_.end()) return;
    const Value word = ComposeWord(high->second, low->second);
    if (word.IsAnything()) return;
    const Store made{store.at, lo, store.stride, true, word};
    wordStores_.push_back(made);
    StoredCode(flow, made, found);
  };
  pair(store.cell);
  pair(static_cast<std::uint16_t>(store.cell - 1));
}

void FlowTables::StoredCode(const ProgramFlow& flow, const Store& store, Evidence& found) {
  const std::uint16_t cell = store.cell;
  const bool exact = store.stride == 0;
  const int restart = exact ? RestartOfVectorCell(cell) : -1;
  const bool pageZero = exact && cell < kPageZeroVectorsEnd && !flow.OffsetOf(cell);
  const bool dispatched = std::any_of(codePlaces_.begin(), codePlaces_.end(),
                                      [&store](const CodePlace& place) { return Overlap(place, store); });
  if (restart < 0 && !pageZero && !dispatched && !(exact && JumpOperand(flow, cell))) {
    // A store into the file, where the jump whose operand it may be is not traced yet: asked again later.
    const auto offset = flow.OffsetOf(static_cast<std::uint16_t>(cell - 1));
    if (exact && offset && !flow.IsCode(*offset)) laterOperands_.push_back(store);
    return;
  }
  const Value& v = store.value;
  if (restart >= 0) {
    // The routine's address, or the word of the file copied there.
    std::optional<std::uint16_t> routine;
    if (v.IsExact()) routine = v.c;
    const auto source = flow.OffsetOf(v.c);
    if (v.kind == ValueKind::ReadWord && v.s == 0 && source && flow.bytes.Contains(*source, 2))
      routine = static_cast<std::uint16_t>(flow.bytes.WordAt(*source));
    if (routine && flow.OffsetOf(*routine)) found.restarts.push_back({static_cast<std::uint8_t>(restart), *routine});
  }
  NoteByteTable(flow, v);
  AddCode(flow, v, referenced_, true, found);
}

}  // namespace quarnel
