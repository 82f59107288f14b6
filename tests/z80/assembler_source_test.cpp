// The assembler source: what it says, and that pasmo turns it back into the
// very bytes it was written from.
#include "z80/assembler_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/pasmo.h"
#include "z80/program_flow.h"
#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

Listing SourceOf(const Bytes& bytes, std::uint16_t origin, const std::vector<std::uint16_t>& entries,
                 UmlautMode umlauts = UmlautMode::OemUmlauts) {
  const ByteView view(bytes.data(), bytes.size());
  Listing source;
  WriteAssemblerSource(AnalyseProgramFlow(view, origin, entries), umlauts, source);
  return source;
}

Lines LinesOf(const Listing& listing) {
  Lines lines;
  for (std::size_t i = 0; i < listing.LineCount(); ++i) lines.emplace_back(listing.LineAt(i));
  return lines;
}

// Every operation byte of every prefix, each followed by the operand bytes it
// takes (05h 20h ...); an RST 18h gets a one-byte text. The file is meant to
// be traced from every instruction start.
Bytes EveryOpcode() {
  Bytes bytes;
  const auto add = [&](Bytes candidate) {
    const ProgramUnit unit = InstructionAt(ByteView(candidate.data(), candidate.size()), 0);
    bytes.insert(bytes.end(), candidate.begin(), candidate.begin() + static_cast<std::ptrdiff_t>(unit.length));
  };
  for (unsigned op = 0; op < 256; ++op) {
    const auto b = static_cast<std::uint8_t>(op);
    if (b == 0xCB || b == 0xDD || b == 0xED || b == 0xFD) continue;
    add({b, 0x05, 0x20});
    if (b == 0xDF) bytes.push_back(0x80);
  }
  for (unsigned op = 0; op < 256; ++op) {
    const auto b = static_cast<std::uint8_t>(op);
    add({0xCB, b});
    add({0xED, b, 0x05, 0x20});
    for (const std::uint8_t index : {std::uint8_t{0xDD}, std::uint8_t{0xFD}}) {
      add({index, b, 0x05, 0x20});
      add({index, 0xCB, 0x05, b});
    }
  }
  return bytes;
}

// The start of every instruction when the bytes are decoded one after the other.
std::vector<std::uint16_t> InstructionStarts(const Bytes& bytes, std::uint16_t origin) {
  std::vector<std::uint16_t> starts;
  const ByteView view(bytes.data(), bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += InstructionAt(view, at).length) {
    starts.push_back(static_cast<std::uint16_t>(origin + at));
  }
  return starts;
}

// Each instruction alone, for a failure message that names those pasmo gets wrong.
std::string InstructionsThatDoNotComeBack(const Bytes& bytes) {
  std::string wrong;
  const ByteView view(bytes.data(), bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = InstructionAt(view, at).length;
    const Bytes one(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    const Listing source = SourceOf(one, 0x2000, {0x2000});
    const Assembled assembled = AssembleWithPasmo(source);
    if (assembled.bytes != one) wrong += HexOf(one) + " (" + std::string(source.LineAt(1)) + ")\n";
    at += length;
  }
  return wrong;
}

// A call into a subroutine behind a text table, at 2000h; the ROM routine
// that the AC1 comments name has that name.
TEST(AssemblerSource, LabelsNamesAndData) {
  const Bytes bytes = {
      0xCD, 0x0C, 0x20,                   // CALL 200Ch
      0xC3, 0xEE, 0x07,                   // JP 07EEh, outside
      'A',  '"',  'B',  '\\', 'C', 0x00,  // a text with a quote and a backslash
      0xED, 0x71,                         // OUT (C),0
      0xC9,                               // RET
  };
  EXPECT_EQ(LinesOf(SourceOf(bytes, 0x2000, {0x2000})), (Lines{
                                                            "        ORG 2000h",
                                                            "OUTHEX EQU 07EEh",
                                                            "L2000:",
                                                            "        CALL L200C",
                                                            "        JP OUTHEX               ;OUTHEX",
                                                            "        DEFM \"A\",22h,\"B\",5Ch,\"C\"",
                                                            "        DEFB 00h",
                                                            "L200C:",
                                                            "        DEFB 0EDh,71h           ; OUT (C),0",
                                                            "        RET",
                                                            "        END",
                                                        }));
}

// The DEFM holds the file's own bytes; the mode's letters follow in the comment.
TEST(AssemblerSource, DefmHoldsTheFilesBytes) {
  const Bytes bytes = {0xC9, 0x17, 0x18, 'A', '0'};
  EXPECT_EQ(LinesOf(SourceOf(bytes, 0x2000, {0x2000}, UmlautMode::Ac1Umlauts17h)),
            (Lines{
                "        ORG 2000h",
                "L2000:",
                "        RET",
                "        DEFM 17h,18h,\"A0\"       ; \304\326A0",  // the letters as shown, the zero a zero
                "        END",
            }));
  EXPECT_EQ(AssembleWithPasmo(SourceOf(bytes, 0x2000, {0x2000}, UmlautMode::Ac1Umlauts17h)).bytes, bytes);
}

// The AC1 umlaut mode shows every zero as Ø; the source and its comments keep the zeros as
// digits, and a text whose only change would be its zeros gets no comment.
TEST(AssemblerSource, TheZerosStayDigitsWhereTheCharacterModeSlashesThem) {
  const Bytes bytes = {
      0xDF, '1',  0xB0,       // RST 18h and its text "10": the listing's lines as comments
      0xED, 0x71,             // OUT (C),0, which pasmo cannot assemble: DEFB and the listing's line
      0xC9,                   // RET
      'A',  '1',  '0',  '0',  // a text with zeros only
      '[',  '0',  0x00,       // a text with an umlaut: the comment shows it
  };
  const Listing source = SourceOf(bytes, 0x2000, {0x2000}, UmlautMode::Ac1Umlauts);
  EXPECT_EQ(LinesOf(source), (Lines{
                                 "        ORG 2000h",
                                 "L2000:",
                                 "        RST 18h                 ;Ausgabe Text:",
                                 "; 2001h               DEFM '10' ;+Bit7 (Textende)",
                                 "        DEFB 31h,0B0h",
                                 "        DEFB 0EDh,71h           ; OUT (C),0",
                                 "        RET",
                                 "        DEFM \"A100[0\"           ; A100\3040",
                                 "        DEFB 00h",
                                 "        END",
                             }));
  EXPECT_EQ(AssembleWithPasmo(source).bytes, bytes);
}

// Past FFFFh the file goes on at 0000h; the source says so.
TEST(AssemblerSource, FileRunningPastFFFFh) {
  const Lines lines = LinesOf(SourceOf({0x00, 0x00, 0x00}, 0xFFFE, {0xFFFE}));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "; Die Datei l\344uft \374ber FFFFh hinaus und geht bei 0000h weiter;");
  EXPECT_EQ(lines[2], "        ORG 0FFFEh");
}

