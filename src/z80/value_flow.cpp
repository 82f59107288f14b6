// The walk keeps one state per path: the registers, the flags where they
// are known, and a short stack. A conditional branch whose flags are known
// goes one way, else both. Where a jump meets a place already walked, the
// two states are joined (a number and another become one with a stride:
// HL = T joined with HL = T+3 is T plus a multiple of 3), and a path that
// brings nothing new ends there; so a loop that walks a table ends after a
// few turns. Bytes behind a call, read through the return address, are
// read as they stand: they are constants of the program, and a routine
// that steps over them is followed through them exactly.
#include "z80/value_flow.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "z80/operand_format.h"
#include "z80/program_unit.h"

// Built with QUARNEL_VALUE_TRACE_ON, the walks say what they find on stderr.
#ifdef QUARNEL_VALUE_TRACE_ON
#include <cstdio>
#define QUARNEL_VALUE_TRACE(...) std::fprintf(stderr, __VA_ARGS__)
#else
#define QUARNEL_VALUE_TRACE(...) ((void)0)
#endif

namespace quarnel {
namespace {

constexpr std::size_t kStackSlots = 10;
constexpr int kMostCalls = 4;
// The bytes at fixed addresses that a walk keeps what it stored in.
constexpr std::size_t kCells = 6;
// A traced walk looks for evidence near where a value was loaded; a walk
// behind a call follows a text through its end, a few hundred characters.
constexpr int kTracedSteps = 96;
constexpr int kCallSteps = 4000;
constexpr std::size_t kJoinSlots = 64;
// Below this a number added to anything is a step, not the address of a table.
constexpr std::uint16_t kSmallestTable = 0x0100;
constexpr int kFarSteps = 8;
// A block move is recorded byte by byte up to this length.
constexpr std::size_t kLongestCopy = 64;
// The CP/M system call: it keeps no register.
constexpr std::uint16_t kCpmOrigin = 0x0100;
constexpr std::uint16_t kBdos = 0x0005;

// The flag bits as F holds them.
constexpr std::uint8_t kSign = 0x80;
constexpr std::uint8_t kZero = 0x40;
constexpr std::uint8_t kParity = 0x04;
constexpr std::uint8_t kCarry = 0x01;

std::uint16_t Gcd(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(std::gcd(a, b)); }

Value Number(std::uint16_t c, std::uint16_t s, ValueOrigin origin = ValueOrigin::Plain) {
  return Value{ValueKind::Number, origin, false, false, c, s, 0, 0};
}

Value Read(ValueKind kind, const Value& address) {
  return Value{kind, ValueOrigin::Plain, false, false, address.c, address.s, 0, address.span};
}

// How many values a number may take from c on: 1 where exact, 0 where not known.
std::uint32_t Reach(const Value& v) { return v.s == 0 ? 1 : v.span; }

// The value as a register of eight bits holds it.
Value ByteOf(Value v) {
  switch (v.kind) {
    case ValueKind::Number:
      if (v.span != 0 && (v.c & 0xFF) + v.span > 0x100) v.span = 0;
      v.c &= 0xFF;
      // A stride modulo 256: its lowest bit set, at most 256.
      if (v.s != 0) v.s = static_cast<std::uint16_t>(std::min<unsigned>(v.s & (~v.s + 1U), 0x100));
      return v;
    case ValueKind::ReadByte:
      if (!v.high) v.add &= 0xFF;
      return v;
    case ValueKind::ReadWord: return Value::Anything();
  }
  return Value::Anything();
}

// The word of two registers: the high byte and the low byte.
Value Compose(const Value& hi, const Value& lo) {
  if (hi.IsExact() && lo.IsExact()) {
    Value v = Value::Exactly(static_cast<std::uint16_t>(hi.c << 8 | lo.c));
    if (hi.origin == lo.origin) v.origin = hi.origin;
    return v;
  }
  if (lo.kind == ValueKind::ReadByte && hi.kind == ValueKind::ReadByte && lo.add == 0 && hi.add == 0 && hi.s == lo.s &&
      hi.c == static_cast<std::uint16_t>(lo.c + 1)) {
    return Read(ValueKind::ReadWord, lo);
  }
  // The high byte of a byte read plus a base beside the low byte of the same sum.
  if (hi.kind == ValueKind::ReadByte && hi.high && lo.kind == ValueKind::ReadByte && !lo.high && hi.c == lo.c &&
      hi.s == lo.s && (hi.add & 0xFF) == (lo.add & 0xFF)) {
    Value v = lo;
    v.add = hi.add;
    v.inPage = false;
    return v;
  }
  if (hi.IsExact() && lo.kind == ValueKind::ReadByte) {
    Value v = lo;
    v.add = static_cast<std::uint16_t>(hi.c << 8 | lo.add);
    return v;
  }
  if (hi.IsExact() && lo.kind == ValueKind::Number) {
    Value v = Number(static_cast<std::uint16_t>(hi.c << 8 | lo.c), lo.s);
    v.span = lo.span;
    return v;
  }
  return Value::Anything();
}

// The high byte of a word; each half is made alone, since a register of
// eight bits asks for one of them at nearly every step of a walk.
Value HighOf(const Value& v) {
  switch (v.kind) {
    case ValueKind::Number:
      if (v.s == 0) {
        // The halves of a return address or a stack address are still its halves.
        Value hi = Value::Exactly(static_cast<std::uint16_t>(v.c >> 8));
        hi.origin = v.origin;
        return hi;
      }
      return Value::Anything();
    case ValueKind::ReadByte:
      if (v.inPage || v.add == 0) return Value::Exactly(static_cast<std::uint16_t>(v.add >> 8));
      return Value::Anything();
    case ValueKind::ReadWord: return Read(ValueKind::ReadByte, Number(static_cast<std::uint16_t>(v.c + 1), v.s));
  }
  return Value::Anything();
}

Value LowOf(const Value& v) {
  switch (v.kind) {
    case ValueKind::Number:
      if (v.s == 0) {
        Value lo = Value::Exactly(static_cast<std::uint16_t>(v.c & 0xFF));
        lo.origin = v.origin;
        return lo;
      } else {
        Value lo = ByteOf(v);
        lo.origin = ValueOrigin::Plain;
        return lo;
      }
    case ValueKind::ReadByte: {
      Value lo = v;
      lo.add &= 0xFF;
      lo.inPage = v.add != 0 || v.inPage;
      return lo;
    }
    case ValueKind::ReadWord: return Read(ValueKind::ReadByte, v);
  }
  return Value::Anything();
}

void Split(const Value& v, Value& hi, Value& lo) {
  hi = HighOf(v);
  lo = LowOf(v);
}

// Two numbers added; a byte read plus a number stays a byte read.
Value Add(const Value& a, const Value& b) {
  if (a.kind == ValueKind::Number && b.kind == ValueKind::Number) {
    if (a.IsAnything() || b.IsAnything()) {
      // An address plus anything is still an address inside its table; a
      // small number added to anything is a step, no table.
      const Value& known = a.IsAnything() ? b : a;
      if (known.kind == ValueKind::Number && !known.IsAnything() && known.origin == ValueOrigin::Plain &&
          known.c >= kSmallestTable)
        return Number(known.c, 1);
      return Value::Anything();
    }
    ValueOrigin origin = ValueOrigin::Plain;
    if (a.origin != ValueOrigin::Plain && b.IsExact() && b.origin == ValueOrigin::Plain) origin = a.origin;
    if (b.origin != ValueOrigin::Plain && a.IsExact() && a.origin == ValueOrigin::Plain) origin = b.origin;
    Value sum = Number(static_cast<std::uint16_t>(a.c + b.c), Gcd(a.s, b.s), origin);
    if (sum.s != 0 && Reach(a) != 0 && Reach(b) != 0) sum.span = static_cast<std::uint16_t>(Reach(a) + Reach(b) - 1);
    return sum;
  }
  if (a.kind == ValueKind::ReadByte && b.IsExact()) {
    Value v = a;
    v.add = static_cast<std::uint16_t>(v.add + b.c);
    return v;
  }
  if (b.kind == ValueKind::ReadByte && a.IsExact()) return Add(b, a);
  return Value::Anything();
}

Value AddConstant(const Value& v, int n) {
  if (v.kind == ValueKind::ReadWord) return Value::Anything();
  if (v.IsAnything()) return v;
  Value r = v;
  if (v.kind == ValueKind::Number) {
    r.c = static_cast<std::uint16_t>(v.c + n);
  } else {
    r.add = static_cast<std::uint16_t>(v.add + n);
  }
  return r;
}

Value Doubled(const Value& v) {
  if (v.kind == ValueKind::Number && v.origin == ValueOrigin::Plain) {
    if (v.IsAnything()) return Number(0, 2);
    Value twice = Number(static_cast<std::uint16_t>(2 * v.c), static_cast<std::uint16_t>(v.s == 0 ? 0 : 2 * v.s));
    if (v.s != 0 && v.span != 0) twice.span = static_cast<std::uint16_t>(2 * v.span - 1);
    return twice;
  }
  return Number(0, 2);
}

// One of both values: what the two have in common.
Value Join(const Value& a, const Value& b) {
  if (a == b) return a;
  if (a.kind != b.kind || a.add != b.add || a.inPage != b.inPage) return Value::Anything();
  if (a.IsAnything() || b.IsAnything()) return Value::Anything();
  const std::uint16_t low = std::min(a.c, b.c);
  const auto apart = static_cast<std::uint16_t>(std::max(a.c, b.c) - low);
  Value v = a;
  v.c = low;
  v.s = Gcd(Gcd(a.s, b.s), apart);
  if (v.s == 0) v.s = 1;  // unreachable: equal values returned above
  v.origin = a.origin == b.origin ? a.origin : ValueOrigin::Plain;
  // A reach only where both were bounded by a compare or a mask: two
  // exact values are a loop's first two rounds as often as a choice of
  // two, and a set that grows again is a loop's index, whose reach the walk
  // cannot tell by going round (it would tell how far its steps went). A
  // compare behind the join bounds it anew. (a is what the place held before.)
  v.span = 0;
  if (a.s != 0 && b.s != 0 && Reach(a) != 0 && Reach(b) != 0) {
    v.span = static_cast<std::uint16_t>(std::max(a.c + Reach(a), b.c + Reach(b)) - low);
    if (v.span > Reach(a)) v.span = 0;
  }
  return v;
}

struct Flags {
  std::uint8_t known = 0;
  std::uint8_t value = 0;
  // Set by CP n of a value not known: the carry tells A < n, for this A.
  std::uint16_t comparedWith = 0;
  bool compared = false;
  Value comparedA;
  friend bool operator==(const Flags&, const Flags&) = default;
};

Flags MakeFlags(unsigned known, unsigned value) {
  Flags f;
  f.known = static_cast<std::uint8_t>(known);
  f.value = static_cast<std::uint8_t>(value);
  return f;
}

Flags JoinFlags(const Flags& a, const Flags& b) {
  const auto known = static_cast<std::uint8_t>(a.known & b.known & ~(a.value ^ b.value));
  Flags f = MakeFlags(known, a.value & known);
  if (a.compared && b.compared && a.comparedWith == b.comparedWith && a.comparedA == b.comparedA) {
    f.compared = true;
    f.comparedWith = a.comparedWith;
    f.comparedA = a.comparedA;
  }
  return f;
}

// A below n (the carry of CP n set) or at least n: the index the compare bounds.
Value Bounded(const Value& a, std::uint16_t n, bool below) {
  if (a.kind != ValueKind::Number || a.s == 0) return a;
  Value v = a;
  const std::uint32_t end = Reach(a) != 0 ? a.c + Reach(a) : 0x100;
  if (below) {
    if (n <= a.c) return a;
    v.span = static_cast<std::uint16_t>(std::min<std::uint32_t>(end, n) - a.c);
  } else {
    // At least n: the least value moves up; how far it reaches stays as known, or not known.
    if (n <= a.c || n >= end) return a;
    const std::uint32_t steps = (n - a.c + a.s - 1) / a.s;
    v.c = static_cast<std::uint16_t>(a.c + steps * a.s);
    v.span = Reach(a) != 0 ? static_cast<std::uint16_t>(end - v.c) : 0;
  }
  return v;
}

// A register pair: its word where it was last set as a word, else its two
// bytes; the other form is made when asked.
class PairState {
 public:
  Value Get() const { return wide_ ? first_ : Compose(first_, second_); }
  bool Wide() const { return wide_; }
  Value Hi() const { return wide_ ? HighOf(first_) : first_; }
  Value Lo() const { return wide_ ? LowOf(first_) : second_; }
  void Set(const Value& v) {
    first_ = v;
    second_ = Value::Anything();
    wide_ = true;
  }
  void SetBytes(const Value& hi, const Value& lo) {
    first_ = ByteOf(hi);
    second_ = ByteOf(lo);
    wide_ = false;
  }
  void SetHi(const Value& v) { SetBytes(v, Lo()); }
  void SetLo(const Value& v) { SetBytes(Hi(), v); }
  friend bool operator==(const PairState&, const PairState&) = default;

