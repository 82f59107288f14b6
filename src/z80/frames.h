// The AC1 structures recognised at an instruction start: the autostart
// sequence "SCH", the start frame 00h 09h letter 0Dh, and the Paket-X program
// header 8Dh 00h. Each lists its structure when the bytes at s.position are
// one and returns how many bytes it listed; 0 when they are not.
#pragma once

#include <cstddef>

#include "z80/reassembler_state.h"

namespace quarnel {

std::size_t ListAutostartSequence(ReassemblerState& s);
std::size_t ListStartFrame(ReassemblerState& s);
std::size_t ListPaketXFrame(ReassemblerState& s);

}  // namespace quarnel
