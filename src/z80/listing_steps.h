// The pieces of the reassembly loop that the listing with program-flow
// analysis lists in its own order.
#pragma once

#include <cstddef>

#include "z80/program_unit.h"
#include "z80/reassembler_state.h"

namespace quarnel {

// Room in the Listing for the lines of the range and extraLines more.
void ReserveListing(ReassemblerState& s, std::size_t extraLines);

// ";ORG" with the start address and the separator line that always follows.
void ListOrigin(ReassemblerState& s);

// The instruction at s.position (an undefined prefix alone, or the rest of
// the range when it is cut off); returns the bytes listed.
std::size_t ListInstruction(ReassemblerState& s);

// The unit of the kind at s.position, as the reassembly lists it; returns the bytes listed.
std::size_t ListUnit(ReassemblerState& s, UnitKind kind);

}  // namespace quarnel