 private:
  Value first_ = Value::Anything();   // the word, or the high byte
  Value second_ = Value::Anything();  // the low byte where not a word
  bool wide_ = true;
};

PairState JoinPairs(const PairState& a, const PairState& b) {
  PairState r;
  const Value wa = a.Get();
  const Value wb = b.Get();
  // A byte added to a base in L, the carry taken into H on one way only
  // (ADD A,L; LD L,A; JR NC,$+3; INC H): the byte plus the base, carry and all.
  if (wa.kind == ValueKind::ReadByte && wb.kind == ValueKind::ReadByte && wa.inPage && wb.inPage && wa.c == wb.c &&
      wa.s == wb.s && (wa.add & 0xFF) == (wb.add & 0xFF) &&
      (std::max(wa.add, wb.add) - std::min(wa.add, wb.add)) == 0x100) {
    Value v = wa;
    v.add = std::min(wa.add, wb.add);
    v.inPage = false;
    r.Set(v);
    return r;
  }
  if (a.Wide() && b.Wide()) {
    r.Set(Join(wa, wb));
  } else {
    r.SetBytes(Join(a.Hi(), b.Hi()), Join(a.Lo(), b.Lo()));
  }
  return r;
}

struct State {
  PairState bc, de, hl, ix, iy;
  Value a = Value::Anything();
  Flags f;
  PairState bc2, de2, hl2;
  Value a2 = Value::Anything();
  Flags f2;
  std::array<PairState, kStackSlots> stack{};
  std::uint8_t depth = 0;
  std::uint8_t calls = 0;
  std::int8_t halfStep = 0;  // 1 between an INC SP and the next: SP points into a slot
  std::uint8_t cellCount = 0;
  std::array<std::uint16_t, kCells> cellAddresses{};  // bytes stored at fixed addresses, the oldest first
  std::array<Value, kCells> cellValues{};
  friend bool operator==(const State&, const State&) = default;
};

bool JoinStates(const State& a, const State& b, State& out) {
  if (a.depth != b.depth || a.calls != b.calls || a.halfStep != b.halfStep) return false;
  out.bc = JoinPairs(a.bc, b.bc);
  out.de = JoinPairs(a.de, b.de);
  out.hl = JoinPairs(a.hl, b.hl);
  out.ix = JoinPairs(a.ix, b.ix);
  out.iy = JoinPairs(a.iy, b.iy);
  out.a = Join(a.a, b.a);
  out.f = JoinFlags(a.f, b.f);
  out.bc2 = JoinPairs(a.bc2, b.bc2);
  out.de2 = JoinPairs(a.de2, b.de2);
  out.hl2 = JoinPairs(a.hl2, b.hl2);
  out.a2 = Join(a.a2, b.a2);
  out.f2 = JoinFlags(a.f2, b.f2);
  out.stack = {};
  for (std::size_t i = 0; i < a.depth; ++i) out.stack[i] = JoinPairs(a.stack[i], b.stack[i]);
  out.depth = a.depth;
  out.calls = a.calls;
  out.halfStep = a.halfStep;
  // The bytes both ways stored alike.
  out.cellCount = 0;
  for (std::size_t i = 0; i < a.cellCount; ++i) {
    for (std::size_t j = 0; j < b.cellCount; ++j) {
      if (a.cellAddresses[i] != b.cellAddresses[j]) continue;
      out.cellAddresses[out.cellCount] = a.cellAddresses[i];
      out.cellValues[out.cellCount] = Join(a.cellValues[i], b.cellValues[j]);
      ++out.cellCount;
    }
  }
  for (std::size_t i = out.cellCount; i < kCells; ++i) {
    out.cellAddresses[i] = 0;
    out.cellValues[i] = Value{};
  }
  return true;
}

// The condition of a branch by its field: NZ, Z, NC, C, PO, PE, P, M.
constexpr std::uint8_t kConditionFlag[] = {kZero, kZero, kCarry, kCarry, kParity, kParity, kSign, kSign};

enum class Known : std::uint8_t { No, Taken, NotTaken };

Known Condition(const Flags& f, unsigned cc) {
  const std::uint8_t bit = kConditionFlag[cc & 7];
  if ((f.known & bit) == 0) return Known::No;
  const bool set = (f.value & bit) != 0;
  return set == ((cc & 1) != 0) ? Known::Taken : Known::NotTaken;
}

bool EvenParity(unsigned v) {
  v &= 0xFF;
  v ^= v >> 4;
  v ^= v >> 2;
  v ^= v >> 1;
  return (v & 1) == 0;
}

Flags ResultFlags(unsigned result, bool carry, bool parityOrOverflow) {
  std::uint8_t value = 0;
  if ((result & 0xFF) == 0) value |= kZero;
  if ((result & 0x80) != 0) value |= kSign;
  if (carry) value |= kCarry;
  if (parityOrOverflow) value |= kParity;
  return MakeFlags(static_cast<std::uint8_t>(kZero | kSign | kCarry | kParity), value);
}

}  // namespace

struct ValueWalker::Engine {
  enum class Mode : std::uint8_t { Traced, Call };
  struct Item {
    std::size_t pc;
    bool jumped;
    State state;
  };
  struct JoinSlot {
    std::uint32_t key = 0;
    std::uint32_t walk = 0;  // the walk that keeps the slot; a slot of an earlier walk is empty
    State state;
  };

