// The bounds of the analysis' rules, each from both sides: how many jumps
// make a block, where the ROM's entry list begins and ends, how many words
// make an unnamed table, which stores make a vector. The listings are
// written by hand from the rules, OEM umlauts, separators off.
#include <gtest/gtest.h>

#include <algorithm>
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

// The lines after ";ORG" and its separator; the entries are those the bytes
// give, from the start address when one is given.
Lines AnalysedBody(const Bytes& bytes, std::uint16_t origin, std::optional<std::uint16_t> start = std::nullopt) {
  AnalysedInput input;
  input.start = start;
  return AnalysedLines(bytes, origin, input);
}

const std::string kOutside = ";Ziele au\337erhalb der Datei:";

struct Case {
  const char* what;
  std::uint16_t origin;
  std::optional<std::uint16_t> start;
  Bytes bytes;
  Lines lines;
};

void ExpectListings(const Case (&cases)[2]) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AnalysedBody(c.bytes, c.origin, c.start), c.lines);
  }
}

// Behind a RET and a padding byte, three jumps that nothing reaches are a
// block, labelled at its first; two are data.
TEST(EvidenceBounds, ThreeJumpsInARowAreABlockTwoAreNot) {
  const Case cases[] = {
      {"three",
       0x2000,
       std::nullopt,
       {0xC9, 0xFF, 0xC3, 0x87, 0x02, 0xC3, 0xEE, 0x07, 0xC3, 0xFA, 0x07},
       {"L2000:", Row("2000h  C9", "RET"), Row("2001h", "DEFB FFh"),
        "L2002:", Row("2002h  C3 87 02", "JP  0287h", ";UP Tonausgabe"), Row("2005h  C3 EE 07", "JP  07EEh", ";OUTHEX"),
        Row("2008h  C3 FA 07", "JP  07FAh", ";TASTE"), Separator(), ";Querverweise:", kOutside, ";0287h  2002h",
        ";07EEh  2005h", ";07FAh  2008h"}},
      {"two",
       0x2000,
       std::nullopt,
       {0xC9, 0xFF, 0xC3, 0x87, 0x02, 0xC3, 0xEE, 0x07},
       {"L2000:", Row("2000h  C9", "RET"), Row("2001h", "DEFB FFh,C3h,87h,02h,C3h,EEh,07h"), Separator(),
        ";Querverweise:"}},
  };
  ExpectListings(cases);
}

// At the file's start, where no path begins (the name's start is 2006h),
// two jumps are a block already; one is data.
TEST(EvidenceBounds, TwoJumpsAtTheStartAreABlockOneIsNot) {
  const Case cases[] = {
      {"two",
       0x2000,
       0x2006,
       {0xC3, 0x87, 0x02, 0xC3, 0xEE, 0x07, 0xC9},
       {"L2000:", Row("2000h  C3 87 02", "JP  0287h", ";UP Tonausgabe"), Row("2003h  C3 EE 07", "JP  07EEh", ";OUTHEX"),
        "L2006:", Row("2006h  C9", "RET"), Separator(), ";Querverweise:", kOutside, ";0287h  2000h", ";07EEh  2003h"}},
      {"one",
       0x2000,
       0x2006,
       {0xC3, 0x87, 0x02, 0xFF, 0xFF, 0xFF, 0xC9},
       {Row("2000h", "DEFB C3h,87h,02h,FFh,FFh,FFh"), "L2006:", Row("2006h  C9", "RET"), Separator(),
        ";Querverweise:"}},
  };
  ExpectListings(cases);
}

