// Where an AC1 program begins and what stands there: zero bytes before a
// start frame, a text after RST 18h that begins like an autostart sequence,
// and the blocks of JP nn at the program's start.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "core/view_state.h"
#include "z80/analysed_body.h"
#include "z80/analysed_listing.h"
#include "z80/program_flow.h"
#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// The lines after ";ORG" and its separator, separators off, OEM umlauts;
// the entries those the bytes give from the start address, when given.
Lines AnalysedBody(const Bytes& bytes, std::uint16_t origin, std::optional<std::uint16_t> start = std::nullopt) {
  AnalysedInput input;
  input.start = start;
  return AnalysedLines(bytes, origin, input);
}

Lines WithTable(Lines lines, const Lines& table) {
  lines.push_back(Separator());
  lines.push_back(";Querverweise:");
  lines.insert(lines.end(), table.begin(), table.end());
  return lines;
}

// Zero bytes in front of a frame at the file's start fill the space to it:
// the program begins with the frame, whether its start is given or not,
// after one zero or three.
TEST(ProgramStart, ZerosBeforeAFrameAreNoCode) {
  for (const std::optional<std::uint16_t> start :
       {std::optional<std::uint16_t>{}, std::optional<std::uint16_t>{0x2000}}) {
    SCOPED_TRACE(start ? "start given" : "no start");
    EXPECT_EQ(AnalysedBody({0x00, 0x00, 0x00, 0x00, 0x09, 'A', 0x0D, 0x3E, 0x05, 0xC9}, 0x2000, start),
              WithTable(
                  {
                      Row("2000h", "DEFB 00h,00h,00h"),
                      Row("2003h  00 09 41 0D", "DEFB 00,09,'A',0Dh", ";Startrahmen, Kennbuchstabe 'A'"),
                      "L2007:",
                      Row("2007h  3E 05", "LD A,05h"),
                      Row("2009h  C9", "RET"),
                  },
                  {}));
    EXPECT_EQ(AnalysedBody({0x00, 0x00, 0x09, 'B', 0x0D, 0xC9}, 0x2000, start),
              WithTable(
                  {
                      Row("2000h", "DEFB 00h"),
                      Row("2001h  00 09 42 0D", "DEFB 00,09,'B',0Dh", ";Startrahmen, Kennbuchstabe 'B'"),
                      "L2005:",
                      Row("2005h  C9", "RET"),
                  },
                  {}));
  }
  // Zeros that lead to no frame are where the program begins.
  EXPECT_EQ(AnalysedBody({0x00, 0x00, 0xC9}, 0x2000), WithTable(
                                                          {
                                                              "L2000:",
                                                              Row("2000h  00", "NOP"),
                                                              Row("2001h  00", "NOP"),
                                                              Row("2002h  C9", "RET"),
                                                          },
                                                          {}));
}

// What RST 18h prints is a text, one that begins with "SCH" too: no
// autostart sequence, and its bytes name no start address ("LU", 554Ch,
// where a text lies that would read as code).
TEST(ProgramStart, TextAfterRst18hThatBeginsWithSch) {
  EXPECT_EQ(
      AnalysedBody(Concat({{0xDF}, TextBytes("SCHLUSS", true), {0xC9, 0x00, 0x00, 0x00}, TextBytes("ENDE"), {0x00}}),
                   0x5540),
      WithTable(
          {
              "L5540:",
              Row("5540h  DF", "RST 18h", ";Ausgabe Text:"),
              Row("5541h", "DEFM 'SCHLUSS' ;+Bit7 (Textende)"),
              Row("5548h  C9", "RET"),
              Row("5549h", "DEFB 00h,00h,00h"),
              Row("554Ch", "DEFM 'ENDE'"),
              Row("5550h", "DEFB 00h"),
          },
          {}));
}

std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

const std::string kOutside = ";Ziele au\337erhalb der Datei:";

// The entries of a program for others at its start, a data block behind
// them: the trace takes the first jump, and the rest are code all the same,
// however long the routine a jump leads to, or where it lies outside.
TEST(ProgramStart, EveryJumpOfTheBlockAtTheStart) {
  Bytes bytes = {
      0xC3, 0x10, 0x40,        // JP 4010h
      0xC3, 0x13, 0x40,        // JP 4013h
      0xC3, 0x15, 0x40,        // JP 4015h, a routine longer than most
      0xC3, 0xEE, 0x07,        // JP 07EEh, the ROM's
      0x01, 0x02, 0x03, 0x04,  // data
      0x3E, 0x01, 0xC9,        // LD A,01h; RET
      0xAF, 0xC9,              // XOR A; RET
  };
  constexpr std::size_t kAdds = 40;
  bytes.insert(bytes.end(), kAdds, 0x80);  // ADD A,B
  bytes.push_back(0xC9);
  Lines expected = {
      "L4000:",
      Row("4000h  C3 10 40", "JP  4010h", ";L4010"),
      Row("4003h  C3 13 40", "JP  4013h", ";L4013"),
      Row("4006h  C3 15 40", "JP  4015h", ";L4015"),
      Row("4009h  C3 EE 07", "JP  07EEh", ";OUTHEX"),
      Row("400Ch", "DEFB 01h,02h,03h,04h"),
      "L4010:",
      Row("4010h  3E 01", "LD A,01h"),
      Row("4012h  C9", "RET"),
      "L4013:",
      Row("4013h  AF", "XOR A"),
      Row("4014h  C9", "RET"),
      "L4015:",
  };
  for (unsigned i = 0; i < kAdds; ++i) expected.push_back(Row(Hex4(0x4015 + i) + "h  80", "ADD A,B"));
  expected.push_back(Row("403Dh  C9", "RET"));
  EXPECT_EQ(AnalysedBody(bytes, 0x4000),
            WithTable(expected, {";L4010  4000h", ";L4013  4003h", ";L4015  4006h", kOutside, ";07EEh  4009h"}));
}

