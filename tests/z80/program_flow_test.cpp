// The reassembly with program-flow analysis on small programs, one for each
// way a path begins, goes on and ends.
#include "z80/program_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/view_state.h"
#include "z80/analysed_body.h"
#include "z80/analysed_listing.h"
#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

struct FlowOptions {
  std::uint16_t address = 0x1000;
  std::vector<std::uint16_t> entries{};  // beside those the bytes give
  UmlautMode umlauts = UmlautMode::OemUmlauts;
};

// The lines after ";ORG" and its separator, without separators.
Lines AnalysedBodyOf(const Bytes& bytes, const FlowOptions& options = {}) {
  std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  const ByteView view(exact.get(), bytes.size());
  std::vector<std::uint16_t> entries = ProgramEntries(view, options.address, std::nullopt);
  entries.insert(entries.end(), options.entries.begin(), options.entries.end());
  ViewState state;
  state.Prefs.Umlauts = options.umlauts;
  state.SeparatorLines = 0;
  ReassembleAnalysed(state, AnalyseProgramFlow(view, options.address, entries));
  Lines lines;
  for (std::size_t i = 2; i < state.Lines.LineCount(); ++i) lines.emplace_back(state.Lines.LineAt(i));
  return lines;
}

// A label line with its comment from column 40.
std::string LabelRow(std::string label, const std::string& comment = "") {
  if (comment.empty()) return label;
  label.resize(40, ' ');
  return label + comment;
}

// The table at the end, after a separator.
Lines WithTable(Lines lines, const Lines& table) {
  lines.push_back(Separator());
  lines.push_back(";Querverweise:");
  lines.insert(lines.end(), table.begin(), table.end());
  return lines;
}

const std::string kOutside = ";Ziele au\337erhalb der Datei:";

TEST(ProgramFlow, SubroutineBehindADataTable) {
  const Bytes bytes = {
      0xCD, 0x0A, 0x20,               // CALL 200Ah
      0xC9,                           // RET
      'D',  'A',  'T',  'E', 'N', 0,  // a table: text and a zero
      0x3E, 0x01,                     // LD A,01h
      0xC9,                           // RET
  };
  EXPECT_EQ(AnalysedBodyOf(bytes, {.address = 0x2000}),
            WithTable(
                {
                    "L2000:",
                    Row("2000h  CD 0A 20", "CALL 200Ah", ";L200A"),
                    Row("2003h  C9", "RET"),
                    Row("2004h", "DEFM 'DATEN'"),
                    Row("2009h", "DEFB 00h"),
                    LabelRow("L200A:", "; Unterprogramm, aufgerufen von 2000h"),
                    Row("200Ah  3E 01", "LD A,01h"),
                    Row("200Ch  C9", "RET"),
                },
                {";L200A  2000h"}));
}

// JP (HL) ends the path, but the LD HL before it names a table of jumps:
// they are code, and so are the routines they jump to.
TEST(ProgramFlow, JumpTableReachedOnlyThroughJpHl) {
  const Bytes bytes = {
      0x21, 0x05, 0x30,                    // LD HL,3005h
      0x09,                                // ADD HL,BC
      0xE9,                                // JP (HL)
      0xC3, 0x0B, 0x30, 0xC3, 0x0E, 0x30,  // JP 300Bh, JP 300Eh
      0x3E, 0x01, 0xC9,                    // LD A,01h; RET
      0xAF, 0xC9,                          // XOR A; RET
  };
  EXPECT_EQ(AnalysedBodyOf(bytes, {.address = 0x3000}), WithTable(
                                                            {
                                                                "L3000:",
                                                                Row("3000h  21 05 30", "LD HL,3005h", ";L3005"),
                                                                Row("3003h  09", "ADD HL,BC"),
                                                                Row("3004h  E9", "JP (HL)"),
                                                                "L3005:",
                                                                Row("3005h  C3 0B 30", "JP  300Bh", ";L300B"),
                                                                Row("3008h  C3 0E 30", "JP  300Eh", ";L300E"),
                                                                "L300B:",
                                                                Row("300Bh  3E 01", "LD A,01h"),
                                                                Row("300Dh  C9", "RET"),
                                                                "L300E:",
                                                                Row("300Eh  AF", "XOR A"),
                                                                Row("300Fh  C9", "RET"),
                                                            },
                                                            {";L3005  3000h", ";L300B  3005h", ";L300E  3008h"}));
}