  const ProgramFlow& flow;
  ByteView bytes;
  const RestartTargets& restarts;
  Mode mode = Mode::Traced;
  WalkFacts* facts = nullptr;
  CallReturns* returns = nullptr;
  int steps = 0;
  int budget = 0;
  bool failed = false;
  std::size_t start = 0;   // where the walk began
  std::size_t load = 0;    // the load it is for: before it, nothing need be known yet
  std::vector<Item> work;  // the ways waiting, taken from nextWay on: the oldest first, the loop near the start
                           // before the far ways
  std::size_t nextWay = 0;
  std::vector<JoinSlot> joins;
  std::uint32_t walkNumber = 0;

  Engine(const ProgramFlow& f, const RestartTargets& r) : flow(f), bytes(f.bytes), restarts(r), joins(kJoinSlots) {
    work.reserve(64);
  }

  void Walk(std::size_t pc, const State& first) {
    QUARNEL_VALUE_TRACE("walk from %zx mode %d\n", pc, static_cast<int>(mode));
    ++walkNumber;
    work.clear();
    nextWay = 0;
    steps = 0;
    failed = false;
    this->start = pc;
    work.push_back({pc, false, first});
    while (nextWay < work.size() && !failed) {
      Item item = work[nextWay++];
      if (Traced() && item.jumped && Away(item.pc, item.state)) continue;
      RunPath(item.pc, item.state, item.jumped);
    }
  }

  void Fail() { failed = true; }

  // A way that holds nothing the rules could use any more is not walked
  // further, nor one that goes back before the walk's start, into the loop
  // around it, once the first few steps (a jump to a routine that lies
  // before) are done.
  bool Away(std::size_t pc, const State& st) const {
    return (pc > load && !Informative(st)) || (pc < start && st.calls == 0 && steps > kFarSteps);
  }

  // True when the value may still lead a traced walk to evidence: a byte
  // or word read, or an address in the file.
  // A number or a read's address that points at bytes not traced yet: a
  // table, or code only a jump through it reaches. Traced code is found
  // already, and a number that points there is no news.
  bool InformativeWord(const Value& v) const {
    if (v.IsAnything() || v.origin != ValueOrigin::Plain) return false;
    const auto offset = flow.OffsetOf(v.c);
    return offset && !flow.IsCode(*offset);
  }
  bool InformativePair(const PairState& pair) const {
    if (pair.Wide()) return InformativeWord(pair.Get());
    const Value hi = pair.Hi();
    const Value lo = pair.Lo();
    return hi.kind != ValueKind::Number || lo.kind != ValueKind::Number ||
           (hi.IsExact() && InformativeWord(Compose(hi, lo)));
  }
  bool Informative(const State& st) const {
    if (InformativePair(st.hl) || InformativePair(st.de) || InformativePair(st.bc) || InformativePair(st.ix) ||
        InformativePair(st.iy) || st.a.kind != ValueKind::Number) {
      return true;
    }
    for (std::size_t i = 0; i < st.depth; ++i) {
      if (InformativePair(st.stack[i])) return true;
    }
    return InformativePair(st.hl2) || InformativePair(st.de2) || InformativePair(st.bc2) ||
           st.a2.kind != ValueKind::Number;
  }
  bool Traced() const { return mode == Mode::Traced; }

  void RunPath(std::size_t pc, State& st, bool jumped) {
    while (!failed) {
      if (++steps > budget) {
        Fail();
        return;
      }
      if (!Enter(pc, st, jumped)) return;
      const std::optional<std::size_t> next = Execute(pc, st, jumped);
      if (!next) return;
      if (jumped && Traced() && Away(*next, st)) return;
      pc = *next;
    }
  }

  // True when the path goes on at pc: it lies in the file, in traced code
  // where the walk keeps to it, and brings something new.
  bool Enter(std::size_t pc, State& st, bool jumped) {
    if (pc >= bytes.Size()) {
      if (!Traced()) Fail();
      return false;
    }
    if (Traced() && flow.UnitKindAt(pc) != UnitKind::Instruction) return false;
    const std::uint32_t key = static_cast<std::uint32_t>(pc) | static_cast<std::uint32_t>(st.depth) << 17 |
                              static_cast<std::uint32_t>(st.calls) << 22;
    std::size_t slot = (key * 2654435761U) % kJoinSlots;
    for (std::size_t probe = 0; probe < kJoinSlots; ++probe, slot = (slot + 1) % kJoinSlots) {
      JoinSlot& s = joins[slot];
      if (s.walk == walkNumber && s.key == key) {
        if (Traced()) {
          State joined;
          if (!JoinStates(s.state, st, joined) || joined == s.state) return false;
          s.state = joined;
          st = joined;
          return true;
        }
        // Behind a call the values are exact: only the same state again is nothing new.
        if (st == s.state) return false;
        if (jumped) s.state = st;
        return true;
      }
      if (s.walk != walkNumber) {
        if (jumped) {
          s.key = key;
          s.walk = walkNumber;
          s.state = st;
        }
        return true;
      }
    }
    return true;
  }

  std::uint16_t AddressAt(std::size_t pc) const { return flow.AddressAt(pc); }

  // The byte at an exact address, read as it stands where it is a constant
  // of the program: behind a call, reached through its return address.
  Value ReadByteAt(const State& st, const Value& address) const {
    if (address.kind != ValueKind::Number || address.IsAnything()) return Value::Anything();
    if (address.origin == ValueOrigin::Stack) {
      const PairState* slot = StackSlot(st, address);
      if (slot == nullptr) return Value::Anything();
      return (address.c & 1) == 0 ? slot->Lo() : slot->Hi();
    }
    if (address.IsExact() && address.origin != ValueOrigin::Plain) {
      const auto offset = flow.OffsetOf(address.c);
      return offset ? Value::Exactly(static_cast<std::uint16_t>(bytes.At(*offset))) : Value::Anything();
    }
    if (const Value* kept = CellAt(st, address)) return *kept;
    return Read(ValueKind::ReadByte, address);
  }