// The ROM's entry list at 07E8h: eight jumps that nothing in the ROM names,
// each code, the first with its label.
TEST(ProgramStart, EveryJumpOfTheRomsEntryList) {
  Bytes bytes = {0xC9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC3, 0x00, 0x08};
  for (unsigned i = 1; i < 8; ++i) bytes.insert(bytes.end(), {0xC3, static_cast<std::uint8_t>(3 * i), 0x01});
  constexpr std::size_t kAdds = 34;
  bytes.insert(bytes.end(), kAdds, 0x80);  // ADD A,B
  bytes.push_back(0xC9);
  Lines expected = {
      "L07E0:",
      Row("07E0h  C9", "RET"),
      Row("07E1h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh"),
      "L07E8:",
      Row("07E8h  C3 00 08", "JP  0800h", ";L0800"),
  };
  Lines outside = {kOutside};
  for (unsigned i = 1; i < 8; ++i) {
    const std::string at = Hex4(0x07E8 + 3 * i);
    const std::string target = Hex4(0x0100 + 3 * i);
    expected.push_back(Row(at + "h  C3 " + target.substr(2) + " 01", "JP  " + target + "h"));
    outside.push_back(";" + target + "h  " + at + "h");
  }
  expected.push_back("L0800:");
  for (unsigned i = 0; i < kAdds; ++i) expected.push_back(Row(Hex4(0x0800 + i) + "h  80", "ADD A,B"));
  expected.push_back(Row("0822h  C9", "RET"));
  Lines table = {";L0800  07E8h"};
  table.insert(table.end(), outside.begin(), outside.end());
  EXPECT_EQ(AnalysedBody(bytes, 0x07E0), WithTable(expected, table));
}

// The code behind a start frame is where the program begins: a block of
// jumps there is code as at the file's start.
TEST(ProgramStart, EveryJumpOfTheBlockBehindAFrame) {
  Bytes bytes = {
      0x00, 0x09, 'J',  0x0D,  // the frame
      0xC3, 0x0C, 0x20,        // JP 200Ch
      0xC3, 0x0E, 0x20,        // JP 200Eh, a routine longer than most
      0x01, 0x02,              // data
      0xAF, 0xC9,              // XOR A; RET
  };
  constexpr std::size_t kAdds = 34;
  bytes.insert(bytes.end(), kAdds, 0x80);  // ADD A,B
  bytes.push_back(0xC9);
  Lines expected = {
      Row("2000h  00 09 4A 0D", "DEFB 00,09,'J',0Dh", ";Startrahmen, Kennbuchstabe 'J'"),
      "L2004:",
      Row("2004h  C3 0C 20", "JP  200Ch", ";L200C"),
      Row("2007h  C3 0E 20", "JP  200Eh", ";L200E"),
      Row("200Ah", "DEFB 01h,02h"),
      "L200C:",
      Row("200Ch  AF", "XOR A"),
      Row("200Dh  C9", "RET"),
      "L200E:",
  };
  for (unsigned i = 0; i < kAdds; ++i) expected.push_back(Row(Hex4(0x200E + i) + "h  80", "ADD A,B"));
  expected.push_back(Row("2030h  C9", "RET"));
  EXPECT_EQ(AnalysedBody(bytes, 0x2000), WithTable(expected, {";L200C  2004h", ";L200E  2007h"}));
}

// Where no entry leads to the file's first bytes, one JP there may be data.
TEST(ProgramStart, OneJumpWhereNoEntryLeadsStaysData) {
  EXPECT_EQ(AnalysedBody({0xC3, 0x05, 0x40, 0xFF, 0xFF, 0xC9}, 0x4000, 0x4005),
            WithTable({Row("4000h", "DEFB C3h,05h,40h,FFh,FFh"), "L4005:", Row("4005h  C9", "RET")}, {}));
}

// A block of jumps that runs to the file's last byte ends there.
TEST(ProgramStart, AJumpBlockAtTheFilesEnd) {
  EXPECT_EQ(AnalysedBody({0xC3, 0x03, 0x40, 0xC3, 0x06, 0x40}, 0x4000),
            WithTable(
                {
                    "L4000:",
                    Row("4000h  C3 03 40", "JP  4003h", ";L4003"),
                    "L4003:",
                    Row("4003h  C3 06 40", "JP  4006h"),
                },
                {";L4003  4000h", kOutside, ";4006h  4003h"}));
}

}  // namespace
}  // namespace quarnel::testing
