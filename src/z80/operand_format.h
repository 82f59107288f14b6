// Displacements and relative jump targets. Their digits render data, so they
// pass through ConvertChar like every other digit of an operand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/codes.h"

namespace quarnel {

enum class DisplacementMode {
  Index,     // (IX+d): d = 0 is "+0", 1..127 "+d", 128..255 "-" and 256 - d
  Relative,  // DJNZ/JR: the distance from the instruction's own address, d + 2, from -126 to +129
};

std::string FormatDisplacement(std::uint8_t d, DisplacementMode mode, UmlautMode umlauts);
// Writes the same text, at most four characters, to out; returns its length.
std::size_t FormatDisplacementInto(char* out, std::uint8_t d, DisplacementMode mode, UmlautMode umlauts);

// The target of a DJNZ or JR at address with displacement d, modulo 10000h.
std::uint16_t RelativeTarget(std::uint16_t address, std::uint8_t d);

}  // namespace quarnel