  Value ReadWordAt(const State& st, const Value& address) const {
    if (address.kind != ValueKind::Number || address.IsAnything()) return Value::Anything();
    const Value* low = CellAt(st, address);
    const Value* high = CellAt(st, AddConstant(address, 1));
    if (low != nullptr && high != nullptr) return Compose(*high, *low);
    if (address.IsExact() && address.origin != ValueOrigin::Plain) {
      const Value lo = ReadByteAt(st, address);
      const Value hi = ReadByteAt(st, AddConstant(address, 1));
      return Compose(hi, lo);
    }
    return Read(ValueKind::ReadWord, address);
  }

  // The operand of the JP nn or CALL nn at address: as the file holds it,
  // or as the walk stored it there (a program that sets its own jump).
  static std::uint16_t Operand(const State& st, std::uint16_t address, std::uint16_t word) {
    const Value* low = CellAt(st, Value::Exactly(static_cast<std::uint16_t>(address + 1)));
    const Value* high = CellAt(st, Value::Exactly(static_cast<std::uint16_t>(address + 2)));
    if (low == nullptr && high == nullptr) return word;
    const Value lo = low != nullptr ? *low : Value::Exactly(word & 0xFF);
    const Value hi = high != nullptr ? *high : Value::Exactly(word >> 8);
    const Value v = Compose(hi, lo);
    return v.IsExact() ? v.c : word;
  }

  // What the walk stored at a fixed address, or nullptr.
  static const Value* CellAt(const State& st, const Value& address) {
    if (!address.IsExact() || address.origin != ValueOrigin::Plain) return nullptr;
    for (std::size_t i = 0; i < st.cellCount; ++i) {
      if (st.cellAddresses[i] == address.c) return &st.cellValues[i];
    }
    return nullptr;
  }

  // Keeps a byte stored at a fixed address; the oldest gives way when all are taken.
  static void KeepCell(State& st, std::uint16_t address, const Value& byte) {
    for (std::size_t i = 0; i < st.cellCount; ++i) {
      if (st.cellAddresses[i] == address) {
        st.cellValues[i] = byte;
        return;
      }
    }
    if (st.cellCount == kCells) {
      std::move(st.cellAddresses.begin() + 1, st.cellAddresses.end(), st.cellAddresses.begin());
      std::move(st.cellValues.begin() + 1, st.cellValues.end(), st.cellValues.begin());
      --st.cellCount;
    }
    st.cellAddresses[st.cellCount] = address;
    st.cellValues[st.cellCount] = byte;
    ++st.cellCount;
  }

  // The slot of the walk's stack that an address relative to the stack's
  // base names (slot j from the bottom lies at base - 2(j+1)), or nullptr.
  static const PairState* StackSlot(const State& st, const Value& address) {
    if (!address.IsExact()) return nullptr;
    const int offset = static_cast<std::int16_t>(address.c);
    if (offset >= 0) return nullptr;
    const int slot = (-offset - 1) / 2;
    return slot < st.depth ? &st.stack[static_cast<std::size_t>(slot)] : nullptr;
  }

  [[gnu::noinline]] void StoreAt(std::size_t pc, State& st, const Value& address, const Value& v, bool word) {
    if (address.origin == ValueOrigin::Stack) {
      auto* slot = const_cast<PairState*>(StackSlot(st, address));
      if (slot == nullptr) return;
      if (word) {
        if ((address.c & 1) == 0) slot->Set(v);
        return;
      }
      if ((address.c & 1) == 0) {
        slot->SetLo(v);
      } else {
        slot->SetHi(v);
      }
      return;
    }
    if (address.kind == ValueKind::Number && address.s > 1 && address.origin == ValueOrigin::Plain &&
        facts != nullptr && !v.IsAnything() && v.origin == ValueOrigin::Plain) {
      // A field of records one stride apart, written in a loop.
      facts->stores.push_back({static_cast<std::uint32_t>(pc), address.c, address.s, word, v});
      return;
    }
    if (!address.IsExact() || address.origin != ValueOrigin::Plain) return;
    if (word) {
      Value hi;
      Value lo;
      Split(v, hi, lo);
      KeepCell(st, address.c, lo);
      KeepCell(st, static_cast<std::uint16_t>(address.c + 1), hi);
    } else {
      KeepCell(st, address.c, ByteOf(v));
    }
    if (facts == nullptr) return;
    if (v.IsAnything() || v.origin != ValueOrigin::Plain) return;
    facts->stores.push_back({static_cast<std::uint32_t>(pc), address.c, 0, word, v});
    QUARNEL_VALUE_TRACE("store at step %d cell %x kind %d c %x s %x\n", steps, address.c, static_cast<int>(v.kind), v.c,
                        v.s);
  }

  PairState& PairOf(State& st, unsigned p, int idx) {
    switch (p) {
      case 0: return st.bc;
      case 1: return st.de;
      default: return idx == 0 ? st.hl : idx == 1 ? st.ix : st.iy;
    }
  }

  Value Get8(State& st, unsigned r, int idx) {
    switch (r) {
      case 0: return st.bc.Hi();
      case 1: return st.bc.Lo();
      case 2: return st.de.Hi();
      case 3: return st.de.Lo();
      case 4: return PairOf(st, 2, idx).Hi();
      case 5: return PairOf(st, 2, idx).Lo();
      case 7: return st.a;
      default: return Value::Anything();
    }
  }

  void Set8(State& st, unsigned r, int idx, const Value& v) {
    switch (r) {
      case 0: st.bc.SetHi(v); break;
      case 1: st.bc.SetLo(v); break;
      case 2: st.de.SetHi(v); break;
      case 3: st.de.SetLo(v); break;
      case 4: PairOf(st, 2, idx).SetHi(v); break;
      case 5: PairOf(st, 2, idx).SetLo(v); break;
      case 7: st.a = ByteOf(v); break;
      default: break;
    }
  }

  [[gnu::noinline]] void ClobberAll(State& st) {
    st.bc.Set(Value::Anything());
    st.de.Set(Value::Anything());
    st.hl.Set(Value::Anything());
    st.ix.Set(Value::Anything());
    st.iy.Set(Value::Anything());
    st.a = Value::Anything();
    st.f = {};
  }

  // A routine outside the file: the AC1's keep the registers but A and the
  // flags; the CP/M system call keeps none.
  void CallOutside(State& st, std::uint16_t target) {
    if (flow.origin == kCpmOrigin && target == kBdos) {
      st.bc.Set(Value::Anything());
      st.de.Set(Value::Anything());
      st.hl.Set(Value::Anything());
    }
    st.a = Value::Anything();
    st.f = {};
  }

  // A jump or return to the value: back into a routine the walk called, on
  // behind the call the walk began behind, or through a register.
  [[gnu::noinline]] std::optional<std::size_t> Through(std::size_t pc, State& st, const Value& v,
                                                       bool returned = false) {
    if (v.origin == ValueOrigin::Return) {
      if (!v.IsExact() || st.calls == 0) {
        if (!Traced()) Fail();
        return std::nullopt;
      }
      --st.calls;
      const auto offset = flow.OffsetOf(v.c);
      if (!offset && !Traced()) Fail();
      return offset;
    }
    if (v.origin == ValueOrigin::Caller) {
      const auto offset = v.IsExact() ? flow.OffsetOf(v.c) : std::nullopt;
      if (!offset || st.calls != 0) {
        Fail();
        return std::nullopt;
      }
      if (std::find(returns->offsets.begin(), returns->offsets.end(), *offset) == returns->offsets.end())
        returns->offsets.push_back(static_cast<std::uint32_t>(*offset));
      return std::nullopt;
    }
    if (Traced()) {
      if (!v.IsAnything() && facts != nullptr) {
        facts->dispatches.push_back({static_cast<std::uint32_t>(pc), v, returned});
        QUARNEL_VALUE_TRACE("dispatch at step %d pc %zx kind %d c %x s %x add %x span %x\n", steps, pc,
                            static_cast<int>(v.kind), v.c, v.s, v.add, v.span);
      }
      // Jumped through inside a routine the walk called (CALL a JP (HL)):
      // the routine jumped to returns behind that call, keeping IX and IY,
      // as a loop over records keeps its pointer.
      if (st.calls == 0 || st.depth == 0) return std::nullopt;
      const IndexPairs kept{st.ix, st.iy};
      ClobberAll(st);
      st.ix = kept.ix;
      st.iy = kept.iy;
      return Return(pc, st);
    }
    if (v.IsExact() && flow.OffsetOf(v.c)) {
      returns->targets.push_back(v.c);
      return std::nullopt;
    }
    // A jump through a vector of the system (the BIOS behind 0001h, a
    // vector in RAM): a routine outside the file, which returns where the
    // stack says.
    if (st.depth == 0) {
      Fail();
      return std::nullopt;
    }
    CallOutside(st, 0);
    return Return(pc, st);
  }

