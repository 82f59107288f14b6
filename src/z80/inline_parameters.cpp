// The routine is followed instruction by instruction, without running it:
// where its return address is (still on the stack, or taken into HL or DE),
// how often the pointer moves on, and whether a loop walks a text through
// its end mark. Anything the few rules below do not know ends the walk: once
// the return address is taken, as Unknown, so that the caller's path stops
// rather than reading data as code.
#include "z80/inline_parameters.h"

#include <algorithm>
#include <optional>

#include "z80/decode_rows.h"
#include "z80/flow_step.h"
#include "z80/program_unit.h"

namespace quarnel {
namespace {

constexpr int kMostSteps = 64;
// A routine that steps over its caller's bytes takes the return address
// among its first instructions.
constexpr int kTakenWithin = 4;
constexpr int kMostFixed = 8;
constexpr std::size_t kLongestInlineText = 256;

enum class Where : std::uint8_t { Stack, HL, DE };

// What the flags tell after the last instruction that set them.
enum class Test : std::uint8_t {
  None,
  ZeroAndSign,  // OR A, AND A: Z for 00h, S for bit 7
  Bit7,         // BIT 7: Z while bit 7 is clear
  CarryBit7,    // RLA, RLCA, ADD A,A, SLA A, RL A: bit 7 into carry
};

// The condition of a conditional jump or return, by its y field.
enum class Condition : std::uint8_t { NZ, Z, NC, C, PO, PE, P, M };

// The end mark that a loop's condition stops at: true when the jump is taken.
InlineKind EndWhenTaken(Test test, Condition condition) {
  if (test == Test::ZeroAndSign && condition == Condition::Z) return InlineKind::EndsAtZero;
  if (test == Test::ZeroAndSign && condition == Condition::M) return InlineKind::EndsAtBit7;
  if (test == Test::Bit7 && condition == Condition::NZ) return InlineKind::EndsAtBit7;
  if (test == Test::CarryBit7 && condition == Condition::C) return InlineKind::EndsAtBit7;
  return InlineKind::Unknown;
}

// The end mark of a loop that goes on while the jump is taken.
InlineKind EndWhenNotTaken(Test test, Condition condition) {
  if (test == Test::ZeroAndSign && condition == Condition::NZ) return InlineKind::EndsAtZero;
  if (test == Test::ZeroAndSign && condition == Condition::P) return InlineKind::EndsAtBit7;
  if (test == Test::Bit7 && condition == Condition::Z) return InlineKind::EndsAtBit7;
  if (test == Test::CarryBit7 && condition == Condition::NC) return InlineKind::EndsAtBit7;
  return InlineKind::Unknown;
}

struct PendingExit {
  std::size_t from = 0;
  std::size_t to = 0;
  InlineKind end = InlineKind::Unknown;
};

class RoutineWalk {
 public:
  RoutineWalk(ByteView bytes, std::uint16_t origin, std::size_t start)
      : bytes_(bytes), origin_(origin), start_(start), pc_(start) {}

  InlineUse Run() {
    for (int step = 0; step < kMostSteps; ++step) {
      if (!taken_ && step >= kTakenWithin) return {};
      const ProgramUnit unit = InstructionAt(bytes_, pc_);
      if (unit.kind != UnitKind::Instruction) return Give();
      const std::optional<InlineUse> result = Step(unit.length);
      if (result) return *result;
      if (failed_) return Give();
    }
    return Give();
  }

 private:
  // What is known when the walk stops without an answer.
  InlineUse Give() const { return taken_ ? InlineUse{InlineKind::Unknown, 0} : InlineUse{}; }
  std::optional<InlineUse> Fail() {
    failed_ = true;
    return std::nullopt;
  }
  // The return address is back where the routine returns to.
  std::optional<InlineUse> Done() const {
    if (count_ < 0 || count_ > kMostFixed) return InlineUse{InlineKind::Unknown, 0};
    if (text_ != InlineKind::None) return InlineUse{text_, static_cast<std::uint8_t>(count_)};
    return InlineUse{count_ == 0 ? InlineKind::None : InlineKind::Fixed, static_cast<std::uint8_t>(count_)};
  }

