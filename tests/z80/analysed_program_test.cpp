// A larger program through the whole analysis, its listing written by hand
// from the rules: a Paket-X header whose start address is the only way into
// the code, a subroutine called from places more than 256 bytes apart whose
// low address bytes run the other way, and two second readings as far apart,
// one where a jump lands on the last byte of an instruction and one where a
// path runs on into the first byte of an instruction traced before.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr std::uint16_t kOrigin = 0x4000;

// Lines after ";ORG" and its separator, separators off, OEM umlauts; the
// entries are those the bytes give, from a start address when given, and
// those the user adds.
Lines AnalysedBody(const Bytes& bytes, std::uint16_t origin, std::optional<std::uint16_t> start = std::nullopt,
                   const std::vector<std::uint16_t>& userEntries = {}) {
  AnalysedInput input;
  input.start = start;
  input.userEntries = userEntries;
  return AnalysedLines(bytes, origin, input);
}

std::string LabelRow(std::string label, const std::string& comment) {
  label.resize(40, ' ');
  return label + comment;
}

std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04Xh", value);
  return text;
}

// The DEFB lines of `count` bytes FFh from `address`: eight to a line.
Lines FfLines(unsigned address, unsigned count) {
  Lines lines;
  for (unsigned done = 0; done < count; done += 8) {
    std::string text = "DEFB FFh";
    for (unsigned i = done + 1; i < count && i < done + 8; ++i) text += ",FFh";
    lines.push_back(Row(Hex4(address + done), text));
  }
  return lines;
}

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The program from 4000h to 423Fh; FFh wherever nothing is said.
Bytes Program() {
  Bytes bytes(0x240, 0xFF);
  const auto put = [&](unsigned address, Bytes code) {
    std::copy(code.begin(), code.end(), bytes.begin() + (address - kOrigin));
  };
  put(0x4000, {0x8D, 0x00, 'D',  'E',  'M', 'O', 0x00,  // frame and name
               0xCD, 0x03, 0xE0,                        // CALL E003h
               0x00, 0x40, 0xFF, 0x42,                  // ROM-Disk start and end
               0x00, 0x40, 0x20, 0x40,                  // RAM start, program start 4020h
               0x01, 0x02});                            // configuration bytes
  put(0x4020, {0xCD, 0x80, 0x40,                        // CALL 4080h
               0xC3, 0xF0, 0x40});                      // JP 40F0h
  put(0x4080, {0x3E, 0x01, 0xC9});                      // LD A,01h; RET
  put(0x40F0, {0xCD, 0x80, 0x40,                        // CALL 4080h
               0x21, 0x3E, 0x05,                        // LD HL,053Eh
               0xC3, 0x05, 0x42});                      // JP 4205h
  put(0x4205, {0xCD, 0x80, 0x40,                        // CALL 4080h
               0xCD, 0x30, 0x42,                        // CALL 4230h
               0xCA, 0xF5, 0x40,                        // JP Z,40F5h: the last byte of LD HL,053Eh
               0xC2, 0x13, 0x40,                        // JP NZ,4013h: the header's last byte
               0xC3, 0x2D, 0x42});                      // JP 422Dh
  put(0x422D, {0x00, 0x00,                              // NOP; NOP
               0x3E,                                    // LD A,21h, whose operand is the next byte
               0x21, 0x00, 0x43,                        // LD HL,4300h, traced first
               0xC9});                                  // RET
  return bytes;
}