  struct IndexPairs {
    PairState ix;
    PairState iy;
  };

  // A stack op while SP points into a slot: not followed.
  bool Misaligned(const State& st) {
    if (st.halfStep == 0) return false;
    if (!Traced()) Fail();
    return true;
  }

  std::optional<std::size_t> Return(std::size_t pc, State& st) {
    if (Misaligned(st)) return std::nullopt;
    if (st.depth == 0) {
      if (!Traced()) Fail();
      return std::nullopt;
    }
    const Value v = st.stack[--st.depth].Get();
    st.stack[st.depth] = PairState{};
    return Through(pc, st, v, true);
  }

  [[gnu::noinline]] std::optional<std::size_t> Call(State& st, std::uint16_t target, std::size_t next) {
    const auto offset = flow.OffsetOf(target);
    if (!offset) {
      CallOutside(st, target);
      return next;
    }
    if (Misaligned(st)) return std::nullopt;
    const bool walkable = !Traced() || flow.UnitKindAt(*offset) == UnitKind::Instruction;
    if (!walkable || st.calls >= kMostCalls || st.depth >= kStackSlots) {
      if (!Traced()) {
        Fail();
        return std::nullopt;
      }
      ClobberAll(st);
      return next;
    }
    PairState back;
    back.Set(Number(AddressAt(next), 0, ValueOrigin::Return));
    st.stack[st.depth++] = back;
    ++st.calls;
    return *offset;
  }

  [[gnu::noinline]] std::optional<std::size_t> Restart(std::size_t pc, State& st, unsigned n, std::size_t next) {
    if (restarts[n]) return Call(st, *restarts[n], next);
    const auto vector = static_cast<std::uint16_t>(8 * n);
    if (flow.OffsetOf(vector)) return Call(st, vector, next);
    switch (n) {
      case 1: st.a = Value::Anything(); break;  // RST 08h: a key into A
      case 2: break;                            // RST 10h: the character in A out
      case 3:                                   // RST 18h: the text behind it out
        if (next >= bytes.Size()) return std::nullopt;
        return next + UnitAt(bytes, next, true).length;
      default: CallOutside(st, vector); break;
    }
    (void)pc;
    return next;
  }

  std::optional<std::size_t> Jump(std::size_t pc, State& st, std::uint16_t target) {
    if (const auto offset = flow.OffsetOf(target)) return offset;
    // A routine outside the file, jumped to, returns where the stack says;
    // with nothing on the walk's stack the program leaves for good (JP 0000h).
    if (st.depth == 0 && st.halfStep == 0) return std::nullopt;
    CallOutside(st, target);
    return Return(pc, st);
  }

  // SP as a number: relative to where the walk's stack began.
  static Value StackPointer(const State& st) {
    return Number(static_cast<std::uint16_t>(-2 * static_cast<int>(st.depth) + st.halfStep), 0, ValueOrigin::Stack);
  }

  // LD SP,HL with HL an address on the walk's stack: the slots above it are
  // gone, those below it come back as they are not known.
  [[gnu::noinline]] std::optional<std::size_t> SetStackPointer(State& st, const Value& sp, std::size_t next) {
    const int offset = static_cast<std::int16_t>(sp.c);
    if (sp.origin != ValueOrigin::Stack || !sp.IsExact() || offset > 0 || (offset & 1) != 0 ||
        -offset / 2 > static_cast<int>(kStackSlots)) {
      if (!Traced()) Fail();
      return std::nullopt;
    }
    const auto depth = static_cast<std::uint8_t>(-offset / 2);
    for (std::size_t i = depth; i < st.depth; ++i) st.stack[i] = PairState{};
    st.depth = depth;
    st.halfStep = 0;
    return next;
  }

  // INC SP, DEC SP: two of them drop or add a slot.
  [[gnu::noinline]] std::optional<std::size_t> StepStack(State& st, int by, std::size_t next) {
    const int sp = -2 * static_cast<int>(st.depth) + st.halfStep + by;
    if (sp > 0 || -sp / 2 > static_cast<int>(kStackSlots)) {
      if (!Traced()) Fail();
      return std::nullopt;
    }
    const int depth = (-sp + 1) / 2;
    for (int i = depth; i < static_cast<int>(st.depth); ++i) st.stack[static_cast<std::size_t>(i)] = PairState{};
    st.depth = static_cast<std::uint8_t>(depth);
    st.halfStep = static_cast<std::int8_t>(sp + 2 * depth);
    return next;
  }

  // A stack of its own: what the walk pushed is gone, and what lay below
  // it; a walk inside a routine it called cannot go back.
  [[gnu::noinline]] std::optional<std::size_t> NewStack(State& st, std::size_t next) {
    if (!Traced() || st.calls != 0) {
      if (!Traced()) Fail();
      return std::nullopt;
    }
    st.stack = {};
    st.depth = 0;
    return next;
  }

  // Both ways of a branch whose flags are not known: the other way waits.
  State& Other(std::size_t pc, const State& st) {
    work.push_back({pc, true, st});
    return work.back().state;
  }
  // Both ways wait, so that the ways near the start are walked before the far ones.
  std::optional<std::size_t> BothWays(std::optional<std::size_t> taken, std::size_t next, const State& st) {
    if (taken) Other(*taken, st);
    work.push_back({next, false, st});
    return std::nullopt;
  }

  [[gnu::noinline]] std::optional<std::size_t> Branch(std::size_t pc, State& st, unsigned cc, std::uint16_t target,
                                                      std::size_t next, bool& jumped) {
    switch (Condition(st.f, cc)) {
      case Known::Taken: jumped = true; return Jump(pc, st, target);
      case Known::NotTaken: return next;
      case Known::No: break;
    }
    if (const auto offset = flow.OffsetOf(target)) {
      Narrow(Other(*offset, st), cc, true);
    }
    work.push_back({next, false, st});
    Narrow(work.back().state, cc, false);
    return std::nullopt;
  }

  // The state on one way of a branch on the carry of CP n: A below n, or at
  // least n; on the zero flag of CP n, OR A or AND A: A is n (or 0) where it is set.
  static void Narrow(State& st, unsigned cc, bool taken) {
    if (cc > 3 || !st.f.compared || !(st.a == st.f.comparedA)) return;
    if (cc <= 1) {
      if ((cc == 1) == taken) {
        st.a = Value::Exactly(st.f.comparedWith);
        st.f.comparedA = st.a;
      }
      return;
    }
    const bool carry = (cc == 3) == taken;
    st.a = Bounded(st.a, st.f.comparedWith, carry);
    st.f.comparedA = st.a;
  }

