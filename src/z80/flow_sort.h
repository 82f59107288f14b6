// The sorts of the program-flow analysis: its references by target and user,
// and its second readings by offset, each in stable passes of one byte (a
// radix sort), which random bytes, with thousands of each, sort in fewer
// steps than a sort by comparisons.
#pragma once

#include <vector>

#include "z80/program_flow.h"

namespace quarnel {

// By target, each target's references by address of use. A unit names at
// most one address, and the units of at most 64 KB lie at different
// addresses, so no two references share target and user.
void SortReferences(std::vector<Reference>& refs);

// By offset; the offsets lie below 64 KB, one reading per place.
void SortReadings(std::vector<SecondReading>& readings);

}  // namespace quarnel