// The paths in the order they are traced: the header gives 4020h; from there
// 4080h and 40F0h, then 4205h, then 4230h, 40F5h, 4013h and 422Dh. The jump
// to 40F5h meets the operand of LD HL,053Eh, the one to 4013h the header's
// last byte; the path from 422Dh runs into LD HL,4300h with the operand of
// its LD A.
TEST(AnalysedProgram, PaketXProgramWithFarCallersAndSecondReadings) {
  const Lines expected = Joined({
      {
          "L4000:",
          Row("4000h  8D 00", "DEFB 8D,00", ";Startrahmen Paket-X-Programm V.2"),
          Row("4002h", "DEFM 'DEMO'"),
          Row("4007h  CD 03 E0", "CALL E003h", ";Umladeroutine"),
          Row("400Ah  00 40", "DW 4000h", ";Programmanfang ROM-Disk"),
          Row("400Ch  FF 42", "DW 42FFh", ";Programmende   ROM-Disk"),
          Row("400Eh  00 40", "DW 4000h", ";Programmanfang RAM"),
          Row("4010h  20 40", "DW 4020h", ";Programmstartadresse"),
          Row("4012h  01", "DEFB 01h", ";Konfigurationsbyte zum Umladen"),
          Row("4013h  02", "DEFB 02h", ";Konfigurationsbyte Programmstart"),
          ";zweite Lesart ab 4013h (von 420Eh), es gilt die ab 4000h:",
          ";" + Row("4013h  02", "LD (BC),A"),
      },
      FfLines(0x4014, 12),
      {
          "L4020:",
          Row("4020h  CD 80 40", "CALL 4080h", ";L4080"),
          Row("4023h  C3 F0 40", "JP  40F0h", ";L40F0"),
      },
      FfLines(0x4026, 0x5A),
      {
          LabelRow("L4080:", "; Unterprogramm, aufgerufen von 4020h, 40F0h, 4205h"),
          Row("4080h  3E 01", "LD A,01h"),
          Row("4082h  C9", "RET"),
      },
      FfLines(0x4083, 0x6D),
      {
          "L40F0:",
          Row("40F0h  CD 80 40", "CALL 4080h", ";L4080"),
          Row("40F3h  21 3E 05", "LD HL,053Eh"),
          ";zweite Lesart ab 40F5h (von 420Bh), es gilt die ab 40F3h:",
          ";" + Row("40F5h  05", "DEC B"),
          Row("40F6h  C3 05 42", "JP  4205h", ";L4205"),
      },
      FfLines(0x40F9, 0x10C),
      {
          "L4205:",
          Row("4205h  CD 80 40", "CALL 4080h", ";L4080"),
          Row("4208h  CD 30 42", "CALL 4230h", ";L4230"),
          Row("420Bh  CA F5 40", "JP Z,40F5h"),
          Row("420Eh  C2 13 40", "JP NZ,4013h"),
          Row("4211h  C3 2D 42", "JP  422Dh", ";L422D"),
      },
      FfLines(0x4214, 0x19),
      {
          "L422D:",
          Row("422Dh  00", "NOP"),
          Row("422Eh  00", "NOP"),
          ";zweite Lesart ab 422Fh (von 422Eh), es gilt die ab 4230h:",
          ";" + Row("422Fh  3E 21", "LD A,21h"),
          Row("422Fh", "DEFB 3Eh"),
          LabelRow("L4230:", "; Unterprogramm, aufgerufen von 4208h"),
          Row("4230h  21 00 43", "LD HL,4300h"),
          Row("4233h  C9", "RET"),
      },
      FfLines(0x4234, 12),
      {
          Separator(),
          ";Querverweise:",
          ";L4013  420Eh",
          ";L4080  4020h, 40F0h, 4205h",
          ";L40F0  4023h",
          ";L40F5  420Bh",
          ";L4205  40F6h",
          ";L422D  4211h",
          ";L4230  4208h",
      },
  });
  EXPECT_EQ(AnalysedBody(Program(), kOrigin), expected);
}

