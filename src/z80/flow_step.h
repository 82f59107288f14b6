// What an instruction does to the program flow: where the path goes after it,
// and which address it names (a jump or call target, or an address it loads).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_view.h"
#include "z80/decode_rows.h"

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

// The step of the instruction at offset with its form; instructionAddress is
// the Z80 address of its first byte.
FlowStep StepOf(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t instructionAddress);

}  // namespace quarnel