TEST(ProgramFlow, TextAfterRst18hIsFollowedByCode) {
  const Bytes bytes = {
      0xDF,                    // RST 18h
      'H',  'I' | 0x80,        // the text
      0xCD, 0x08,       0x20,  // CALL 2008h
      0xC9,                    // RET
      0xFF,                    // not reached
      0xC9,                    // RET
  };
  EXPECT_EQ(AnalysedBodyOf(bytes, {.address = 0x2000}),
            WithTable(
                {
                    "L2000:",
                    Row("2000h  DF", "RST 18h", ";Ausgabe Text:"),
                    Row("2001h", "DEFM 'HI' ;+Bit7 (Textende)"),
                    Row("2003h  CD 08 20", "CALL 2008h", ";L2008"),
                    Row("2006h  C9", "RET"),
                    Row("2007h", "DEFB FFh"),
                    LabelRow("L2008:", "; Unterprogramm, aufgerufen von 2003h"),
                    Row("2008h  C9", "RET"),
                },
                {";L2008  2003h"}));
}

// The program returns at once; the start frame with its command letter and
// the code behind it are found all the same, and that code gets a label.
TEST(ProgramFlow, StartFrameWithItsCommandLetter) {
  const Bytes bytes = {0xC9, 0xFF, 0xFF, 0x00, 0x09, 'X', 0x0D, 0x3E, 0x05, 0xC9};
  EXPECT_EQ(AnalysedBodyOf(bytes, {.address = 0x2000}),
            WithTable(
                {
                    "L2000:",
                    Row("2000h  C9", "RET"),
                    Row("2001h", "DEFB FFh,FFh"),
                    Row("2003h  00 09 58 0D", "DEFB 00,09,'X',0Dh", ";Startrahmen, Kennbuchstabe 'X'"),
                    "L2007:",
                    Row("2007h  3E 05", "LD A,05h"),
                    Row("2009h  C9", "RET"),
                },
                {}));
}

// The entries the bytes give, each once: the start (the origin unless
// given; the frame behind them where zeros begin the file, for those are no
// code), the origin for an "SCH" or a Paket-X header at the start, and every
// start frame, however many zero bytes stand before it; a frame that the
// file's end cuts off is none.
TEST(ProgramFlow, EntriesOfTheFileItself) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<std::uint16_t> start;
    std::vector<std::uint16_t> entries;
  };
  const Case cases[] = {
      {"no structure", {0xC9, 0x00, 0x09}, std::nullopt, {0x2000}},
      {"the start given", {0xC9}, 0x2100, {0x2100}},
      {"a frame at the start", {0x00, 0x09, 'A', 0x0D, 0xC9}, std::nullopt, {0x2000}},
      {"after one zero", {0x00, 0x00, 0x09, 'A', 0x0D, 0xC9}, std::nullopt, {0x2001}},
      {"after two zeros", {0x00, 0x00, 0x00, 0x09, 'A', 0x0D, 0xC9}, 0x2100, {0x2100, 0x2002}},
      {"inside the four bytes of an unfinished one",
       {0x00, 0x09, 'A', 0x00, 0x09, 'B', 0x0D},
       std::nullopt,
       {0x2000, 0x2003}},
      {"two in a row", {0x00, 0x09, 'A', 0x0D, 0x00, 0x09, 'B', 0x0D}, std::nullopt, {0x2000, 0x2004}},
      {"cut off by the end", {0xC9, 0x00, 0x09, 'A'}, std::nullopt, {0x2000}},
      {"SCH at the start", {'S', 'C', 'H', 0x05, 0x20, 0xC9}, 0x2005, {0x2005, 0x2000}},
      {"a Paket-X header at the start", {0x8D, 0x00, 'X'}, std::nullopt, {0x2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProgramEntries(ByteView(c.bytes.data(), c.bytes.size()), 0x2000, c.start), c.entries);
  }
}

// The sequence is not run: the program begins at its start address, which
// gets a label as the file's start does.
TEST(ProgramFlow, AutostartSequenceGivesTheStartAddress) {
  const Bytes bytes = {'S', 'C', 'H', 0x08, 0x20, 0x01, 0x02, 0x03, 0x21, 0x05, 0x20, 0xC9};
  EXPECT_EQ(AnalysedBodyOf(bytes, {.address = 0x2000}), WithTable(
                                                            {
                                                                "L2000:",
                                                                Row("2000h", "DEFB 'SCH'", ";Autostart-Sequenz"),
                                                                Row("2003h  08 20", "DEFW 2008h", ";Startadresse"),
                                                                "L2005:",
                                                                Row("2005h", "DEFB 01h,02h,03h"),
                                                                "L2008:",
                                                                Row("2008h  21 05 20", "LD HL,2005h", ";L2005"),
                                                                Row("200Bh  C9", "RET"),
                                                            },
                                                            {";L2005  2008h"}));
}

