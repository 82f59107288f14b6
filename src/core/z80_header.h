// The z80 header: 32 bytes before a file's data, its words low byte first.
// Where its fields stand is kept here alone; the detection, the header block
// of the listing and the catalogue read them from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/byte_view.h"

namespace quarnel {

inline constexpr std::uint32_t kZ80HeaderSize = 32;

namespace z80_header {

inline constexpr std::size_t kLoad = 0;     // AADR
inline constexpr std::size_t kEnd = 2;      // EADR
inline constexpr std::size_t kStart = 4;    // SADR
inline constexpr std::size_t kCreator = 6;  // CREA: six characters, or two words of a CRC
inline constexpr std::size_t kCreatorLength = 6;
inline constexpr std::size_t kType = 12;  // PTYP
inline constexpr std::size_t kMark = 13;  // D3h D3h D3h
inline constexpr std::size_t kName = 16;  // NAME
inline constexpr std::size_t kNameLength = 16;

}  // namespace z80_header

// A word of the header; one cut off by the file's end counts as 0.
std::uint16_t Z80HeaderWord(ByteView header, std::size_t offset);
// The name's bytes as they stand: up to sixteen, ended early by 00h or the file's end.
std::string Z80HeaderName(ByteView header);

}  // namespace quarnel