  std::uint8_t At(std::size_t i) const { return static_cast<std::uint8_t>(bytes_.At(pc_ + i)); }
  std::size_t OffsetOfAddress(std::uint16_t address) const { return static_cast<std::uint16_t>(address - origin_); }
  bool InRoutine(std::size_t offset) const { return offset >= start_ && offset < bytes_.Size(); }

  // Writing HL or DE loses the pointer when it is there.
  std::optional<InlineUse> Writes(Where reg) {
    if (taken_ && where_ == reg) return Fail();
    return std::nullopt;
  }

  std::optional<InlineUse> Step(std::size_t length) {
    const std::uint8_t op = At(0);
    std::size_t next = pc_ + length;
    std::optional<InlineUse> result;
    switch (op) {
      case 0xE3:  // EX (SP),HL
        if (pushed_ > 0) {
          result = Writes(Where::HL);
        } else if (where_ == Where::Stack) {
          where_ = Where::HL;
          taken_ = true;
          swapped_ = true;
        } else if (where_ == Where::HL && swapped_) {
          return Done();
        } else {
          return Fail();
        }
        break;
      case 0xE1:  // POP HL
      case 0xD1:  // POP DE
      case 0xC1:  // POP BC
      case 0xF1:  // POP AF
        if (pushed_ > 0) {
          --pushed_;
          if (op == 0xF1) test_ = savedTest_;
          if (op == 0xE1) result = Writes(Where::HL);
          if (op == 0xD1) result = Writes(Where::DE);
        } else if (where_ == Where::Stack && (op == 0xE1 || op == 0xD1)) {
          where_ = op == 0xE1 ? Where::HL : Where::DE;
          taken_ = true;
          swapped_ = false;
        } else {
          return Fail();
        }
        break;
      case 0xE5:  // PUSH HL
      case 0xD5:  // PUSH DE
        if (pushed_ == 0 && taken_ && !swapped_ && where_ == (op == 0xE5 ? Where::HL : Where::DE)) return Done();
        ++pushed_;
        break;
      case 0xC5: ++pushed_; break;  // PUSH BC
      case 0xF5:                    // PUSH AF
        ++pushed_;
        savedTest_ = test_;
        break;
      case 0x23: count_ += where_ == Where::HL ? 1 : 0; break;  // INC HL
      case 0x2B: count_ -= where_ == Where::HL ? 1 : 0; break;  // DEC HL
      case 0x13: count_ += where_ == Where::DE ? 1 : 0; break;  // INC DE
      case 0x1B: count_ -= where_ == Where::DE ? 1 : 0; break;  // DEC DE
      case 0xEB:                                                // EX DE,HL
        if (where_ == Where::HL) {
          where_ = Where::DE;
          wordInHl_ = wordInDe_;
        } else if (where_ == Where::DE) {
          where_ = Where::HL;
        }
        break;
      case 0x5E:  // LD E,(HL)
      case 0x56:  // LD D,(HL)
        if (where_ == Where::HL) wordInDe_ = true;
        result = Writes(Where::DE);
        break;
      case 0x66:  // LD H,(HL)
      case 0x6E:  // LD L,(HL)
        result = Writes(Where::HL);
        break;
      case 0xB7:
      case 0xA7: test_ = Test::ZeroAndSign; break;  // OR A, AND A
      case 0x17:
      case 0x07:
      case 0x87: test_ = Test::CarryBit7; break;  // RLA, RLCA, ADD A,A
      case 0xCB: {
        const std::uint8_t cb = At(1);
        if (cb == 0x7F || cb == 0x7E) {
          test_ = Test::Bit7;  // BIT 7,A; BIT 7,(HL)
        } else if (cb == 0x27 || cb == 0x17) {
          test_ = Test::CarryBit7;  // SLA A, RL A
        } else if (cb < 0x40 || cb >= 0x80) {
          // shifts and RES/SET of H, L, D or E change the register
          const unsigned reg = cb & 7;
          if (reg == 4 || reg == 5) result = Writes(Where::HL);
          if (reg == 2 || reg == 3) result = Writes(Where::DE);
          test_ = Test::None;
        }
        break;
      }
      case 0xC9:  // RET
        if (!taken_) return InlineUse{};
        return Fail();
      case 0xE9:  // JP (HL)
        if (!taken_) return InlineUse{};
        if (where_ == Where::HL) return Done();
        if (where_ == Where::DE && wordInHl_ && pushed_ == 0) return InlineUse{InlineKind::JumpsToWord, 2};
        return Fail();
      case 0x76: return Fail();  // HALT
      case 0x18:                 // JR
      case 0xC3:                 // JP nn
        return Jump(op == 0x18 ? RelativeOffset() : WordOffset());
      case 0x10: return Fail();  // DJNZ: a counted loop
      default: result = Other(op, next); break;
    }
    if (result || failed_) return result;
    pc_ = next;
    return std::nullopt;
  }