std::string Ffs(std::size_t count) {
  std::string text = "DEFB FFh";
  for (std::size_t i = 1; i < count; ++i) text += ",FFh";
  return text;
}

// A ROM at 0000h: the restart vectors and the NMI address are entries, each
// with its label.
TEST(ProgramFlow, RomAtZeroWithItsRestartVectors) {
  Bytes bytes(0x68, 0xFF);
  const Bytes start = {0xF3, 0xC3, 0x60, 0x00};  // DI; JP 0060h
  std::copy(start.begin(), start.end(), bytes.begin());
  for (std::size_t vector = 0x08; vector <= 0x38; vector += 8) bytes[vector] = 0xC9;  // RET
  bytes[0x60] = 0xCF;                                                                 // RST 08h
  bytes[0x61] = 0x76;                                                                 // HALT
  bytes[0x62] = 0x18;                                                                 // JR +0
  bytes[0x63] = 0xFE;
  bytes[0x66] = 0xED;  // RETN
  bytes[0x67] = 0x45;
  EXPECT_EQ(AnalysedBodyOf(bytes, {.address = 0x0000}),
            WithTable(
                {
                    "L0000:",
                    Row("0000h  F3", "DI"),
                    Row("0001h  C3 60 00", "JP  0060h", ";L0060"),
                    Row("0004h", Ffs(4)),
                    LabelRow("L0008:", "; Unterprogramm, aufgerufen von 0060h"),
                    Row("0008h  C9", "RET"),
                    Row("0009h", Ffs(7)),
                    "L0010:",
                    Row("0010h  C9", "RET"),
                    Row("0011h", Ffs(7)),
                    "L0018:",
                    Row("0018h  C9", "RET"),
                    Row("0019h", Ffs(7)),
                    "L0020:",
                    Row("0020h  C9", "RET"),
                    Row("0021h", Ffs(7)),
                    "L0028:",
                    Row("0028h  C9", "RET"),
                    Row("0029h", Ffs(7)),
                    "L0030:",
                    Row("0030h  C9", "RET"),
                    Row("0031h", Ffs(7)),
                    "L0038:",
                    Row("0038h  C9", "RET"),
                    Row("0039h", Ffs(8)),
                    Row("0041h", Ffs(8)),
                    Row("0049h", Ffs(8)),
                    Row("0051h", Ffs(8)),
                    Row("0059h", Ffs(7)),
                    "L0060:",
                    Row("0060h  CF", "RST 08h", ";Tastaturabfrage nach A"),
                    Row("0061h  76", "HALT"),
                    "L0062:",
                    Row("0062h  18 FE", "JR +0", ";L0062"),
                    Row("0064h", Ffs(2)),
                    "L0066:",
                    Row("0066h  ED 45", "RETN"),
                },
                {";L0008  0060h", ";L0060  0001h", ";L0062  0062h"}));
}

// The JR lands on the operand of LD A,3Ch: the earlier reading decides, the
// second is kept as a comment where they meet.
TEST(ProgramFlow, JumpIntoTheMiddleOfAnInstruction) {
  const Bytes bytes = {0x3E, 0x3C, 0x18, 0xFD};  // LD A,3Ch; JR 1001h
  EXPECT_EQ(AnalysedBodyOf(bytes), WithTable(
                                       {
                                           "L1000:",
                                           Row("1000h  3E 3C", "LD A,3Ch"),
                                           ";zweite Lesart ab 1001h (von 1002h), es gilt die ab 1000h:",
                                           ";" + Row("1001h  3C", "INC A"),
                                           Row("1002h  18 FD", "JR -1", ";1001h"),
                                       },
                                       {";L1001  1002h"}));
}

TEST(ProgramFlow, TargetsOutsideTheFileAreRecordedNotFollowed) {
  const Bytes bytes = {0xCD, 0x00, 0x30, 0xC3, 0x34, 0x12, 0xFF};  // CALL 3000h; JP 1234h
  EXPECT_EQ(AnalysedBodyOf(bytes), WithTable(
                                       {
                                           "L1000:",
                                           Row("1000h  CD 00 30", "CALL 3000h"),
                                           Row("1003h  C3 34 12", "JP  1234h"),
                                           Row("1006h", "DEFB FFh"),
                                       },
                                       {kOutside, ";1234h  1003h", ";3000h  1000h"}));
}