// Without the header's start address nothing leads into the code: the
// header is all that is traced, and the rest is data.
TEST(AnalysedProgram, TheHeaderIsTheOnlyWayIn) {
  Bytes bytes = Program();
  bytes[0x10] = 0x00;  // the program start 4000h: the header itself
  const Lines lines = AnalysedBody(bytes, kOrigin);
  ASSERT_GT(lines.size(), 13U);
  EXPECT_EQ(lines[0], "L4000:");  // the file's start, an entry, has its label
  EXPECT_EQ(lines[7], Row("4010h  00 40", "DW 4000h", ";Programmstartadresse"));
  EXPECT_EQ(lines[10], Row("4014h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh,FFh"));
  EXPECT_EQ(lines[11], Row("401Ch", "DEFB FFh,FFh,FFh,FFh,CDh,80h,40h,C3h"));
  EXPECT_EQ(lines.back(), ";Querverweise:");
}

// A start address of its own (a z80 header's) does not hide the Paket-X
// header at the file's start: the header is traced too, and the program
// start it gives with it.
TEST(AnalysedProgram, TheHeaderIsAnEntryBesideTheFilesOwnStart) {
  const Bytes bytes = Program();
  const ByteView view(bytes.data(), bytes.size());
  EXPECT_EQ(ProgramEntries(view, kOrigin, 0x4080), (std::vector<std::uint16_t>{0x4080, 0x4000}));
  const Lines lines = AnalysedBody(bytes, kOrigin, 0x4080);
  EXPECT_NE(std::find(lines.begin(), lines.end(), Row("4020h  CD 80 40", "CALL 4080h", ";L4080")), lines.end());
  // So does an "SCH" sequence at the start.
  const Bytes autostart = {'S', 'C', 'H', 0x06, 0x40, 0xC9, 0xC9};  // its start 4006h; RET; RET
  EXPECT_EQ(AnalysedBody(autostart, kOrigin, 0x4005), (Lines{
                                                          "L4000:",
                                                          Row("4000h", "DEFB 'SCH'", ";Autostart-Sequenz"),
                                                          Row("4003h  06 40", "DEFW 4006h", ";Startadresse"),
                                                          "L4005:",
                                                          Row("4005h  C9", "RET"),
                                                          "L4006:",
                                                          Row("4006h  C9", "RET"),
                                                          Separator(),
                                                          ";Querverweise:",
                                                      }));
}

// A second reading that begins inside data, where no label stands (an
// entry the user gave, into the bytes before an instruction traced from an
// earlier entry): the data line ends where it begins, so that the reading
// stands at its place.
TEST(AnalysedProgram, ASecondReadingEndsTheDataLineItBeginsIn) {
  const Bytes bytes = {
      0xC9,                                // RET
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // data
      0xDD, 0x21,                          // LD IX,013Eh from the entry 1007h, into LD A,01h
      0x3E, 0x01,                          // LD A,01h, from the entry 1009h
      0xC9,                                // RET
  };
  EXPECT_EQ(AnalysedBody(bytes, 0x1000, std::nullopt, {0x1009, 0x1007}),
            (Lines{
                "L1000:",
                Row("1000h  C9", "RET"),
                Row("1001h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh"),
                ";zweite Lesart ab 1007h (von 1007h), es gilt die ab 1009h:",
                ";" + Row("1007h  DD 21 3E 01", "LD IX,013Eh"),
                "L1007:",
                Row("1007h", "DEFB DDh,21h"),
                "L1009:",
                Row("1009h  3E 01", "LD A,01h"),
                Row("100Bh  C9", "RET"),
                Separator(),
                ";Querverweise:",
            }));
}

