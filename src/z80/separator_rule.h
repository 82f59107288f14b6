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

// The codes above by their bytes, so that an instruction is decided by one
// or two lookups: for each first byte whether it ends a routine alone, or
// which of the second-byte sets decides.
struct RoutineEndIndex {
  static constexpr std::uint8_t kNone = 0;
  static constexpr std::uint8_t kAlone = 1;  // then kSecondSet + n: the second bytes of set n decide
  static constexpr std::uint8_t kSecondSet = 2;
  static constexpr std::size_t kMaxSets = 4;
  std::array<std::uint8_t, 256> byFirst{};
  std::array<std::array<bool, 256>, kMaxSets> seconds{};
};

inline void TooManyRoutineEndPrefixes() {}  // not constexpr: reaching it fails the build

inline constexpr RoutineEndIndex kRoutineEndIndex = [] {
  RoutineEndIndex index{};
  std::size_t sets = 0;
  for (const RoutineEnd& end : kRoutineEnds) {
    std::uint8_t& first = index.byFirst[end.code[0]];
    if (end.length == 1) {
      first = RoutineEndIndex::kAlone;
      continue;
    }
    if (first == RoutineEndIndex::kNone) {
      if (sets == RoutineEndIndex::kMaxSets) TooManyRoutineEndPrefixes();
      first = static_cast<std::uint8_t>(RoutineEndIndex::kSecondSet + sets++);
    }
    index.seconds[first - RoutineEndIndex::kSecondSet][end.code[1]] = true;
  }
  return index;
}();

// True when the instruction at offset is one after which a routine cannot go on.
inline bool EndsRoutine(ByteView bytes, std::size_t offset) {
  const int first = bytes.At(offset);
  if (first == ByteView::kPastEnd) return false;
  const std::uint8_t how = kRoutineEndIndex.byFirst[static_cast<std::uint8_t>(first)];
  if (how == RoutineEndIndex::kNone) [[likely]] {
    return false;
  }
  if (how == RoutineEndIndex::kAlone) return true;
  const int second = bytes.At(offset + 1);
  return second != ByteView::kPastEnd &&
         kRoutineEndIndex.seconds[how - RoutineEndIndex::kSecondSet][static_cast<std::uint8_t>(second)];
}

}  // namespace quarnel
