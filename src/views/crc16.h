// The CRC of the hex dump's last line: CRC-16 in the SDLC form, over the whole file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quarnel {

// CRC-16 (SDLC) as the AC1 tools print it: polynomial 1021h, start FFFFh, most
// significant bit first, no reflection, no final XOR (CRC-16/CCITT-FALSE).
std::uint16_t Crc16Sdlc(const std::uint8_t* bytes, std::size_t count);

}  // namespace quarnel