  std::size_t RelativeOffset() const {
    const auto address = static_cast<std::uint16_t>(origin_ + pc_ + 2 + static_cast<std::int8_t>(At(1)));
    return OffsetOfAddress(address);
  }
  std::size_t WordOffset() const { return OffsetOfAddress(static_cast<std::uint16_t>(At(1) | At(2) << 8)); }

  // An unconditional jump: back to a loop's start, or on.
  std::optional<InlineUse> Jump(std::size_t target) {
    if (target >= bytes_.Size()) {
      if (!taken_) return InlineUse{};
      return Fail();
    }
    if (target <= pc_ && target >= start_) {
      // A loop: it ends at the exit found inside it.
      if (!exit_ || exit_->from < target || exit_->end == InlineKind::Unknown || !taken_ || count_ <= 0) {
        return Fail();
      }
      text_ = exit_->end;
      count_ = 0;
      pc_ = exit_->to;
      exit_.reset();
      return std::nullopt;
    }
    pc_ = target;
    return std::nullopt;
  }

  std::optional<InlineUse> ConditionalJump(Condition condition, std::size_t next, std::size_t target) {
    if (target <= pc_ && target >= start_ && target < bytes_.Size()) {
      // The loop goes on while the condition holds.
      if (!taken_ || count_ <= 0) return Fail();
      const InlineKind end = EndWhenNotTaken(test_, condition);
      if (end == InlineKind::Unknown) return Fail();
      text_ = end;
      count_ = 0;
      pc_ = next;
      return std::nullopt;
    }
    if (InRoutine(target) && target > pc_) exit_ = PendingExit{pc_, target, EndWhenTaken(test_, condition)};
    pc_ = next;
    return std::nullopt;
  }

  std::optional<InlineUse> Other(std::uint8_t op, std::size_t next) {
    const unsigned x = op >> 6;
    const unsigned y = (op >> 3) & 7;
    const unsigned z = op & 7;
    if (x == 0 && z == 0 && op >= 0x20) return ConditionalJump(static_cast<Condition>(y & 3), next, RelativeOffset());
    if (x == 3 && z == 2) return ConditionalJump(static_cast<Condition>(y), next, WordOffset());
    if (x == 3 && z == 0) {  // RET cc: an early return leaves the pointer where it is
      if (taken_) return Fail();
      return std::nullopt;
    }
    if (op == 0xDD || op == 0xFD) {
      const std::uint8_t second = At(1);
      if (second == 0xE3 || second == 0xE1 || second == 0xF9) return Fail();  // EX (SP),IX; POP IX; LD SP,IX
      if (second == 0xE5) ++pushed_;
      if (second == 0xE9) return taken_ ? Fail() : std::optional<InlineUse>(InlineUse{});  // JP (IX)
      return std::nullopt;
    }
    if (op == 0xED) {
      const std::uint8_t second = At(1);
      if ((second & 0xC7) == 0x42) return Writes(Where::HL);                                        // SBC/ADC HL,rr
      if (second == 0x5B) return Writes(Where::DE);                                                 // LD DE,(nn)
      if (second == 0x6B) return Writes(Where::HL);                                                 // LD HL,(nn)
      if (second == 0x7B) return Fail();                                                            // LD SP,(nn)
      if ((second & 0xC7) == 0x45) return taken_ ? Fail() : std::optional<InlineUse>(InlineUse{});  // RETN, RETI
      if ((second & 0xF4) == 0xA0 || (second & 0xF4) == 0xB0) return Fail();  // block moves use HL and DE
      return std::nullopt;
    }
    // The instructions that write HL or DE, or SP, or set flags.
    if (op == 0x21 || op == 0x2A || (x == 0 && z == 1 && (op & 0x08) != 0) || op == 0xF9) {
      if (op == 0xF9) return Fail();
      return Writes(Where::HL);  // LD HL,nn; LD HL,(nn); ADD HL,rr
    }
    if (op == 0x11) return Writes(Where::DE);
    if (op == 0x31 || op == 0x33 || op == 0x3B) return Fail();  // LD SP,nn; INC SP; DEC SP
    if (x == 1) {
      if (y == 4 || y == 5) return Writes(Where::HL);  // LD H,r; LD L,r
      if (y == 2 || y == 3) return Writes(Where::DE);  // LD D,r; LD E,r
      if (y == 7) test_ = Test::None;                  // LD A,r
      return std::nullopt;
    }
    if (x == 0 && (z == 4 || z == 5 || z == 6)) {  // INC r, DEC r, LD r,n
      if (y == 4 || y == 5) return Writes(Where::HL);
      if (y == 2 || y == 3) return Writes(Where::DE);
      if (y == 7 || z != 6) test_ = Test::None;
      return std::nullopt;
    }
    if (x == 2 || (x == 3 && z == 6)) {  // arithmetic with A
      test_ = Test::None;
      return std::nullopt;
    }
    return std::nullopt;  // calls, restarts, ports, the rest: the pointer stays
  }