// The bytes behind the RET do not end in a return or jump, so no rule makes
// them code; the user's entry does, and names them.
TEST(ProgramFlow, EntryAddedByTheUser) {
  const Bytes bytes = {0xC9, 0x3E, 0x01, 0x77};  // RET; LD A,01h; LD (HL),A
  EXPECT_EQ(AnalysedBodyOf(bytes), WithTable(
                                       {
                                           "L1000:",
                                           Row("1000h  C9", "RET"),
                                           Row("1001h", "DEFB 3Eh,01h,77h"),
                                       },
                                       {}));
  EXPECT_EQ(AnalysedBodyOf(bytes, {.entries = {0x1001}}), WithTable(
                                                              {
                                                                  "L1000:",
                                                                  Row("1000h  C9", "RET"),
                                                                  "L1001:",
                                                                  Row("1001h  3E 01", "LD A,01h"),
                                                                  Row("1003h  77", "LD (HL),A"),
                                                              },
                                                              {}));
}

// The text is one DEFM line in every character mode; each mode shows as
// characters what it shows so (the later ROM's letters at 14h to 1Eh, the
// AC1 umlauts in place of the brackets), the rest as numbers. The end mark
// keeps its line.
TEST(ProgramFlow, DataTextIsCutAlikeInEveryCharacterMode) {
  const Bytes bytes = {0xC9, 0x17, 'r', 'g', 'e', 'r', '[', '\\', ']', 'G' | 0x80};
  EXPECT_EQ(AnalysedBodyOf(bytes, {.umlauts = UmlautMode::Ac1Umlauts17h}),
            WithTable(
                {
                    Slashed("L1@@@:"),
                    Slashed(Row("1@@@h  C9", "RET")),
                    Slashed(Row("1@@1h", "DEFM '\304rger[\\]','G'+8@h")),
                },
                {}));
  EXPECT_EQ(AnalysedBodyOf(bytes, {.umlauts = UmlautMode::Ac1Umlauts}),
            WithTable(
                {
                    Slashed("L1@@@:"),
                    Slashed(Row("1@@@h  C9", "RET")),
                    Slashed(Row("1@@1h", "DEFM 17h,'rger\304\326\334','G'+8@h")),
                },
                {}));
  EXPECT_EQ(AnalysedBodyOf(bytes, {.umlauts = UmlautMode::OemUmlauts}),
            WithTable(
                {
                    "L1000:",
                    Row("1000h  C9", "RET"),
                    Row("1001h", "DEFM 17h,'rger[\\]','G'+80h"),
                },
                {}));
}

}  // namespace
}  // namespace quarnel::testing

namespace quarnel::testing {
namespace {

// The bytes behind LD A,01h; RET at 1000h are code only where they decode
// to the end, end in a return or a jump that lands where an instruction
// begins, and hold no padding, text or halt.
TEST(ProgramFlow, RoutinesThatNoPathReaches) {
  struct Case {
    const char* name;
    Bytes behind;  // the bytes behind the RET
    bool code;
  };
  const Case cases[] = {
      {"load_and_return", {0x3E, 0x01, 0xC9}, true},
      {"two_routines", {0xAF, 0xC9, 0x3E, 0x02, 0xC9}, true},
      {"a_jump_ends_it", {0x3E, 0x01, 0xC3, 0x00, 0x30}, true},
      {"no_end", {0x3E, 0x01, 0x77}, false},
      {"a_halt", {0x3E, 0x01, 0x76, 0xC9}, false},
      {"rst_38h", {0x3E, 0x01, 0xFF, 0xC9}, false},
      {"two_zeros", {0x3E, 0x01, 0x00, 0x00, 0xC9}, false},
      {"a_text", {'H', 'A', 'L', 'L', 'O', 0xC9}, false},
      {"a_text_whose_end_mark_reads_as_ret", {'D', 'R', 'E', 'I' | 0x80}, false},
      {"a_routine_then_a_text", {0xAF, 0xC9, 'D', 'R', 'E', 'I' | 0x80}, false},
      {"a_lone_return", {0xC9}, false},
      {"a_jump_back_to_the_load", {0x3E, 0x02, 0x18, 0xF9}, true},
      {"a_jump_into_the_load", {0x3E, 0x02, 0x18, 0xFA}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = {0x3E, 0x01, 0xC9};
    bytes.insert(bytes.end(), c.behind.begin(), c.behind.end());
    const ProgramFlow flow = AnalyseProgramFlow(ByteView(bytes.data(), bytes.size()), 0x1000, {0x1000});
    EXPECT_EQ(flow.IsCode(3), c.code);
  }
}

}  // namespace
}  // namespace quarnel::testing
