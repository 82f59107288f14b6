// What an instruction does to the program flow: where the path goes after it,
// and which address it names (a jump or call target, or an address it loads).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_view.h"
#include "z80/decode_rows.h"
#include "z80/operand_format.h"

namespace quarnel {

enum class FlowEffect : std::uint8_t {
  Continues,  // the path goes on behind it
  Branches,   // a conditional jump: to the target and behind it
  Jumps,      // to the target only
  Calls,      // to the target, and behind it
  Ends,       // RET, RETI, RETN, JP (HL), JP (IX), JP (IY): the path ends here
};

enum class NamedAddress : std::uint8_t {
  None,
  Target,         // the jump or call target
  LoadedAddress,  // LD rr,nn and the LD (nn) forms
};

struct FlowStep {
  FlowEffect effect = FlowEffect::Continues;
  NamedAddress named = NamedAddress::None;
  std::uint16_t address = 0;   // for named
  bool memoryOperand = false;  // the LD (nn) forms: nn is surely an address
  bool announcesText = false;  // RST 18h: a text follows
  bool restart = false;        // an RST: its vector is no operand the source writes
};

namespace flow_detail {

// Where the target of an unprefixed jump, call or restart stands.
enum class TargetSource : std::uint8_t {
  None,           // the operation changes no flow, or ends the path
  WordAfter,      // JP, CALL: the word after the operation byte
  RelativeAfter,  // DJNZ, JR: the distance after the operation byte
  Vector,         // RST: the vector its operation byte holds
};

struct FlowFact {
  FlowEffect effect = FlowEffect::Continues;
  TargetSource source = TargetSource::None;
};

// The unprefixed operation bytes that change the flow, by their fields.
constexpr FlowFact UnprefixedFact(std::uint8_t op) {
  const unsigned x = op >> 6;
  const unsigned z = op & 7;
  if (op == 0x10) return {FlowEffect::Branches, TargetSource::RelativeAfter};                      // DJNZ
  if (op == 0x18) return {FlowEffect::Jumps, TargetSource::RelativeAfter};                         // JR
  if (x == 0 && z == 0 && op >= 0x20) return {FlowEffect::Branches, TargetSource::RelativeAfter};  // JR cc
  if (op == 0xC3) return {FlowEffect::Jumps, TargetSource::WordAfter};
  if (op == 0xCD) return {FlowEffect::Calls, TargetSource::WordAfter};
  if (op == 0xC9 || op == 0xE9) return {FlowEffect::Ends, TargetSource::None};   // RET, JP (HL)
  if (x == 3 && z == 2) return {FlowEffect::Branches, TargetSource::WordAfter};  // JP cc,nn
  if (x == 3 && z == 4) return {FlowEffect::Calls, TargetSource::WordAfter};     // CALL cc,nn
  if (x == 3 && z == 7) return {FlowEffect::Calls, TargetSource::Vector};        // RST
  return {};                                                                     // RET cc among them
}

// Made once from the fields, so that tracing an instruction looks its byte up.
inline constexpr std::array<FlowFact, 256> kUnprefixedFacts = [] {
  std::array<FlowFact, 256> facts{};
  for (unsigned op = 0; op < 256; ++op) facts[op] = UnprefixedFact(static_cast<std::uint8_t>(op));
  return facts;
}();

inline std::uint16_t WordAt(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

// The address of LD rr,nn and of the LD (nn) forms: the literal before a
// word operand ends in "(" for the memory forms.
inline FlowStep LoadStep(const std::uint8_t* code, const Form& form) {
  for (std::size_t i = 0; i < form.operandCount; ++i) {
    if (form.operands[i] != Operand::Word) continue;
    const Literal& before = form.literals[i];
    return FlowStep{.effect = FlowEffect::Continues,
                    .named = NamedAddress::LoadedAddress,
                    .address = WordAt(code + form.firstOperand),
                    .memoryOperand = before.size > 0 && before.text[before.size - 1] == '('};
  }
  return {};
}

}  // namespace flow_detail

// The step of the instruction at offset with its form, which the decoder
// found whole; instructionAddress is the Z80 address of its first byte. The
// tracer takes one step per instruction, so it is decided here, inline.
inline FlowStep StepOf(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t instructionAddress) {
  using namespace flow_detail;
  const std::uint8_t* const code = bytes.From(offset).Data();
  switch (code[0]) {
    case 0xCB: return {};  // shifts, rotations and bits
    case 0xED:
      if ((code[1] & 0xC7) == 0x45) return FlowStep{.effect = FlowEffect::Ends};  // RETN, RETI
      return LoadStep(code, form);
    case 0xDD:
    case 0xFD:
      if (code[1] == 0xE9) return FlowStep{.effect = FlowEffect::Ends};  // JP (IX), JP (IY)
      return LoadStep(code, form);
    default: break;
  }
  const FlowFact fact = kUnprefixedFacts[code[0]];
  switch (fact.source) {
    case TargetSource::None:
      if (fact.effect == FlowEffect::Ends) return FlowStep{.effect = FlowEffect::Ends};
      return LoadStep(code, form);
    case TargetSource::WordAfter:
      return FlowStep{.effect = fact.effect, .named = NamedAddress::Target, .address = WordAt(code + 1)};
    case TargetSource::RelativeAfter:
      return FlowStep{
          .effect = fact.effect, .named = NamedAddress::Target, .address = RelativeTarget(instructionAddress, code[1])};
    case TargetSource::Vector: {
      const auto vector = static_cast<std::uint16_t>(code[0] & 0x38);
      return FlowStep{.effect = fact.effect,
                      .named = NamedAddress::Target,
                      .address = vector,
                      .announcesText = vector == 0x18,
                      .restart = true};
    }
  }
  return {};
}

}  // namespace quarnel
