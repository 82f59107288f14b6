// What a called routine does with the bytes behind its call, one routine a
// row, as AC1 programs write them; and how many bytes that makes behind a
// call.
#include "z80/inline_parameters.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarnel {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct RoutineCase {
  const char* name;
  Bytes routine;  // at 2000h
  InlineKind kind;
  std::uint8_t count;
};

TEST(InlineParameters, WhatARoutineStepsOver) {
  const RoutineCase cases[] = {
      {"text_to_bit_7_through_ex_sp_hl",
       {0xE3,                    // EX (SP),HL
        0x7E, 0x23,              // LD A,(HL); INC HL
        0xF5, 0xE6, 0x7F, 0xD7,  // PUSH AF; AND 7Fh; RST 10h
        0xF1, 0xCB, 0x7F,        // POP AF; BIT 7,A
        0x28, 0xF5,              // JR Z,2001h
        0xE3, 0xC9},             // EX (SP),HL; RET
       InlineKind::EndsAtBit7,
       0},
      {"text_to_zero_through_pop_hl",
       {0xE1,              // POP HL
        0x7E, 0x23, 0xB7,  // LD A,(HL); INC HL; OR A
        0x28, 0x03,        // JR Z,200Ah
        0xD7, 0x18, 0xF8,  // RST 10h; JR 2001h
        0xE9},             // JP (HL)
       InlineKind::EndsAtZero,
       0},
      {"text_to_bit_7_tested_by_the_sign",
       {0xE3, 0x7E, 0x23, 0xCD, 0x00, 0x30,  // EX (SP),HL; LD A,(HL); INC HL; CALL 3000h
        0xB7, 0xF2, 0x01, 0x20,              // OR A; JP P,2001h
        0xE3, 0xC9},                         // EX (SP),HL; RET
       InlineKind::EndsAtBit7,
       0},
      {"syntax_check_of_one_character",
       {0x7E, 0xE3, 0xBE, 0x23, 0xE3,  // LD A,(HL); EX (SP),HL; CP (HL); INC HL; EX (SP),HL
        0x20, 0x02, 0x23, 0xC9,        // JR NZ,2009h; INC HL; RET
        0xC3, 0x00, 0x00},             // JP 0000h
       InlineKind::Fixed,
       1},
      {"a_word_as_parameter",
       {0xE1, 0x5E, 0x23, 0x56, 0x23,  // POP HL; LD E,(HL); INC HL; LD D,(HL); INC HL
        0xE5, 0xC9},                   // PUSH HL; RET
       InlineKind::Fixed,
       2},
      {"a_word_jumped_to",
       {0xE1, 0x5E, 0x23, 0x56,  // POP HL; LD E,(HL); INC HL; LD D,(HL)
        0xEB, 0xE9},             // EX DE,HL; JP (HL)
       InlineKind::JumpsToWord,
       2},
      {"through_a_jump_first",
       {0xC3, 0x03, 0x20,         // JP 2003h
        0xE1, 0x23, 0xE5, 0xC9},  // POP HL; INC HL; PUSH HL; RET
       InlineKind::Fixed,
       1},
      {"a_plain_routine", {0x3E, 0x01, 0xC9}, InlineKind::None, 0},
      {"hl_saved_and_swapped", {0xE5, 0xE3, 0xE1, 0xC9}, InlineKind::None, 0},
      {"return_address_dropped", {0xE1, 0xC3, 0x00, 0x00}, InlineKind::Unknown, 0},
      {"pointer_lost_to_a_load", {0xE3, 0x21, 0x00, 0x10, 0xE3, 0xC9}, InlineKind::Unknown, 0},
      {"a_counted_loop", {0xE3, 0x06, 0x03, 0x23, 0x10, 0xFD, 0xE3, 0xC9}, InlineKind::Unknown, 0},
  };
  for (const RoutineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const InlineUse use = InlineUseOf(ByteView(c.routine.data(), c.routine.size()), 0x2000, 0);
    EXPECT_EQ(use.kind, c.kind);
    if (use.kind == c.kind) {
      EXPECT_EQ(use.count, c.count);
    }
  }
}

TEST(InlineParameters, TheBytesBehindTheCall) {
  const Bytes bytes = {'O', 'K' | 0x80, 'A', 'B', 0x00, 0x05};
  const ByteView view(bytes.data(), bytes.size());
  EXPECT_EQ(InlineLength(view, 0, {InlineKind::EndsAtBit7, 0}), 2u);
  EXPECT_EQ(InlineLength(view, 2, {InlineKind::EndsAtZero, 1}), 4u);
  EXPECT_EQ(InlineLength(view, 4, {InlineKind::Fixed, 2}), 2u);
  EXPECT_EQ(InlineLength(view, 0, {InlineKind::None, 0}), 0u);
  // Past the end of the file, and an end mark that never comes, are no length.
  EXPECT_EQ(InlineLength(view, 5, {InlineKind::Fixed, 2}), std::nullopt);
  EXPECT_EQ(InlineLength(view, 5, {InlineKind::EndsAtBit7, 0}), std::nullopt);
  EXPECT_EQ(InlineLength(view, 0, {InlineKind::Unknown, 0}), std::nullopt);
}

}  // namespace
}  // namespace quarnel