// The ROM's entry list holds a jump every three bytes from 07E8h to 07FDh:
// one there is code alone; one at 0800h, where the list has ended, is data.
TEST(EvidenceBounds, TheRomsEntryListFrom07E8hTo07FDh) {
  Bytes rom(0x23, 0xFF);  // 07E0h to 0802h
  rom[0] = 0xC9;
  for (const std::size_t at : {0x08, 0x20}) {
    rom[at] = 0xC3;  // JP F000h
    rom[at + 1] = 0x00;
    rom[at + 2] = 0xF0;
  }
  EXPECT_EQ(AnalysedBody(rom, 0x07E0), (Lines{
                                           "L07E0:",
                                           Row("07E0h  C9", "RET"),
                                           Row("07E1h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh"),
                                           "L07E8:",
                                           Row("07E8h  C3 00 F0", "JP  F000h"),
                                           Row("07EBh", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh,FFh"),
                                           Row("07F3h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh,FFh"),
                                           Row("07FBh", "DEFB FFh,FFh,FFh,FFh,FFh,C3h,00h,F0h"),
                                           Separator(),
                                           ";Querverweise:",
                                           kOutside,
                                           ";F000h  07E8h",
                                       }));
}

// Four words that point at code and that nothing uses get a note; three do not.
TEST(EvidenceBounds, FourUnusedWordsIntoTheProgramAreATableThreeAreNot) {
  const Lines code = {"L2000:",
                      Row("2000h  00", "NOP"),
                      Row("2001h  00", "NOP"),
                      Row("2002h  00", "NOP"),
                      Row("2003h  00", "NOP"),
                      Row("2004h  C9", "RET")};
  Lines four = code;
  four.insert(four.end(), {";Tabelle? 4 Worte ins Programm, nicht benutzt gefunden",
                           Row("2005h", "DEFB 00h,20h,01h,20h,02h,20h,03h,20h"), Separator(), ";Querverweise:"});
  Lines three = code;
  three.insert(three.end(), {Row("2005h", "DEFB 00h,20h,01h,20h,02h,20h"), Separator(), ";Querverweise:"});
  const Case cases[] = {
      {"four", 0x2000, std::nullopt, {0, 0, 0, 0, 0xC9, 0x00, 0x20, 0x01, 0x20, 0x02, 0x20, 0x03, 0x20}, four},
      {"three", 0x2000, std::nullopt, {0, 0, 0, 0, 0xC9, 0x00, 0x20, 0x01, 0x20, 0x02, 0x20}, three},
  };
  ExpectListings(cases);
}

// An address loaded and stored into a vector is code: the RAM's jump table
// of the restarts ends with the word at 1818h, page zero's vectors with
// RST 38h's at 0039h. Stored at 181Ah or 0040h it is no vector.
TEST(EvidenceBounds, AnAddressStoredIntoTheLastVectors) {
  struct Store {
    std::uint16_t cell;
    bool vector;
  };
  for (const Store store : {Store{0x1818, true}, Store{0x181A, false}, Store{0x0039, true}, Store{0x0040, false}}) {
    const std::string cell = [&store] {
      char text[8];
      std::snprintf(text, sizeof text, "%04Xh", store.cell);
      return std::string(text);
    }();
    SCOPED_TRACE(cell);
    const auto low = static_cast<std::uint8_t>(store.cell);
    const auto high = static_cast<std::uint8_t>(store.cell >> 8);
    const Bytes bytes = {0x21, 0x08, 0x20,   // LD HL,2008h
                         0x22, low,  high,   // LD (cell),HL
                         0xC9, 0xFF,         // RET, padding
                         0x3E, 0x01, 0xC9};  // LD A,01h; RET
    Lines lines = {"L2000:",
                   Row("2000h  21 08 20", "LD HL,2008h", ";L2008"),
                   Row("2003h  22 " + cell.substr(2, 2) + " " + cell.substr(0, 2), "LD (" + cell + "),HL"),
                   Row("2006h  C9", "RET"),
                   Row("2007h", "DEFB FFh"),
                   "L2008:"};
    if (store.vector) {
      lines.insert(lines.end(), {Row("2008h  3E 01", "LD A,01h"), Row("200Ah  C9", "RET")});
    } else {
      lines.push_back(Row("2008h", "DEFB 3Eh,01h,C9h"));
    }
    lines.insert(lines.end(), {Separator(), ";Querverweise:", ";L2008  2000h", kOutside, ";" + cell + "  2003h"});
    EXPECT_EQ(AnalysedBody(bytes, 0x2000), lines);
  }
}

// The DEFB lines of `count` bytes FFh from `address`, eight to a line.
Lines FfLines(unsigned address, unsigned count) {
  Lines lines;
  for (unsigned done = 0; done < count; done += 8) {
    char at[8];
    std::snprintf(at, sizeof at, "%04Xh", address + done);
    std::string text = "DEFB FFh";
    for (unsigned i = done + 1; i < count && i < done + 8; ++i) text += ",FFh";
    lines.push_back(Row(at, text));
  }
  return lines;
}

Lines Joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Puts the code into the bytes at offset at.
void Put(Bytes& bytes, std::size_t at, const Bytes& code) {
  std::copy(code.begin(), code.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Interrupt mode 2 on page 20h: the vectors at the page's even addresses
// whose routines end in EI and RET or in RETI are words, the last at 20FEh;
// one whose routine ends in DI and RET is data.
TEST(EvidenceBounds, TheVectorsOfAnInterruptPage) {
  Bytes bytes(0x100, 0xFF);
  Put(bytes, 0x00, {0x3E, 0x20, 0xED, 0x47, 0xED, 0x5E, 0xFB, 0xC9});  // LD A,20h; LD I,A; IM 2; EI; RET
  Put(bytes, 0x10, {0xFB, 0xC9});                                      // EI; RET
  Put(bytes, 0x14, {0xED, 0x4D});                                      // RETI
  Put(bytes, 0x18, {0xF3, 0xC9});                                      // DI; RET
  Put(bytes, 0x80, {0x10, 0x20});                                      // 2010h
  Put(bytes, 0x82, {0x18, 0x20});                                      // 2018h
  Put(bytes, 0xFE, {0x14, 0x20});                                      // 2014h
  const Lines expected = Joined({
      {"L2000:", Row("2000h  3E 20", "LD A,20h"), Row("2002h  ED 47", "LD I,A"), Row("2004h  ED 5E", "IM 2"),
       Row("2006h  FB", "EI"), Row("2007h  C9", "RET")},
      FfLines(0x2008, 8),
      {"L2010:", Row("2010h  FB", "EI"), Row("2011h  C9", "RET"), Row("2012h", "DEFB FFh,FFh"),
       "L2014:", Row("2014h  ED 4D", "RETI"), Row("2016h", "DEFB FFh,FFh,F3h,C9h,FFh,FFh,FFh,FFh")},
      FfLines(0x201E, 0x62),
      {Row("2080h", "DEFW L2010"), Row("2082h", "DEFB 18h,20h,FFh,FFh,FFh,FFh,FFh,FFh")},
      FfLines(0x208A, 0x74),
      {Row("20FEh", "DEFW L2014"), Separator(), ";Querverweise:", ";L2010  2080h", ";L2014  20FEh"},
  });
  EXPECT_EQ(AnalysedBody(bytes, 0x2000), expected);
}

// The code behind a start frame begins behind its title: eight characters
// with four letters, a title ended by CR and its zero, one of 63 characters
// whose zero is the 64th; eight characters with three letters are code.
TEST(EvidenceBounds, TheTitleBehindAFrame) {
  const Bytes frame = {0xC9, 0x00, 0x09, 'A', 0x0D};  // RET, the frame at 2001h
  const auto with = [&frame](const std::string& title, const Bytes& rest) {
    Bytes bytes = frame;
    bytes.insert(bytes.end(), title.begin(), title.end());
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
  };
  const Lines head = {"L2000:", Row("2000h  C9", "RET"),
                      Row("2001h  00 09 41 0D", "DEFB 00,09,'A',0Dh", ";Startrahmen, Kennbuchstabe 'A'")};
  const Lines table = {Separator(), ";Querverweise:"};
  const struct {
    const char* what;
    Bytes bytes;
    Lines lines;
  } cases[] = {
      {"eight characters, four letters", with("AB12CD34", {0x00, 0xC9}),
       Joined({head,
               {Row("2005h", "DEFM 'AB12CD34'"), Row("200Dh", "DEFB 00h"), "L200E:", Row("200Eh  C9", "RET")},
               table})},
      {"eight characters, three letters", with("AB123C45", {0x00, 0xC9}),
       Joined({head,
               {"L2005:", Row("2005h  41", "LD B,C"), Row("2006h  42", "LD B,D"), Row("2007h  31 32 33", "LD SP,3332h"),
                Row("200Ah  43", "LD B,E"), Row("200Bh  34", "INC (HL)"), Row("200Ch  35", "DEC (HL)"),
                Row("200Dh  00", "NOP"), Row("200Eh  C9", "RET")},
               table})},
      {"ended by CR and a zero", with("HALLO", {0x0D, 0x00, 0x3E, 0x01, 0xC9}),
       Joined({head,
               {Row("2005h", "DEFM 'HALLO'"), Row("200Ah", "DEFB 0Dh,00h"), "L200C:", Row("200Ch  3E 01", "LD A,01h"),
                Row("200Eh  C9", "RET")},
               table})},
      {"63 characters", with(std::string(63, 'T'), {0x00, 0x3E, 0x01, 0xC9}),
       Joined(
           {head,
            {Row("2005h", "DEFM '" + std::string(32, 'T') + "'"), Row("2025h", "DEFM '" + std::string(31, 'T') + "'"),
             Row("2044h", "DEFB 00h"), "L2045:", Row("2045h  3E 01", "LD A,01h"), Row("2047h  C9", "RET")},
            table})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AnalysedBody(c.bytes, 0x2000), c.lines);
  }
}

// The unclear bytes behind a call whose routine takes its return address
// and goes on in a way the analysis does not follow.
const std::string kUnclear = ";Aufruf von L2010 nimmt seine R\374ckkehradresse: was hier folgt, ist unklar";

// CALL 2010h, `stepped` bytes 01h, 02h, ..., RET, padding to 2010h; at 2010h
// a routine of `nops` NOPs, EX (SP),HL, `incs` INC HL, EX (SP),HL, RET.
Bytes SteppingCall(std::size_t stepped, int nops, int incs) {
  Bytes bytes(0x10, 0xFF);
  bytes[0] = 0xCD;
  bytes[1] = 0x10;
  bytes[2] = 0x20;
  for (std::size_t i = 0; i < stepped; ++i) bytes[3 + i] = static_cast<std::uint8_t>(i + 1);
  bytes[3 + stepped] = 0xC9;
  bytes.insert(bytes.end(), static_cast<std::size_t>(nops), 0x00);
  bytes.push_back(0xE3);
  bytes.insert(bytes.end(), static_cast<std::size_t>(incs), 0x23);
  bytes.insert(bytes.end(), {0xE3, 0xC9});
  return bytes;
}

// The routine's lines from 2010h: its label, the NOPs, the INC HLs between the exchanges, the RET.
Lines SteppingRoutine(int nops, int incs) {
  Lines lines = {"L2010:                                  ; Unterprogramm, aufgerufen von 2000h"};
  unsigned at = 0x2010;
  const auto row = [&lines, &at](const std::string& code, const std::string& mnemonic) {
    char address[8];
    std::snprintf(address, sizeof address, "%04Xh", at++);
    lines.push_back(Row(std::string(address) + "  " + code, mnemonic));
  };
  for (int i = 0; i < nops; ++i) row("00", "NOP");
  row("E3", "EX (SP),HL");
  for (int i = 0; i < incs; ++i) row("23", "INC HL");
  row("E3", "EX (SP),HL");
  row("C9", "RET");
  return lines;
}

// A routine that steps over the bytes behind its call: eight at most, which
// its caller goes on behind; nine leave the caller's path unclear.
TEST(EvidenceBounds, ARoutineStepsOverEightBytesAtMost) {
  const Lines table = {Separator(), ";Querverweise:", ";L2010  2000h"};
  EXPECT_EQ(AnalysedBody(SteppingCall(8, 0, 8), 0x2000),
            Joined({{"L2000:", Row("2000h  CD 10 20", "CALL 2010h", ";L2010"),
                     Row("2003h", "DEFB 01h,02h,03h,04h,05h,06h,07h,08h"), Row("200Bh  C9", "RET"),
                     Row("200Ch", "DEFB FFh,FFh,FFh,FFh")},
                    SteppingRoutine(0, 8),
                    table}));
  EXPECT_EQ(AnalysedBody(SteppingCall(9, 0, 9), 0x2000),
            Joined({{"L2000:", Row("2000h  CD 10 20", "CALL 2010h", ";L2010"), kUnclear,
                     Row("2003h", "DEFB 01h,02h,03h,04h,05h,06h,07h,08h"), Row("200Bh", "DEFB 09h,C9h,FFh,FFh,FFh")},
                    SteppingRoutine(0, 9),
                    table}));
}

// It takes its return address among its first four instructions; taken by
// the fifth, the call is an ordinary one and its caller goes on behind it.
TEST(EvidenceBounds, TheReturnAddressIsTakenByTheFourthInstruction) {
  const Lines table = {Separator(), ";Querverweise:", ";L2010  2000h"};
  EXPECT_EQ(AnalysedBody(SteppingCall(1, 3, 1), 0x2000),
            Joined({{"L2000:", Row("2000h  CD 10 20", "CALL 2010h", ";L2010"), Row("2003h", "DEFB 01h"),
                     Row("2004h  C9", "RET")},
                    FfLines(0x2005, 11),
                    SteppingRoutine(3, 1),
                    table}));
  Lines ordinary = {"L2000:", Row("2000h  CD 10 20", "CALL 2010h", ";L2010"), Row("2003h  01 C9 FF", "LD BC,FFC9h")};
  for (unsigned at = 0x2006; at < 0x2010; ++at) {
    char address[8];
    std::snprintf(address, sizeof address, "%04Xh", at);
    ordinary.push_back(Row(std::string(address) + "  FF", "RST 38h"));
  }
  EXPECT_EQ(AnalysedBody(SteppingCall(1, 4, 1), 0x2000), Joined({ordinary, SteppingRoutine(4, 1), table}));
}

// A routine that walks a text behind its call through the text's zero
// (POP HL; LD A,(HL); INC HL; OR A; JR NZ; JP (HL)) takes a text of any
// length up to its bound, 2048 characters and the zero; a text of 2049
// leaves the caller's path unclear, so that a runaway walk over a whole
// file does not make all of it data.
TEST(EvidenceBounds, AnInlineTextOf2048CharactersAndItsZero) {
  const auto program = [](std::size_t characters) {
    Bytes bytes = {0xC3, 0x10, 0x20, 0xE1, 0x7E, 0x23, 0xB7, 0x20, 0xFB, 0xE9,
                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xCD, 0x03, 0x20};
    bytes.insert(bytes.end(), characters, 'x');
    bytes.insert(bytes.end(), {0x00, 0xC9});
    return bytes;
  };
  const Lines head = {
      "L2000:",
      Row("2000h  C3 10 20", "JP  2010h", ";L2010"),
      "L2003:                                  ; Unterprogramm, aufgerufen von 2010h",
      Row("2003h  E1", "POP HL"),
      "L2004:",
      Row("2004h  7E", "LD A,(HL)"),
      Row("2005h  23", "INC HL"),
      Row("2006h  B7", "OR A"),
      Row("2007h  20 FB", "JR NZ -3", ";L2004"),
      Row("2009h  E9", "JP (HL)"),
      Row("200Ah", "DEFB FFh,FFh,FFh,FFh,FFh,FFh"),
      "L2010:",
      Row("2010h  CD 03 20", "CALL 2003h", ";L2003"),
  };
  // 64 lines of 32 characters from 2013h to 2813h.
  Lines text;
  for (unsigned at = 0x2013; at < 0x2813; at += 32) {
    char address[8];
    std::snprintf(address, sizeof address, "%04Xh", at);
    text.push_back(Row(address, "DEFM '" + std::string(32, 'x') + "'"));
  }
  const Lines table = {Separator(), ";Querverweise:", ";L2003  2010h", ";L2004  2007h", ";L2010  2000h"};
  EXPECT_EQ(AnalysedBody(program(2048), 0x2000),
            Joined({head, text, {Row("2813h", "DEFB 00h"), Row("2814h  C9", "RET")}, table}));
  Lines unclearHead = head;
  unclearHead.push_back(";Aufruf von L2003 nimmt seine R\374ckkehradresse: was hier folgt, ist unklar");
  // How the long text's DEFM lines are cut is not this rule's: its head and its end are.
  const Lines past = AnalysedBody(program(2049), 0x2000);
  const Lines end = Joined({{Row("2814h", "DEFB 00h,C9h")}, table});
  ASSERT_GT(past.size(), unclearHead.size() + end.size());
  EXPECT_EQ(Lines(past.begin(), past.begin() + static_cast<std::ptrdiff_t>(unclearHead.size())), unclearHead);
  EXPECT_EQ(Lines(past.end() - static_cast<std::ptrdiff_t>(end.size()), past.end()), end);
}

// A word at a fixed place that traced code reads and jumps through (LD
// HL,2020h; LD E,(HL); INC HL; LD D,(HL); EX DE,HL; JP (HL)) is a code
// address: two words are a table, one word is a table of one, their routines
// code. A word that the code only reads through (LD A,(HL) in place of the
// jump) points at data and makes no table.
TEST(EvidenceBounds, AWordJumpedThroughIsACodeAddressAndAWordReadThroughIsNone) {
  const auto program = [](int words, bool jumped) {
    Bytes bytes(0x40, 0xFF);
    Put(bytes, 0x00, {0x21, 0x20, 0x20, 0x5E, 0x23, 0x56, 0xEB});
    Put(bytes, 0x07, jumped ? Bytes{0xE9} : Bytes{0x7E, 0xC9});  // JP (HL), or LD A,(HL); RET
    Put(bytes, 0x20, {0x30, 0x20});
    if (words == 2) Put(bytes, 0x22, {0x34, 0x20});
    Put(bytes, 0x30, {0x3E, 0x01, 0xC9});  // LD A,01h; RET
    Put(bytes, 0x34, {0x3E, 0x02, 0xC9});  // LD A,02h; RET
    return bytes;
  };
  const Lines load = {"L2000:",
                      Row("2000h  21 20 20", "LD HL,2020h", ";L2020"),
                      Row("2003h  5E", "LD E,(HL)"),
                      Row("2004h  23", "INC HL"),
                      Row("2005h  56", "LD D,(HL)"),
                      Row("2006h  EB", "EX DE,HL")};
  const Lines head = Joined({load, {Row("2007h  E9", "JP (HL)")}, FfLines(0x2008, 0x18), {"L2020:"}});
  EXPECT_EQ(
      AnalysedBody(program(2, true), 0x2000),
      Joined({head,
              {Row("2020h", "DEFW L2030,L2034"), Row("2024h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh,FFh"),
               Row("202Ch", "DEFB FFh,FFh,FFh,FFh"), "L2030:", Row("2030h  3E 01", "LD A,01h"), Row("2032h  C9", "RET"),
               Row("2033h", "DEFB FFh"), "L2034:", Row("2034h  3E 02", "LD A,02h"), Row("2036h  C9", "RET")},
              FfLines(0x2037, 9),
              {Separator(), ";Querverweise:", ";L2020  2000h", ";L2030  2020h", ";L2034  2022h"}}));
  EXPECT_EQ(AnalysedBody(program(1, true), 0x2000),
            Joined({head,
                    {Row("2020h", "DEFW L2030")},
                    FfLines(0x2022, 14),
                    {"L2030:", Row("2030h  3E 01", "LD A,01h"), Row("2032h  C9", "RET"),
                     Row("2033h", "DEFB FFh,3Eh,02h,C9h,FFh,FFh,FFh,FFh"), Row("203Bh", "DEFB FFh,FFh,FFh,FFh,FFh"),
                     Separator(), ";Querverweise:", ";L2020  2000h", ";L2030  2020h"}}));
  EXPECT_EQ(
      AnalysedBody(program(1, false), 0x2000),
      Joined(
          {load,
           {Row("2007h  7E", "LD A,(HL)"), Row("2008h  C9", "RET")},
           FfLines(0x2009, 0x17),
           {"L2020:", Row("2020h", "DEFB 30h,20h,FFh,FFh,FFh,FFh,FFh,FFh"),
            Row("2028h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh,FFh"), Row("2030h", "DEFB 3Eh,01h,C9h,FFh,3Eh,02h,C9h,FFh"),
            Row("2038h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh,FFh"), Separator(), ";Querverweise:", ";L2020  2000h"}}));
}

// A ROM at 0000h whose table of offsets (the index compared, LD E,(HL),
// added to a base) holds bytes that read as words would name places of the
// ROM (000Ah, its padding; 0000h, its code): they are bytes, no words, and
// name nothing but their routines (the routine that no offset names is
// still found behind the padding, as any routine no path reaches).
TEST(EvidenceBounds, ATableOfOffsetsAtTheStartOfARomHoldsBytes) {
  const auto program = [](std::uint8_t second) {
    Bytes bytes(0x61, 0xFF);
    Put(bytes, 0x00, {0xC3, 0x40, 0x00});  // JP 0040h
    // CP 04h; RET NC; LD HL,0050h; LD E,A; LD D,00h; ADD HL,DE; LD E,(HL); LD HL,0054h; ADD HL,DE; JP (HL)
    Put(bytes, 0x40, {0xFE, 0x04, 0xD0, 0x21, 0x50, 0x00, 0x5F, 0x16, 0x00, 0x19, 0x5E, 0x21, 0x54, 0x00, 0x19, 0xE9});
    Put(bytes, 0x50, {second, 0x00, second, 0x00});
    Put(bytes, 0x54, {0xAF, 0xC9});        // XOR A; RET
    Put(bytes, 0x5E, {0x3E, 0x01, 0xC9});  // LD A,01h; RET
    return bytes;
  };
  const Lines head = Joined(
      {{"L0000:", Row("0000h  C3 40 00", "JP  0040h", ";L0040")},
       FfLines(0x0003, 0x3D),
       {"L0040:", Row("0040h  FE 04", "CP 04h"), Row("0042h  D0", "RET NC"),
        Row("0043h  21 50 00", "LD HL,0050h", ";L0050"), Row("0046h  5F", "LD E,A"), Row("0047h  16 00", "LD D,00h"),
        Row("0049h  19", "ADD HL,DE"), Row("004Ah  5E", "LD E,(HL)"), Row("004Bh  21 54 00", "LD HL,0054h", ";L0054"),
        Row("004Eh  19", "ADD HL,DE"), Row("004Fh  E9", "JP (HL)"), "L0050:"}});
  const Lines routine = {"L0054:", Row("0054h  AF", "XOR A"), Row("0055h  C9", "RET"),
                         Row("0056h", "DEFB FFh,FFh,FFh,FFh,FFh,FFh,FFh,FFh")};
  const Lines other = {"L005E:", Row("005Eh  3E 01", "LD A,01h"), Row("0060h  C9", "RET")};
  EXPECT_EQ(AnalysedBody(program(0x0A), 0x0000),
            Joined({head,
                    {Row("0050h", "DEFB 0Ah,00h,0Ah,00h")},
                    routine,
                    other,
                    {Separator(), ";Querverweise:", ";L0040  0000h", ";L0050  0043h", ";L0054  004Bh, 0051h, 0053h",
                     ";L005E  0050h, 0052h"}}));
  EXPECT_EQ(AnalysedBody(program(0x00), 0x0000),
            Joined({head,
                    {Row("0050h", "DEFB 00h,00h,00h,00h")},
                    routine,
                    other,
                    {Separator(), ";Querverweise:", ";L0040  0000h", ";L0050  0043h",
                     ";L0054  004Bh, 0050h, 0051h, 0052h, 0053h"}}));
}

}  // namespace
}  // namespace quarnel::testing