// The instructions after which a path ends go on to nothing (RETI, RETN,
// JP (IX), JP (IY)); a conditional call calls, a conditional jump branches.
TEST(AnalysedProgram, ReturnsAndJumpsOfEveryPrefixEndThePath) {
  Bytes bytes(0x48, 0xFF);
  const auto put = [&](unsigned address, Bytes code) {
    std::copy(code.begin(), code.end(), bytes.begin() + (address - 0x3000));
  };
  put(0x3000, {0xCD, 0x20, 0x30,  // CALL 3020h
               0xC4, 0x30, 0x30,  // CALL NZ,3030h
               0x28, 0x38,        // JR Z,3040h
               0xDD, 0xE9});      // JP (IX)
  put(0x3020, {0xED, 0x4D});      // RETI
  put(0x3030, {0xED, 0x45});      // RETN
  put(0x3040, {0xFD, 0xE9});      // JP (IY)
  EXPECT_EQ(AnalysedBody(bytes, 0x3000), Joined({
                                             {
                                                 "L3000:",
                                                 Row("3000h  CD 20 30", "CALL 3020h", ";L3020"),
                                                 Row("3003h  C4 30 30", "CALL NZ,3030h", ";L3030"),
                                                 Row("3006h  28 38", "JR Z +58", ";L3040"),
                                                 Row("3008h  DD E9", "JP (IX)"),
                                             },
                                             FfLines(0x300A, 0x16),
                                             {
                                                 LabelRow("L3020:", "; Unterprogramm, aufgerufen von 3000h"),
                                                 Row("3020h  ED 4D", "RETI"),
                                             },
                                             FfLines(0x3022, 0x0E),
                                             {
                                                 LabelRow("L3030:", "; Unterprogramm, aufgerufen von 3003h"),
                                                 Row("3030h  ED 45", "RETN"),
                                             },
                                             FfLines(0x3032, 0x0E),
                                             {
                                                 "L3040:",
                                                 Row("3040h  FD E9", "JP (IY)"),
                                             },
                                             FfLines(0x3042, 6),
                                             {
                                                 Separator(),
                                                 ";Querverweise:",
                                                 ";L3020  3000h",
                                                 ";L3030  3003h",
                                                 ";L3040  3006h",
                                             },
                                         }));
}

// A subroutine that is jumped to as well: its label line names the callers
// only, the table every user, whichever comes first and wherever it stands.
TEST(AnalysedProgram, TheLabelLineNamesTheCallersAndNotTheJumps) {
  struct Case {
    const char* what;
    std::uint16_t origin;
    Bytes bytes;
    Lines expected;
  };
  const Case cases[] = {
      {"called, then jumped to",
       0x2000,
       {0xCD, 0x06, 0x20,  // CALL 2006h
        0xC3, 0x06, 0x20,  // JP 2006h
        0xC9},             // RET
       {
           Row("2000h  CD 06 20", "CALL 2006h", ";L2006"),
           Row("2003h  C3 06 20", "JP  2006h", ";L2006"),
           LabelRow("L2006:", "; Unterprogramm, aufgerufen von 2000h"),
           Row("2006h  C9", "RET"),
           Separator(),
           ";Querverweise:",
           ";L2006  2000h, 2003h",
       }},
      {"jumped to, then called",
       0x2000,
       {0xC2, 0x06, 0x20,  // JP NZ,2006h
        0xCD, 0x06, 0x20,  // CALL 2006h
        0xC9},             // RET
       {
           Row("2000h  C2 06 20", "JP NZ,2006h", ";L2006"),
           Row("2003h  CD 06 20", "CALL 2006h", ";L2006"),
           LabelRow("L2006:", "; Unterprogramm, aufgerufen von 2003h"),
           Row("2006h  C9", "RET"),
           Separator(),
           ";Querverweise:",
           ";L2006  2000h, 2003h",
       }},
      // A caller at 0000h is a caller like any other, in the label line and in the table.
      {"called from 0000h, then jumped to",
       0x0000,
       {0xCD, 0x06, 0x00,  // CALL 0006h
        0xC3, 0x06, 0x00,  // JP 0006h
        0xC9},             // RET
       {
           Row("0000h  CD 06 00", "CALL 0006h", ";L0006"),
           Row("0003h  C3 06 00", "JP  0006h", ";L0006"),
           LabelRow("L0006:", "; Unterprogramm, aufgerufen von 0000h"),
           Row("0006h  C9", "RET"),
           Separator(),
           ";Querverweise:",
           ";L0006  0000h, 0003h",
       }},
  };
  // From the first instruction on: what stands before it is the entry's, not the subroutine's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines lines = AnalysedBody(c.bytes, c.origin);
    const auto first = std::find(lines.begin(), lines.end(), c.expected.front());
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(Lines(first, lines.end()), c.expected);
  }
}