  [[gnu::noinline]] void Alu(State& st, unsigned op, const Value& v, bool withA) {
    const Value a = st.a;
    const bool carryKnown = (st.f.known & kCarry) != 0;
    const unsigned carry = (st.f.value & kCarry) != 0 ? 1 : 0;
    if (withA && (op == 2 || op == 5)) {  // SUB A, XOR A
      st.a = Value::Exactly(0);
      st.f = ResultFlags(0, false, op == 5);
      return;
    }
    if (a.IsExact() && v.IsExact() && ((op != 1 && op != 3) || carryKnown)) {
      const unsigned x = a.c;
      const unsigned y = v.c;
      unsigned r = 0;
      bool c = false;
      bool pv = false;
      switch (op) {
        case 0:
        case 1:
          r = x + y + (op == 1 ? carry : 0);
          c = r > 0xFF;
          pv = ((x ^ r) & (y ^ r) & 0x80) != 0;
          break;
        case 2:
        case 3:
        case 7:
          r = x - y - (op == 3 ? carry : 0);
          c = x < y + (op == 3 ? carry : 0);
          pv = ((x ^ y) & (x ^ r) & 0x80) != 0;
          break;
        case 4: r = x & y; break;
        case 5: r = x ^ y; break;
        default: r = x | y; break;
      }
      if (op >= 4 && op <= 6) pv = EvenParity(r);
      st.f = ResultFlags(r, c, pv);
      if (op != 7) {
        st.a = Value::Exactly(static_cast<std::uint16_t>(r & 0xFF));
        // A step from a half of a return address is still one: ADD A,L; LD L,A.
        if (op == 0 || op == 2) st.a.origin = a.origin != ValueOrigin::Plain ? a.origin : v.origin;
      }
      return;
    }
    // What is known without the numbers: AND, XOR and OR clear the carry;
    // CP n tells by the carry whether A is below n.
    st.f = op >= 4 && op <= 6 ? MakeFlags(kCarry, 0) : Flags{};
    if (op == 7 && v.IsExact() && a.kind == ValueKind::Number) {
      st.f.compared = true;
      st.f.comparedWith = v.c;
      st.f.comparedA = a;
    }
    // OR A, AND A: the zero flag tells whether A is 0, as CP 00h would (a 00h key ends a table).
    if (withA && (op == 4 || op == 6)) {
      st.f.compared = true;
      st.f.comparedWith = 0;
      st.f.comparedA = a;
    }
    if (op == 4 && v.IsExact() && !withA) {
      st.a = Masked(a, v.c);
      return;
    }
    switch (op) {
      case 0: st.a = ByteOf(withA ? Doubled(a) : Add(a, v)); break;
      case 1:
        // ADD A,L; LD L,A; ADC A,H; SUB L; LD H,A: the high byte of the byte read plus the base in HL.
        if (a.kind == ValueKind::ReadByte && a.inPage && !a.high && v.IsExact()) {
          st.a = a;
          st.a.high = true;
          st.a.add = static_cast<std::uint16_t>(v.c << 8 | (a.add & 0xFF));
        } else {
          st.a = Value::Anything();
        }
        break;
      case 2:
        if (a.high && v.kind == ValueKind::ReadByte && v.c == a.c && v.s == a.s) break;  // SUB L of that sum
        if (v.IsExact()) {
          st.a = ByteOf(AddConstant(a, -static_cast<int>(v.c)));
          if (st.a.kind == ValueKind::ReadByte) st.a.inPage = true;
        } else {
          st.a = Value::Anything();
        }
        break;
      case 4:
      case 6:
        if (!withA) st.a = Value::Anything();  // AND A, OR A keep A
        break;
      case 7: break;
      default: st.a = Value::Anything(); break;
    }
    if (op == 0 && st.a.kind == ValueKind::ReadByte) st.a.inPage = true;
  }

  // A AND mask: the bits below a mask of low bits keep the index where all
  // its values agree above them, else a number below the mask's end.
  static Value Masked(const Value& a, std::uint16_t mask) {
    const bool lowBits = (mask & (mask + 1)) == 0;
    if (lowBits && a.kind == ValueKind::Number && Reach(a) != 0 && (a.c & ~mask) == ((a.c + Reach(a) - 1) & ~mask)) {
      Value v = a;
      v.c = static_cast<std::uint16_t>(a.c & mask);
      return ByteOf(v);
    }
    Value v = Number(0, 1);
    v.span = static_cast<std::uint16_t>(mask + 1);
    return v;
  }

  Value IncDec8(State& st, const Value& v, int by) {
    const std::uint8_t carry = st.f.value & st.f.known & kCarry;
    const std::uint8_t carryKnown = st.f.known & kCarry;
    if (v.IsExact()) {
      const unsigned r = (v.c + static_cast<unsigned>(by)) & 0xFF;
      st.f = ResultFlags(r, false, by > 0 ? r == 0x80 : r == 0x7F);
      st.f.known = static_cast<std::uint8_t>((st.f.known & ~kCarry) | carryKnown);
      st.f.value = static_cast<std::uint8_t>((st.f.value & ~kCarry) | carry);
      Value result = Value::Exactly(static_cast<std::uint16_t>(r));
      result.origin = v.origin;
      return result;
    }
    st.f = MakeFlags(carryKnown, carry);
    Value r = ByteOf(AddConstant(v, by));
    if (r.kind == ValueKind::ReadByte) r.inPage = true;
    return r;
  }

  Value Rotated(State& st, const Value& v, unsigned y) {
    // RLC, RRC, RL, RR, SLA, SRA, SLL, SRL
    if (!v.IsExact() || ((y == 2 || y == 3) && (st.f.known & kCarry) == 0)) {
      st.f = {};
      // Shifted left, an index is doubled: RLCA, RLA and SLA of a number below 80h.
      if ((y == 0 || y == 2 || y == 4) && v.kind == ValueKind::Number) return ByteOf(Doubled(v));
      return Value::Anything();
    }
    const unsigned x = v.c;
    const unsigned carry = (st.f.value & kCarry) != 0 ? 1 : 0;
    unsigned r = 0;
    bool c = false;
    switch (y) {
      case 0:
        r = (x << 1 | x >> 7);
        c = (x & 0x80) != 0;
        break;
      case 1:
        r = (x >> 1 | x << 7);
        c = (x & 1) != 0;
        break;
      case 2:
        r = (x << 1 | carry);
        c = (x & 0x80) != 0;
        break;
      case 3:
        r = (x >> 1 | carry << 7);
        c = (x & 1) != 0;
        break;
      case 4:
        r = x << 1;
        c = (x & 0x80) != 0;
        break;
      case 5:
        r = (x >> 1) | (x & 0x80);
        c = (x & 1) != 0;
        break;
      case 6:
        r = x << 1 | 1;
        c = (x & 0x80) != 0;
        break;
      default:
        r = x >> 1;
        c = (x & 1) != 0;
        break;
    }
    st.f = ResultFlags(r, c, EvenParity(r));
    return Value::Exactly(static_cast<std::uint16_t>(r & 0xFF));
  }

  Value MemoryAddress(State& st, int idx, const std::uint8_t* code, std::size_t at) {
    if (idx == 0) return st.hl.Get();
    const auto d = static_cast<std::int8_t>(code[at]);
    return Add(PairOf(st, 2, idx).Get(), Value::Exactly(static_cast<std::uint16_t>(d)));
  }

  [[gnu::noinline]] std::optional<std::size_t> ExecuteCb(std::size_t pc, State& st, const std::uint8_t* code, int idx) {
    const std::uint8_t op = idx == 0 ? code[1] : code[3];
    const unsigned x = op >> 6;
    const unsigned y = (op >> 3) & 7;
    const unsigned z = op & 7;
    const bool memory = idx != 0 || z == 6;
    const std::size_t next = pc + (idx == 0 ? 2 : 4);
    Value v = memory ? ReadByteAt(st, MemoryAddress(st, idx, code, 2)) : Get8(st, z, 0);
    switch (x) {
      case 0: v = Rotated(st, v, y); break;
      case 1: {
        const std::uint8_t carry = st.f.value & st.f.known & kCarry;
        const std::uint8_t carryKnown = st.f.known & kCarry;
        if (v.IsExact()) {
          const bool zero = (v.c & (1U << y)) == 0;
          st.f = MakeFlags(static_cast<std::uint8_t>(kZero | carryKnown),
                           static_cast<std::uint8_t>((zero ? kZero : 0) | carry));
        } else {
          st.f = MakeFlags(carryKnown, carry);
        }
        return next;
      }
      case 2: v = v.IsExact() ? Value::Exactly(static_cast<std::uint16_t>(v.c & ~(1U << y))) : Value::Anything(); break;
      default: v = v.IsExact() ? Value::Exactly(static_cast<std::uint16_t>(v.c | (1U << y))) : Value::Anything(); break;
    }
    // The memory forms change a byte of data; those of an index register copy it into a register too.
    if (!memory || (idx != 0 && z != 6)) Set8(st, z, 0, v);
    return next;
  }

