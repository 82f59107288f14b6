// The Z80 reassembly: the listing of a range of bytes as instructions, with
// the AC1's headers, text blocks, comments and separator lines recognised.
#pragma once

#include <cstdint>

#include "core/view_state.h"

namespace quarnel {

// Appends the Z80 listing of the bytes [start, end) to state.Lines, the first
// byte at `address` (low 16 bits). Reads only that range; uses the umlaut mode
// and the SeparatorLines working copy of the state.
void Reassemble(ViewState& state, const std::uint8_t* start, const std::uint8_t* end, std::uint32_t address);

}  // namespace quarnel