  ByteView bytes_;
  std::uint16_t origin_;
  std::size_t start_;
  std::size_t pc_;
  Where where_ = Where::Stack;
  bool taken_ = false;
  bool swapped_ = false;  // taken by EX (SP),HL: the caller's HL stands in its place
  bool failed_ = false;
  bool wordInDe_ = false;  // E and D were read through the pointer in HL
  bool wordInHl_ = false;
  int pushed_ = 0;
  int count_ = 0;
  InlineKind text_ = InlineKind::None;
  Test test_ = Test::None;
  Test savedTest_ = Test::None;
  std::optional<PendingExit> exit_;
};

}  // namespace

bool MayTakeReturnAddress(ByteView bytes, std::size_t offset) {
  if (offset >= bytes.Size()) return false;
  const int first = bytes.At(offset);
  if (first == 0xC3 || first == 0x18) return true;
  // The operation bytes of the first instructions, measured by the table of
  // unprefixed ones; a prefix leaves the question to the walk.
  static const OperationFlowTable& plain = UnprefixedFlow();
  std::size_t at = offset;
  for (int n = 0; n < kTakenWithin && at < bytes.Size(); ++n) {
    const std::uint8_t op = bytes.Data()[at];
    if (op == 0xE3 || op == 0xE1 || op == 0xD1) return true;
    const std::size_t length = plain[op].length;
    if (length == 0) return true;
    at += length;
  }
  return false;
}

InlineUse InlineUseOf(ByteView bytes, std::uint16_t origin, std::size_t offset) {
  if (offset >= bytes.Size() || !MayTakeReturnAddress(bytes, offset)) return {};
  return RoutineWalk(bytes, origin, offset).Run();
}

std::optional<std::size_t> InlineLength(ByteView bytes, std::size_t after, InlineUse use) {
  std::size_t length = 0;
  switch (use.kind) {
    case InlineKind::None: return 0;
    case InlineKind::Fixed:
    case InlineKind::JumpsToWord: length = use.count; break;
    case InlineKind::EndsAtZero:
    case InlineKind::EndsAtBit7: {
      const bool zero = use.kind == InlineKind::EndsAtZero;
      std::size_t at = after;
      while (at < bytes.Size() && at - after < kLongestInlineText &&
             (zero ? bytes.At(at) != 0x00 : bytes.At(at) < 0x80)) {
        ++at;
      }
      if (at >= bytes.Size() || at - after >= kLongestInlineText) return std::nullopt;
      length = at + 1 - after + use.count;
      break;
    }
    case InlineKind::Unknown: return std::nullopt;
  }
  if (!bytes.Contains(after, length)) return std::nullopt;
  return length;
}

}  // namespace quarnel
