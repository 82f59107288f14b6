// What the registers of traced code hold, followed without running the
// program: a light abstract interpretation over a few hundred instructions
// at most. A register holds a number (exactly, or one of c, c+s, c+2s ...:
// an address inside a table plus an index), a byte or a word read from such
// addresses, or anything. The walk goes along both ways of a branch, into
// the routines called and back, keeps a stack for PUSH, POP, CALL and RET,
// and records where the code jumps through what it holds and what it stores
// at fixed addresses. The table rules take their evidence from that.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "z80/program_flow.h"

namespace quarnel {

enum class ValueKind : std::uint8_t {
  Number,    // c + s*k for some k >= 0: exactly c where s is 0, anything where c is 0 and s is 1
  ReadByte,  // the byte read at c + s*k, plus add
  ReadWord,  // the word read at c + s*k
};

// Where a number came from, where it matters.
enum class ValueOrigin : std::uint8_t {
  Plain,
  Return,  // a return address that a call of the walk pushed, or a step from it
  Caller,  // the return address of the call the walk began behind, or a step from it
  Stack,   // an address on the walk's stack, relative to where it began (ADD HL,SP)
};

struct Value {
  ValueKind kind = ValueKind::Number;
  ValueOrigin origin = ValueOrigin::Plain;
  bool inPage = false;  // ReadByte: add went to the byte's page, the carry lost (ADD A,L; LD L,A)
  bool high = false;    // ReadByte: the high byte of the byte plus add, carry and all (ADC A,H; SUB L)
  std::uint16_t c = 0;
  std::uint16_t s = 1;
  std::uint16_t add = 0;   // ReadByte: added to the byte read
  std::uint16_t span = 0;  // a number, or a read's address, lies in [c, c + span): an index compared; 0 where not known

  static constexpr Value Exactly(std::uint16_t n) {
    return Value{ValueKind::Number, ValueOrigin::Plain, false, false, n, 0, 0, 0};
  }
  static constexpr Value Anything() { return Value{}; }
  bool IsExact() const { return kind == ValueKind::Number && s == 0; }
  bool IsAnything() const { return kind == ValueKind::Number && s == 1 && c == 0 && span == 0; }
  friend bool operator==(const Value&, const Value&) = default;
};

// The word whose high and low bytes two values are: a number, a word read
// where the two bytes were read next to each other, else anything.
Value ComposeWord(const Value& hi, const Value& lo);

// A jump through a register (JP (HL), a return to a pushed value, a call of
// a routine that is only JP (HL)), to what the register held.
struct Dispatch {
  std::uint32_t at;  // the offset of the instruction that jumps
  Value target;
  bool returned;  // by a RET to a value pushed: the stack is less sure a guide than a register
};

// A value stored at a fixed address: a word (LD (nn),HL, two bytes of one
// word, a block move's copy) or a byte.
struct Store {
  std::uint32_t at;  // the offset of the instruction that stores
  std::uint16_t cell;
  std::uint16_t stride;  // 0: at cell; else at cell + k*stride, a field of records written in a loop
  bool word;
  Value value;
};

struct WalkFacts {
  std::vector<Dispatch> dispatches;
  std::vector<Store> stores;
};

// Where the restarts of the program go: the routine in the file that an
// RST calls (its vector in the file, or patched by the program), by RST
// number 0 to 7.
using RestartTargets = std::array<std::optional<std::uint16_t>, 8>;

// Where the caller goes on behind a call: the routine's ways back, each
// behind the bytes it steps over; empty when it never returns.
struct CallReturns {
  bool known = false;                  // false: the walk met what it does not follow
  std::vector<std::uint32_t> offsets;  // where the caller goes on, in the order found
  std::vector<std::uint16_t> targets;  // code the routine jumps to instead, read behind the call
};

class ValueWalker {
 public:
  // restarts is read at every RST: the caller keeps it up to date.
  ValueWalker(const ProgramFlow& flow, const RestartTargets& restarts);
  ~ValueWalker();
  ValueWalker(const ValueWalker&) = delete;
  ValueWalker& operator=(const ValueWalker&) = delete;
  ValueWalker(ValueWalker&&) noexcept;
  ValueWalker& operator=(ValueWalker&&) noexcept;

  // Walks traced code from the instruction at offset, every register
  // holding anything, and adds what it finds; load is the instruction the
  // walk is for, at offset or a little behind it.
  void WalkTraced(std::size_t offset, std::size_t load, WalkFacts& facts);

  // Walks the routine at offset as the call at `after` enters it (its bytes
  // need not be traced yet): the bytes behind the call are read as they
  // stand, so a routine that steps over them shows how far.
  CallReturns ReturnsOfCall(std::size_t routine, std::size_t after);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace quarnel