  [[gnu::noinline]] std::optional<std::size_t> ExecuteEd(std::size_t pc, State& st, const std::uint8_t* code,
                                                         std::size_t length) {
    const std::uint8_t op = code[1];
    const unsigned x = op >> 6;
    const unsigned y = (op >> 3) & 7;
    const unsigned z = op & 7;
    const unsigned p = y >> 1;
    const unsigned q = y & 1;
    const std::size_t next = pc + length;
    const auto word = [code] { return static_cast<std::uint16_t>(code[2] | code[3] << 8); };
    if (x == 1) {
      switch (z) {
        case 0:  // IN r,(C)
          if (y != 6) Set8(st, y, 0, Value::Anything());
          st.f = {};
          return next;
        case 2:  // SBC HL,rr; ADC HL,rr
          st.hl.Set(Value::Anything());
          st.f = {};
          return next;
        case 3:
          if (p == 3) {
            if (q == 1) return std::nullopt;  // LD SP,(nn): the stack is lost
            return next;
          }
          if (q == 0) {
            StoreAt(pc, st, Value::Exactly(word()), PairOf(st, p, 0).Get(), true);
          } else {
            PairOf(st, p, 0).Set(ReadWordAt(st, Value::Exactly(word())));
          }
          return next;
        case 4:  // NEG
          st.a =
              st.a.IsExact() ? Value::Exactly(static_cast<std::uint16_t>((0x100 - st.a.c) & 0xFF)) : Value::Anything();
          st.f = {};
          return next;
        case 5: return Return(pc, st);  // RETN, RETI
        case 7:
          if (y == 2 || y == 3 || y == 4 || y == 5) {
            st.a = Value::Anything();
            st.f = {};
          }
          return next;
        default: return next;
      }
    }
    if (x == 2 && y >= 4 && z <= 3) {
      if (z == 0) return BlockMove(pc, st, y, next);
      if (z == 1 && BlockCompare(st, y)) return next;
      st.hl.Set(Value::Anything());
      if (z == 1) {
        st.bc.Set(Value::Anything());
      } else {
        st.bc.SetHi(Value::Anything());
      }
      st.f = {};
      return next;
    }
    return next;
  }

  // CPI, CPD, CPIR, CPDR through bytes behind a call, read as they stand
  // (XOR A / CPIR finds the end of a text); false where not known.
  [[gnu::noinline]] bool BlockCompare(State& st, unsigned y) {
    constexpr std::size_t kLongestSearch = 4096;
    const Value from = st.hl.Get();
    const Value count = st.bc.Get();
    if (!from.IsExact() || from.origin == ValueOrigin::Plain || from.origin == ValueOrigin::Stack || !count.IsExact() ||
        !st.a.IsExact()) {
      return false;
    }
    const bool repeat = y >= 6;
    const int step = (y & 1) != 0 ? -1 : 1;
    std::size_t left = count.c == 0 ? 0x10000 : count.c;
    Value at = from;
    bool found = false;
    for (std::size_t n = 0; n < kLongestSearch && left > 0 && !found; ++n) {
      const auto offset = flow.OffsetOf(at.c);
      if (!offset) return false;
      found = bytes.At(*offset) == st.a.c;
      at = AddConstant(at, step);
      --left;
      if (!repeat) break;
    }
    if (repeat && !found && left > 0) return false;
    st.hl.Set(at);
    st.bc.Set(Value::Exactly(static_cast<std::uint16_t>(left)));
    const std::uint8_t carryKnown = st.f.known & kCarry;
    const std::uint8_t carry = st.f.value & carryKnown;
    st.f = MakeFlags(static_cast<std::uint8_t>(kZero | kParity | carryKnown),
                     static_cast<std::uint8_t>((found ? kZero : 0) | (left != 0 ? kParity : 0) | carry));
    return true;
  }

  // LDI, LDD, LDIR, LDDR: a copy between exact addresses is recorded byte by byte.
  [[gnu::noinline]] std::optional<std::size_t> BlockMove(std::size_t pc, State& st, unsigned y, std::size_t next) {
    const Value from = st.hl.Get();
    const Value to = st.de.Get();
    const Value count = st.bc.Get();
    const bool repeat = y >= 6;
    const int step = (y & 1) != 0 ? -1 : 1;
    if (from.IsExact() && to.IsExact() && (count.IsExact() || !repeat)) {
      const std::size_t n = repeat ? (count.c == 0 ? 0x10000 : count.c) : 1;
      for (std::size_t i = 0; i < std::min(n, kLongestCopy); ++i) {
        const int delta = step * static_cast<int>(i);
        StoreAt(pc, st, AddConstant(to, delta), Read(ValueKind::ReadByte, AddConstant(from, delta)), false);
      }
      const int moved = step * static_cast<int>(n);
      st.hl.Set(from.origin == ValueOrigin::Plain ? AddConstant(from, moved) : Value::Anything());
      st.de.Set(AddConstant(to, moved));
      st.bc.Set(repeat ? Value::Exactly(0) : AddConstant(count, -1));
    } else {
      st.hl.Set(Value::Anything());
      st.de.Set(Value::Anything());
      st.bc.Set(repeat ? Value::Exactly(0) : Value::Anything());
    }
    st.f = {};
    return next;
  }