// A file that ends at FFFFh itself does not run past it; one byte more does.
TEST(AssemblerSource, TheWarningBeginsWithTheByteAfterFFFFh) {
  const std::string warning = "; Die Datei l\344uft \374ber FFFFh hinaus und geht bei 0000h weiter;";
  struct Case {
    std::uint16_t origin;
    std::size_t size;
    bool runsPast;
    const char* org;
  };
  const Case cases[] = {
      {0xFF00, 0x100, false, "        ORG 0FF00h"},  {0xFF00, 0x101, true, "        ORG 0FF00h"},
      {0xFFFF, 1, false, "        ORG 0FFFFh"},      {0xFFFF, 2, true, "        ORG 0FFFFh"},
      {0x0000, 0x10000, false, "        ORG 0000h"}, {0x0001, 0x10000, true, "        ORG 0001h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.origin << " + " << c.size);
    const Lines lines = LinesOf(SourceOf(Bytes(c.size, 0x00), c.origin, {c.origin}));
    ASSERT_GE(lines.size(), 3u);
    if (c.runsPast) {
      EXPECT_EQ(lines[0], warning);
      EXPECT_EQ(lines[1], "; so setzt ein Assembler sie nicht wieder zusammen.");
      EXPECT_EQ(lines[2], c.org);
    } else {
      EXPECT_EQ(lines[0], c.org);
    }
  }
}

// Each text after an RST 18h has its own listing lines as comments, the
// second none of the first's; a port the AC1 names has its comment, another none.
TEST(AssemblerSource, TwoTextsAndTwoPorts) {
  const Bytes bytes = {
      0xDF, 'O',  0xCB,  // RST 18h, "OK"
      0xDF, 'J',  0xC1,  // RST 18h, "JA"
      0xD3, 0x04,        // OUT (04h),A
      0xD3, 0x0C,        // OUT (0Ch),A
      0xC9,
  };
  const Listing source = SourceOf(bytes, 0x2000, {0x2000});
  const Lines lines = LinesOf(source);
  const Lines expected = {
      "        RST 18h                 ;Ausgabe Text:",
      "; 2001h               DEFM 'OK' ;+Bit7 (Textende)",
      "        DEFB 4Fh,0CBh",
      "        RST 18h                 ;Ausgabe Text:",
      "; 2004h               DEFM 'JA' ;+Bit7 (Textende)",
      "        DEFB 4Ah,0C1h",
      "        OUT (04h),A             ;PIO1 Daten A (Tastatur)",
      "        OUT (0Ch),A",
      "        RET",
      "        END",
  };
  const auto first = std::find(lines.begin(), lines.end(), expected.front());
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(Lines(first, lines.end()), expected);
  EXPECT_EQ(AssembleWithPasmo(source).bytes, bytes);
}

// A string takes every printable character but the quote and the backslash,
// the blank and the tilde at the ends of the range among them.
TEST(AssemblerSource, TheStringTakesTheBlankAndTheTilde) {
  const Bytes bytes = {0xC9, ' ', 'A', 'Z', '~'};
  const Listing source = SourceOf(bytes, 0x2000, {0x2000});
  const Lines lines = LinesOf(source);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "        DEFM \" AZ~\""), lines.end());
  EXPECT_EQ(AssembleWithPasmo(source).bytes, bytes);
}

