// What the straight code before an instruction loaded into HL, DE and BC:
// read backwards from it over the traced instructions that lead there
// without a label between (a label is where other paths join), each pair's
// last load of nn before it, unless something else wrote the pair after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "z80/program_flow.h"

namespace quarnel {

struct PairLoads {
  std::optional<std::uint16_t> hl, de, bc;
  bool hlSet = false, deSet = false, bcSet = false;  // decided: loaded, or written otherwise
  std::size_t hlAt = 0, deAt = 0;                    // the offsets of the loads of HL and DE
  bool AllSet() const { return hlSet && deSet && bcSet; }
};

// The traced instruction that ends right before offset, where no label
// stands at offset.
std::optional<std::size_t> InstructionBefore(const ProgramFlow& flow, std::size_t offset);

// Reads the instruction at offset into what is known, going backwards: a
// load of nn decides a pair not yet decided, any other write makes it
// unknown, EX DE,HL swaps what is known of HL and DE.
void ReadBack(ByteView bytes, std::size_t offset, PairLoads& loads);

// The loads of the dozen instructions or so before offset.
PairLoads LoadsBefore(const ProgramFlow& flow, std::size_t offset);

}  // namespace quarnel
