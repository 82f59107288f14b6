#pragma once

#include <cstdint>

#include "core/view_state.h"

namespace quarnel {

// Appends the Z80 listing of the bytes [start, end) to state.Lines, the first
// byte at `address` (low 16 bits). Reads only that range; uses the umlaut mode
// and the SeparatorLines working copy of the state.
void Reassemble(ViewState& state, const std::uint8_t* start, const std::uint8_t* end, std::uint32_t address);

}  // namespace quarnel
