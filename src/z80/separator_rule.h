// Separator lines after the instructions that end a routine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_view.h"

namespace quarnel {

struct RoutineEnd {
  std::size_t length;
  std::array<std::uint8_t, 2> code;
};

// Only these codes: the other ED codes listed as RETN, conditional returns
// and jumps, JR, DJNZ, CALL, RST and HALT end no routine.
inline constexpr RoutineEnd kRoutineEnds[] = {
    {1, {0xC9}},        // RET
    {1, {0xE9}},        // JP (HL)
    {1, {0xC3}},        // JP nn
    {2, {0xDD, 0xE9}},  // JP (IX)
    {2, {0xFD, 0xE9}},  // JP (IY)
    {2, {0xED, 0x45}},  // RETN
    {2, {0xED, 0x4D}},  // RETI
};

// The first bytes of those codes, so that every other instruction is passed over at once.
inline constexpr std::array<bool, 256> kRoutineEndFirstBytes = [] {
  std::array<bool, 256> first{};
  for (const RoutineEnd& end : kRoutineEnds) first[end.code[0]] = true;
  return first;
}();

// True when the instruction at offset is one after which a routine cannot go on.
inline bool EndsRoutine(ByteView bytes, std::size_t offset) {
  const int first = bytes.At(offset);
  if (first == ByteView::kPastEnd || !kRoutineEndFirstBytes[static_cast<std::uint8_t>(first)]) [[likely]] {
    return false;
  }
  for (const RoutineEnd& end : kRoutineEnds) {
    if (!bytes.Contains(offset, end.length)) continue;
    bool same = true;
    for (std::size_t i = 0; i < end.length; ++i) same = same && bytes.At(offset + i) == end.code[i];
    if (same) return true;
  }
  return false;
}

}  // namespace quarnel
