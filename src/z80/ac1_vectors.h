// Where the AC1 and CP/M keep the vectors a program may set.
#pragma once

#include <cstdint>

namespace quarnel {

// The AC1 keeps the restarts' jumps in RAM from 1802h on, three bytes each:
// RST 08h at 1802h, RST 10h at 1805h, ... RST 38h at 1814h.
inline constexpr std::uint16_t kRestartJumps = 0x1802;
inline constexpr int kRestartsInRam = 7;
// Page zero's vectors (the restarts and, under CP/M, the system call at 0005h) end here.
inline constexpr std::uint16_t kPageZeroVectorsEnd = 0x0040;

}  // namespace quarnel