// Ten callers of one subroutine, a page apart each, every one a little lower
// in its page than the one before, chained by jumps: the label line names
// the first eight and "...", the table all ten, eight to a line, in address
// order.
TEST(AnalysedProgram, TenCallersOnTenPages) {
  constexpr unsigned kOrigin5000 = 0x5000;
  const auto caller = [](unsigned i) { return 0x5100 + 0x100 * i + 0xF0 - 0x10 * i; };
  Bytes bytes(caller(9) + 0x10 - kOrigin5000, 0xFF);
  const auto put = [&](unsigned address, Bytes code) {
    std::copy(code.begin(), code.end(), bytes.begin() + (address - kOrigin5000));
  };
  const auto low = [](unsigned address) { return static_cast<std::uint8_t>(address); };
  const auto high = [](unsigned address) { return static_cast<std::uint8_t>(address >> 8); };
  put(0x5000, {0xC3, low(caller(0)), high(caller(0)), 0xC9});  // JP to the first caller; RET
  for (unsigned i = 0; i < 10; ++i) {
    put(caller(i), {0xCD, 0x03, 0x50});  // CALL 5003h
    if (i < 9) {
      put(caller(i) + 3, {0xC3, low(caller(i + 1)), high(caller(i + 1))});
    } else {
      put(caller(i) + 3, {0xC9});
    }
  }
  // 51F0h, 52E0h, 53D0h, 54C0h, 55B0h, 56A0h, 5790h, 5880h, 5970h, 5A60h.
  ASSERT_EQ(caller(9), 0x5A60U);
  Lines expected = {
      "L5000:",
      Row("5000h  C3 F0 51", "JP  51F0h", ";L51F0"),
      LabelRow("L5003:", "; Unterprogramm, aufgerufen von 51F0h, 52E0h, 53D0h, 54C0h, 55B0h, 56A0h, 5790h, 5880h, ..."),
      Row("5003h  C9", "RET"),
  };
  unsigned dataFrom = 0x5004;
  for (unsigned i = 0; i < 10; ++i) {
    const unsigned at = caller(i);
    expected = Joined({expected, FfLines(dataFrom, at - dataFrom)});
    expected.push_back("L" + Hex4(at).substr(0, 4) + ":");
    expected.push_back(Row(Hex4(at) + "  CD 03 50", "CALL 5003h", ";L5003"));
    if (i < 9) {
      const std::string next = Hex4(caller(i + 1));
      expected.push_back(Row(Hex4(at + 3) + "  C3 " + next.substr(2, 2) + " " + next.substr(0, 2), "JP  " + next,
                             ";L" + next.substr(0, 4)));
      dataFrom = at + 6;
    } else {
      expected.push_back(Row(Hex4(at + 3) + "  C9", "RET"));
      dataFrom = at + 4;
    }
  }
  expected = Joined({expected, FfLines(dataFrom, kOrigin5000 + static_cast<unsigned>(bytes.size()) - dataFrom)});
  expected = Joined({expected,
                     {
                         Separator(),
                         ";Querverweise:",
                         ";L5003  51F0h, 52E0h, 53D0h, 54C0h, 55B0h, 56A0h, 5790h, 5880h,",
                         ";       5970h, 5A60h",
                         ";L51F0  5000h",
                         ";L52E0  51F3h",
                         ";L53D0  52E3h",
                         ";L54C0  53D3h",
                         ";L55B0  54C3h",
                         ";L56A0  55B3h",
                         ";L5790  56A3h",
                         ";L5880  5793h",
                         ";L5970  5883h",
                         ";L5A60  5973h",
                     }});
  EXPECT_EQ(AnalysedBody(bytes, kOrigin5000), expected);
}

}  // namespace
}  // namespace quarnel::testing
