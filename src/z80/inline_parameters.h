// Routines that read the bytes behind their call and step over them: a
// text output that takes the text from the return address (EX (SP),HL or
// POP HL, then LD A,(HL) and INC HL until the end mark, then back on the
// stack), a syntax check that compares the byte behind the call, a call that
// jumps to the word behind it. Their callers go on behind those bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/byte_view.h"

namespace quarnel {

enum class InlineKind : std::uint8_t {
  None,         // the routine leaves its return address alone: the caller goes on behind the call
  Fixed,        // it steps over `count` bytes
  EndsAtZero,   // over a text through its 00h, then `count` bytes more
  EndsAtBit7,   // over a text through its byte with bit 7, then `count` bytes more
  JumpsToWord,  // it reads a word behind the call and jumps there: the caller does not go on
  Unknown,      // it takes its return address, but what it does with it was not followed
};

struct InlineUse {
  InlineKind kind = InlineKind::None;
  std::uint8_t count = 0;
  bool readsBehind = false;  // Unknown: the routine read the bytes behind the call (or the stack below it)
};

// True when one of the operation bytes of the routine's first instructions
// takes the return address (EX (SP),HL, POP HL, POP DE), or the routine
// begins with a jump, after which they may follow: else it steps over
// nothing, and no walk is needed (random bytes call thousands of places).
bool MayTakeReturnAddress(ByteView bytes, std::size_t offset);

// What the routine at offset does with the bytes behind its call; origin is
// the address of the first byte. Reads only the bytes given.
InlineUse InlineUseOf(ByteView bytes, std::uint16_t origin, std::size_t offset);

// The bytes behind a call at `after` that the use steps over; none when the
// file ends first.
std::optional<std::size_t> InlineLength(ByteView bytes, std::size_t after, InlineUse use);

// The end mark that the routine at offset tests a byte for, seen in its
// instructions alone, for a routine whose use of its return address the
// rules and the walk could not follow: EndsAtZero where it tests for 00h
// (OR A, AND A or CP 00h and a jump or return on Z or NZ; XOR A and CPIR),
// EndsAtBit7 where it tests bit 7 (BIT 7,A or OR A and a jump on M or P);
// else None.
InlineKind EndMarkTested(ByteView bytes, std::size_t offset);

// The text behind a call at `after` that ends in the mark: one character at
// least, printable or a line end, then the mark; its length with the mark.
std::optional<std::size_t> TextThroughMark(ByteView bytes, std::size_t after, InlineKind mark);

}  // namespace quarnel