  // One instruction; the offset of the next on this path, nothing where it ends.
  std::optional<std::size_t> Execute(std::size_t pc, State& st, bool& jumped) {
    jumped = false;
    const ProgramUnit unit = InstructionAt(bytes, pc);
    if (unit.kind == UnitKind::Undefined) return pc + 1;
    if (unit.kind != UnitKind::Instruction) {
      if (!Traced()) Fail();
      return std::nullopt;
    }
    const std::uint8_t* const code = bytes.Data() + pc;
    const std::size_t length = unit.length;
    const std::size_t next = pc + length;
    int idx = 0;
    std::size_t i = 0;
    if (code[0] == 0xDD || code[0] == 0xFD) {
      idx = code[0] == 0xDD ? 1 : 2;
      i = 1;
    }
    const std::uint8_t op = code[i];
    if (op == 0xCB) return ExecuteCb(pc, st, code, idx);
    if (op == 0xED) return ExecuteEd(pc, st, code, length);
    const unsigned x = op >> 6;
    const unsigned y = (op >> 3) & 7;
    const unsigned z = op & 7;
    const unsigned p = y >> 1;
    const unsigned q = y & 1;
    const auto word = [code, i] { return static_cast<std::uint16_t>(code[i + 1] | code[i + 2] << 8); };
    const std::uint16_t address = AddressAt(pc);
    const auto relative = [code, address] { return RelativeTarget(address, code[1]); };
    // An instruction with (IX+d) names H and L themselves.
    const bool memory = (x == 1 && (y == 6 || z == 6)) || (x == 2 && z == 6) || (x == 0 && y == 6 && z >= 4 && z <= 6);
    const int regIdx = memory ? 0 : idx;
    switch (x) {
      case 0:
        switch (z) {
          case 0:
            if (y == 1) {
              std::swap(st.a, st.a2);
              std::swap(st.f, st.f2);
              return next;
            }
            if (y == 2) {  // DJNZ
              const Value b = st.bc.Hi();
              if (b.IsExact()) {
                const auto left = static_cast<std::uint16_t>((b.c - 1) & 0xFF);
                st.bc.SetHi(Value::Exactly(left));
                if (left == 0) return next;
                jumped = true;
                return Jump(pc, st, relative());
              }
              st.bc.SetHi(Value::Anything());
              return BothWays(flow.OffsetOf(relative()), next, st);
            }
            if (y == 3) {
              jumped = true;
              return Jump(pc, st, relative());
            }
            if (y >= 4) return Branch(pc, st, y - 4, relative(), next, jumped);
            return next;
          case 1:
            if (q == 0) {
              if (p == 3) return NewStack(st, next);  // LD SP,nn
              PairOf(st, p, idx).Set(Value::Exactly(word()));
            } else {
              PairState& hl = PairOf(st, 2, idx);
              if (p == 3) {
                hl.Set(Add(hl.Get(), StackPointer(st)));
              } else if (p == 2) {
                hl.Set(Doubled(hl.Get()));
              } else {
                hl.Set(Add(hl.Get(), PairOf(st, p, idx).Get()));
              }
              st.f.known &= static_cast<std::uint8_t>(~kCarry);
            }
            return next;
          case 2: {
            const bool toMemory = q == 0;
            switch (p) {
              case 0:
              case 1: {
                const Value at = (p == 0 ? st.bc : st.de).Get();
                if (toMemory) {
                  StoreAt(pc, st, at, st.a, false);
                } else {
                  st.a = ReadByteAt(st, at);
                }
                return next;
              }
              case 2:
                if (toMemory) {
                  StoreAt(pc, st, Value::Exactly(word()), PairOf(st, 2, idx).Get(), true);
                } else {
                  PairOf(st, 2, idx).Set(ReadWordAt(st, Value::Exactly(word())));
                }
                return next;
              default:
                if (toMemory) {
                  StoreAt(pc, st, Value::Exactly(word()), st.a, false);
                } else {
                  st.a = ReadByteAt(st, Value::Exactly(word()));
                }
                return next;
            }
          }
          case 3:
            if (p == 3) return StepStack(st, q == 0 ? 1 : -1, next);  // INC SP, DEC SP
            PairOf(st, p, idx).Set(AddConstant(PairOf(st, p, idx).Get(), q == 0 ? 1 : -1));
            return next;
          case 4:
          case 5:
            if (y == 6) {
              st.f = MakeFlags(static_cast<std::uint8_t>(st.f.known & kCarry),
                               static_cast<std::uint8_t>(st.f.value & kCarry));
              return next;
            }
            Set8(st, y, regIdx, IncDec8(st, Get8(st, y, regIdx), z == 4 ? 1 : -1));
            return next;
          case 6: {
            const std::uint16_t n = y == 6 && idx != 0 ? code[i + 2] : code[i + 1];
            if (y == 6) {
              StoreAt(pc, st, MemoryAddress(st, idx, code, i + 1), Value::Exactly(n), false);
            } else {
              Set8(st, y, regIdx, Value::Exactly(n));
            }
            return next;
          }
          default:
            switch (y) {
              case 0:
              case 1:
              case 2:
              case 3: {
                // RLCA, RRCA, RLA, RRA keep S, Z and P/V.
                const Flags before = st.f;
                st.a = Rotated(st, st.a, y);
                const std::uint8_t keep = kSign | kZero | kParity;
                st.f.known = static_cast<std::uint8_t>((st.f.known & kCarry) | (before.known & keep));
                st.f.value = static_cast<std::uint8_t>((st.f.value & kCarry) | (before.value & keep));
                return next;
              }
              case 5:
                st.a = st.a.IsExact() ? Value::Exactly(static_cast<std::uint16_t>(~st.a.c & 0xFF)) : Value::Anything();
                return next;
              case 6:
                st.f.known |= kCarry;
                st.f.value |= kCarry;
                return next;
              case 7: st.f.value ^= kCarry; return next;
              default:
                st.a = Value::Anything();
                st.f = {};
                return next;
            }
        }
        break;
      case 1:
        if (y == 6 && z == 6) return std::nullopt;  // HALT
        if (z == 6) {
          Set8(st, y, 0, ReadByteAt(st, MemoryAddress(st, idx, code, i + 1)));
        } else if (y == 6) {
          StoreAt(pc, st, MemoryAddress(st, idx, code, i + 1), Get8(st, z, 0), false);
        } else {
          Set8(st, y, regIdx, Get8(st, z, regIdx));
        }
        return next;
      case 2: {
        const Value v = z == 6 ? ReadByteAt(st, MemoryAddress(st, idx, code, i + 1)) : Get8(st, z, regIdx);
        Alu(st, y, v, z == 7);
        return next;
      }
      default: break;
    }
    // x == 3
    switch (z) {
      case 0:
        switch (Condition(st.f, y)) {
          case Known::Taken: return Return(pc, st);
          case Known::NotTaken: return next;
          case Known::No:
            Narrow(Other(next, st), y, false);
            Narrow(st, y, true);
            return Return(pc, st);
        }
        return std::nullopt;
      case 1:
        if (q == 0) {
          if (Misaligned(st)) return std::nullopt;
          if (st.depth == 0) {
            // What lies below the walk's start: the caller's, not known.
            if (p == 3) {
              st.a = Value::Anything();
              st.f = {};
            } else {
              PairOf(st, p, idx).Set(Value::Anything());
            }
            if (!Traced()) Fail();
            return next;
          }
          const PairState slot = st.stack[--st.depth];
          st.stack[st.depth] = PairState{};
          if (p == 3) {
            st.a = slot.Hi();
            st.f = {};
          } else {
            PairOf(st, p, idx) = slot;
          }
          return next;
        }
        switch (p) {
          case 0: return Return(pc, st);
          case 1:
            std::swap(st.bc, st.bc2);
            std::swap(st.de, st.de2);
            std::swap(st.hl, st.hl2);
            return next;
          case 2: return Through(pc, st, PairOf(st, 2, idx).Get());             // JP (HL), JP (IX), JP (IY)
          default: return SetStackPointer(st, PairOf(st, 2, idx).Get(), next);  // LD SP,HL
        }
      case 2: return Branch(pc, st, y, word(), next, jumped);
      case 3:
        switch (y) {
          case 0: jumped = true; return Jump(pc, st, Operand(st, address, word()));
          case 3:
            st.a = Value::Anything();  // IN A,(n)
            return next;
          case 4: {  // EX (SP),HL
            if (Misaligned(st)) return std::nullopt;
            PairState& hl = PairOf(st, 2, idx);
            if (st.depth == 0) {
              // The caller's return address goes into HL, and HL takes its place.
              if (!Traced()) {
                Fail();
                return std::nullopt;
              }
              st.stack[st.depth++] = hl;
              hl.Set(Value::Anything());
              return next;
            }
            std::swap(hl, st.stack[st.depth - 1]);
            return next;
          }
          case 5: std::swap(st.de, st.hl); return next;  // EX DE,HL
          default: return next;
        }
      case 4: {
        const std::uint16_t target = word();
        switch (Condition(st.f, y)) {
          case Known::Taken: return Call(st, target, next);
          case Known::NotTaken: return next;
          case Known::No: Other(next, st); return Call(st, target, next);
        }
        return std::nullopt;
      }
      case 5:
        if (q == 0) {
          if (Misaligned(st)) return std::nullopt;
          if (st.depth >= kStackSlots) {
            if (!Traced()) Fail();
            return std::nullopt;
          }
          PairState slot;
          if (p == 3) {
            slot.SetBytes(st.a, Value::Anything());
          } else {
            slot = PairOf(st, p, idx);
          }
          st.stack[st.depth++] = slot;
          return next;
        }
        return Call(st, Operand(st, address, word()), next);  // CALL nn; the prefixes were taken above
      case 6: Alu(st, y, Value::Exactly(code[i + 1]), false); return next;
      default: return Restart(pc, st, y, next);
    }
    return next;
  }
};

Value ComposeWord(const Value& hi, const Value& lo) { return Compose(hi, lo); }

ValueWalker::ValueWalker(const ProgramFlow& flow, const RestartTargets& restarts)
    : engine_(std::make_unique<Engine>(flow, restarts)) {}
ValueWalker::~ValueWalker() = default;
ValueWalker::ValueWalker(ValueWalker&&) noexcept = default;
ValueWalker& ValueWalker::operator=(ValueWalker&&) noexcept = default;

void ValueWalker::WalkTraced(std::size_t offset, std::size_t load, WalkFacts& facts) {
  Engine& e = *engine_;
  e.load = load;
  e.mode = Engine::Mode::Traced;
  e.facts = &facts;
  e.returns = nullptr;
  e.budget = kTracedSteps;
  e.Walk(offset, State{});
  e.facts = nullptr;
}

CallReturns ValueWalker::ReturnsOfCall(std::size_t routine, std::size_t after) {
  Engine& e = *engine_;
  CallReturns result;
  e.mode = Engine::Mode::Call;
  e.load = routine;
  e.facts = nullptr;
  e.returns = &result;
  e.budget = kCallSteps;
  State start;
  PairState back;
  back.Set(Number(e.flow.AddressAt(after), 0, ValueOrigin::Caller));
  start.stack[start.depth++] = back;
  e.Walk(routine, start);
  e.returns = nullptr;
  result.known = !e.failed;
  return result;
}

}  // namespace quarnel
