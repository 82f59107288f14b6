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

// Where the address an instruction names stands in its bytes.
enum class AddressSource : std::uint8_t {
  None,
  WordAfter,      // JP, CALL: the word after the operation byte
  RelativeAfter,  // DJNZ, JR: the distance after the operation byte
  Vector,         // RST: the vector its operation byte holds
  LoadedWord,     // a word operand of another instruction, at operandAt
};

// What an unprefixed operation byte does to the flow, read once from its
// fields and its form, so that tracing an instruction looks its byte up.
// Eight bytes, so that the operation byte indexes the table as it is.
struct alignas(8) OperationFlow {
  std::uint8_t length = 0;  // the instruction's bytes; 0 after which another byte decides
  FlowEffect effect = FlowEffect::Continues;
  AddressSource source = AddressSource::None;
  std::uint8_t operandAt = 0;  // LoadedWord: the offset of the word
  bool memoryOperand = false;  // LoadedWord: the word stands in "(nn)"
  bool goesOn = false;         // names no address, and the path goes on behind it
};

using OperationFlowTable = std::array<OperationFlow, 256>;

// By operation byte, made at its first use.
const OperationFlowTable& UnprefixedFlow();

// The step of an unprefixed instruction with the flow of its operation byte;
// code holds its bytes, all of them.
inline FlowStep StepFrom(const OperationFlow& flow, const std::uint8_t* code, std::uint16_t instructionAddress) {
  const auto wordAt = [code](std::size_t at) { return static_cast<std::uint16_t>(code[at] | code[at + 1] << 8); };
  switch (flow.source) {
    case AddressSource::None: return FlowStep{.effect = flow.effect};
    case AddressSource::WordAfter:
      return FlowStep{.effect = flow.effect, .named = NamedAddress::Target, .address = wordAt(1)};
    case AddressSource::RelativeAfter:
      return FlowStep{
          .effect = flow.effect, .named = NamedAddress::Target, .address = RelativeTarget(instructionAddress, code[1])};
    case AddressSource::Vector: {
      const auto vector = static_cast<std::uint16_t>(code[0] & 0x38);
      return FlowStep{.effect = flow.effect,
                      .named = NamedAddress::Target,
                      .address = vector,
                      .announcesText = vector == 0x18,
                      .restart = true};
    }
    case AddressSource::LoadedWord:
      return FlowStep{.effect = flow.effect,
                      .named = NamedAddress::LoadedAddress,
                      .address = wordAt(flow.operandAt),
                      .memoryOperand = flow.memoryOperand};
  }
  return {};
}

// The step of the instruction at offset with its form, which the decoder
// found whole, prefixed or not; instructionAddress is the Z80 address of its
// first byte.
FlowStep StepOf(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t instructionAddress);

}  // namespace quarnel