// The comment begins at column 32, or a blank after a line that reaches it:
// the DEFB of an instruction pasmo cannot assemble, 31 and 32 characters long.
TEST(AssemblerSource, ACommentStandsApartFromALineThatReachesItsColumn) {
  const Bytes bytes = {
      0xDD, 0xCB, 0x05, 0xC7,  // the copy of SET 0,(IX+05h) to A
      0xFD, 0xCB, 0xA0, 0xFF,  // the copy of SET 7,(IY-60h) to A
      0xC9,
  };
  const Lines lines = LinesOf(SourceOf(bytes, 0x2000, {0x2000}));
  for (const std::string defb : {"        DEFB 0DDh,0CBh,05h,0C7h", "        DEFB 0FDh,0CBh,0A0h,0FFh"}) {
    SCOPED_TRACE(defb);
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&defb](const std::string& l) { return l.substr(0, defb.size()) == defb; });
    ASSERT_NE(line, lines.end());
    const std::size_t comment = defb.size() < 32 ? 32 : defb.size() + 1;
    EXPECT_EQ(line->find(';'), comment) << *line;
    EXPECT_EQ(line->substr(defb.size(), comment - defb.size()), std::string(comment - defb.size(), ' ')) << *line;
  }
}

// Numbers as pasmo reads them: a leading zero before a first digit A to F,
// none before 9. Words and bytes at the edges of the letters.
TEST(AssemblerSource, NumbersBeginWithADigit) {
  const Bytes bytes = {
      0x21, 0xFF, 0x8F,  // LD HL,8FFFh
      0x21, 0x00, 0x90,  // LD HL,9000h
      0x21, 0xFF, 0x9F,  // LD HL,9FFFh
      0x21, 0x00, 0xA0,  // LD HL,0A000h
      0x3E, 0x9F,        // LD A,9Fh
      0x3E, 0xA0,        // LD A,0A0h
      0xC9,              // RET
  };
  const Listing source = SourceOf(bytes, 0x2000, {0x2000});
  const Lines lines = LinesOf(source);
  const Lines expected = {"        LD HL,8FFFh", "        LD HL,9000h", "        LD HL,9FFFh", "        LD HL,0A000h",
                          "        LD A,9Fh",    "        LD A,0A0h",   "        RET"};
  const auto first = std::find(lines.begin(), lines.end(), expected.front());
  ASSERT_NE(first, lines.end());
  ASSERT_GE(static_cast<std::size_t>(lines.end() - first), expected.size());
  EXPECT_EQ(Lines(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
  EXPECT_EQ(AssembleWithPasmo(source).bytes, bytes);
}

// A JR may reach FFFFh and 0000h themselves; only one beyond them is out of
// pasmo's range and written as its bytes. Sixteen bytes each, from FFF0h or
// 0000h, the rest NOPs; pasmo makes the bytes again.
TEST(AssemblerSource, RelativeJumpsToTheEndsOfTheAddressRange) {
  struct Case {
    const char* what;
    std::uint16_t origin;
    std::size_t at;  // of the JR
    std::uint8_t displacement;
    std::uint16_t entry;
    std::string line;
  };
  const Case cases[] = {
      {"to FFFFh", 0xFFF0, 0x0, 0x0D, 0xFFF0, "        JR LFFFF"},
      {"to 0000h", 0x0000, 0xE, 0xF0, 0x000E, "        JR L0000"},
      {"past FFFFh", 0xFFF0, 0xE, 0x00, 0xFFFE, "        DEFB 18h,00h"},
      {"below 0000h", 0x0000, 0x0, 0xFD, 0x0000, "        DEFB 18h,0FDh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes(16, 0x00);
    bytes[c.at] = 0x18;
    bytes[c.at + 1] = c.displacement;
    const Listing source = SourceOf(bytes, c.origin, {c.entry});
    const Lines lines = LinesOf(source);
    const auto jump = std::find_if(lines.begin(), lines.end(),
                                   [&c](const std::string& line) { return line.substr(0, c.line.size()) == c.line; });
    ASSERT_NE(jump, lines.end());
    if (c.line.find("DEFB") == std::string::npos) {
      EXPECT_EQ(*jump, c.line);  // a DEFB line goes on with the instruction as a comment
    }
    EXPECT_EQ(AssembleWithPasmo(source).bytes, bytes);
  }
}

TEST(AssemblerSource, EveryOpcodeComesBackFromPasmo) {
  const Bytes bytes = EveryOpcode();
  const Listing source = SourceOf(bytes, 0x2000, InstructionStarts(bytes, 0x2000));
  const Assembled assembled = AssembleWithPasmo(source);
  if (assembled.bytes != bytes) FAIL() << assembled.messages << InstructionsThatDoNotComeBack(bytes);
}

}  // namespace
}  // namespace quarnel::testing
