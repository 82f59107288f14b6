// A file from tape as a z80 file: the 32-byte header (load, end and start
// address, the creator, the type, D3h D3h D3h, the name), then the bytes from
// the load address to the end address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tape/tape_file.h"

namespace quarnel::tape {

inline constexpr char kZ80Creator[] = "QUARNL";

std::vector<std::uint8_t> Z80Image(const TapeFile& file);

// A name for the file in a folder: its tape name with what a file name cannot
// hold replaced by "_", "DATEI" for none, and ".z80".
std::string Z80FileName(const TapeFile& file);

}  // namespace quarnel::tape
