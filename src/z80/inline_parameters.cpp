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
// The longest text behind a call, without its end mark: a walk that finds
// no mark within it leaves the path unclear rather than make a whole file data.
constexpr std::size_t kLongestInlineText = 2048;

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
    int saves = 0;  // registers pushed first: they do not count against kTakenWithin
    for (int step = 0; step < kMostSteps; ++step) {
      if (!taken_ && step - saves >= kTakenWithin) return {};
      const ProgramUnit unit = InstructionAt(bytes_, pc_);
      if (unit.kind != UnitKind::Instruction) return Give();
      if (step == saves && (At(0) & 0xCF) == 0xC5) ++saves;
      const std::optional<InlineUse> result = Step(unit.length);
      if (result) return *result;
      if (failed_) return Give();
    }
    return Give();
  }

 private:
  // What is known when the walk stops without an answer.
  InlineUse Give() const { return taken_ ? InlineUse{InlineKind::Unknown, 0, readsBehind_} : InlineUse{}; }
  std::optional<InlineUse> Fail() {
    failed_ = true;
    return std::nullopt;
  }
  // The return address is back where the routine returns to.
  std::optional<InlineUse> Done() const {
    if (count_ < 0 || count_ > kMostFixed) return InlineUse{InlineKind::Unknown, 0, readsBehind_};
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

  // True when the instruction reads a byte through the pointer that holds the return address.
  bool ReadsThroughPointer(std::uint8_t op) const {
    if (!taken_) return false;
    if (where_ == Where::DE) return op == 0x1A;
    if (where_ != Where::HL) return false;
    const unsigned x = op >> 6;
    const unsigned z = op & 7;
    return (x == 1 && z == 6 && op != 0x76) || (x == 2 && z == 6) || (op == 0xCB && (At(1) & 7) == 6) ||
           (op == 0xED && (At(1) == 0xB1 || At(1) == 0xA1));
  }

  std::optional<InlineUse> Step(std::size_t length) {
    const std::uint8_t op = At(0);
    if (ReadsThroughPointer(op)) readsBehind_ = true;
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
          // The pointer saved a while ago comes back into its register.
          const bool restored = savedPointer_ == 1 && pushed_ == 0 && where_ == (op == 0xE1 ? Where::HL : Where::DE);
          if (pushed_ == 0) savedPointer_ = 0;
          if (op == 0xE1 && !restored) result = Writes(Where::HL);
          if (op == 0xD1 && !restored) result = Writes(Where::DE);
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
        if (pushed_ == 0 && taken_ && !swapped_ && where_ == (op == 0xE5 ? Where::HL : Where::DE)) {
          // Back on the stack for the RET behind it; else only saved for a while.
          if (At(1) == 0xC9) return Done();
          savedPointer_ = 1;
        }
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
    // ADD HL,SP: the return address is read below what was saved, which
    // these rules do not follow.
    if (op == 0x39) {
      taken_ = true;
      readsBehind_ = true;
      return Fail();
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
    if (op == 0xFE && At(1) == 0x00) {  // CP 00h: Z for 00h, S for bit 7, as OR A
      test_ = Test::ZeroAndSign;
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
  bool readsBehind_ = false;
  int pushed_ = 0;
  int savedPointer_ = 0;  // 1 while the pointer, pushed as the first of the routine's saves, is on the stack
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
  // Registers saved first do not count: the routine may then find its
  // return address below them (LD HL,n; ADD HL,SP).
  std::size_t at = offset;
  for (int n = 0; n < kTakenWithin && at < bytes.Size();) {
    const std::uint8_t op = bytes.Data()[at];
    if (op == 0xE3 || op == 0xE1 || op == 0xD1 || op == 0x39) return true;
    const std::size_t length = plain[op].length;
    if (length == 0) return true;
    at += length;
    if ((op & 0xCF) != 0xC5) ++n;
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
      // Up to kLongestInlineText characters and then the mark, as TextThroughMark takes them.
      if (at >= bytes.Size() || (zero ? bytes.At(at) != 0x00 : bytes.At(at) < 0x80)) return std::nullopt;
      length = at + 1 - after + use.count;
      break;
    }
    case InlineKind::Unknown: return std::nullopt;
  }
  if (!bytes.Contains(after, length)) return std::nullopt;
  return length;
}

InlineKind EndMarkTested(ByteView bytes, std::size_t offset) {
  constexpr int kShapeSteps = 48;
  constexpr int kTestToBranch = 2;
  int zeroTest = -kShapeSteps;  // the step of the last OR A, AND A, CP 00h or XOR A
  int bit7Test = -kShapeSteps;  // of the last BIT 7,A
  std::size_t at = offset;
  for (int n = 0; n < kShapeSteps && at < bytes.Size(); ++n) {
    const ProgramUnit unit = InstructionAt(bytes, at);
    if (unit.kind != UnitKind::Instruction) break;
    const int op = bytes.At(at);
    const int second = bytes.At(at + 1);
    if (op == 0xB7 || op == 0xA7 || (op == 0xFE && second == 0x00) || op == 0xAF) zeroTest = n;
    if (op == 0xCB && second == 0x7F) bit7Test = n;
    const bool onZero = op == 0x28 || op == 0x20 || op == 0xCA || op == 0xC2 || op == 0xC8 || op == 0xC0;
    const bool onSign = op == 0xFA || op == 0xF2 || op == 0xF8 || op == 0xF0;
    if (onZero && n - bit7Test <= kTestToBranch) return InlineKind::EndsAtBit7;
    if (onZero && n - zeroTest <= kTestToBranch && bytes.At(at - 1) != 0xAF) return InlineKind::EndsAtZero;
    if (onSign && n - zeroTest <= kTestToBranch) return InlineKind::EndsAtBit7;
    if (op == 0xED && second == 0xB1 && n - zeroTest <= 3) return InlineKind::EndsAtZero;  // XOR A ... CPIR
    at += unit.length;
  }
  return InlineKind::None;
}

std::optional<std::size_t> TextThroughMark(ByteView bytes, std::size_t after, InlineKind mark) {
  const auto character = [](int byte) { return (byte >= 0x20 && byte < 0x7F) || byte == 0x0D || byte == 0x0A; };
  std::size_t at = after;
  while (at < bytes.Size() && at - after < kLongestInlineText && character(bytes.At(at))) ++at;
  if (at == after || at >= bytes.Size()) return std::nullopt;
  const int end = bytes.At(at);
  const bool ends = mark == InlineKind::EndsAtZero
                        ? end == 0x00
                        : mark == InlineKind::EndsAtBit7 && character(end & 0x7F) && end >= 0x80;
  if (!ends) return std::nullopt;
  return at + 1 - after;
}

}  // namespace quarnel
