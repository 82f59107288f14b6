// The steering file: each directive's effect on the analysed listing and on
// the source, which pasmo still assembles to the file's bytes; every bad line
// left out with its reason; the fixed order it is written in.
#include <gtest/gtest.h>

#include <algorithm>

#include "loaded_program.h"
#include "moving_program.h"
#include "shell/steering_file.h"
#include "support/pasmo.h"
#include "views/program_analysis.h"
#include "z80/analysed_listing.h"

namespace quarnel {
namespace {

using Lines = std::vector<std::string>;

// At 2000h: a load of the table's address, a jump over the table and the text,
// the table of one word, "AB", a RET, and a routine no path reaches.
const std::vector<std::uint8_t> kProgram = {
    0x21, 0x06, 0x20,  // 2000h LD HL,2006h
    0xC3, 0x0A, 0x20,  // 2003h JP 200Ah
    0x0B, 0x20,        // 2006h a word: 200Bh
    0x41, 0x42,        // 2008h "AB"
    0xC9,              // 200Ah RET
    0x3E, 0x01,        // 200Bh LD A,01h
    0xC9,              // 200Dh RET
};

// One semicolon and 75 dashes make 76 characters. The tests compare whole lines, so the length
// must match the separator in the listing exactly.
const std::string kSeparator = ";" + std::string(75, '-');

// Copies each line into a string of its own. The result can be compared with == against a
// written-out list, and it outlives the listing, which AnalysedListing needs because its ViewState
// ends with the call.
Lines LinesOf(const Listing& listing) {
  Lines lines;
  for (std::size_t i = 0; i < listing.LineCount(); ++i) lines.emplace_back(listing.LineAt(i));
  return lines;
}

// Loads the program with the steering already in the state, so the directives are in place before
// the analysis starts. Without a second argument the small program at 2000h is used; the tests of
// moved blocks pass kMovingProgram.
Lines AnalysedListing(const UserSteering& steering, const std::vector<std::uint8_t>& program = kProgram) {
  ViewState state = LoadedProgram(program, steering);
  // The analysis is an argument, so it is complete before ReassembleAnalysed starts. The lines are
  // read from state.Lines only after that call.
  ReassembleAnalysed(state, AnalyseLoadedProgram(state));
  return LinesOf(state.Lines);
}

// Builds the source from a freshly loaded state, without going through ReassembleAnalysed first.
// It returns the Listing itself, not its lines, because AssembleWithPasmo takes a Listing; callers
// that compare text pass it on to LinesOf.
Listing Source(const UserSteering& steering, const std::vector<std::uint8_t>& program = kProgram) {
  const ViewState state = LoadedProgram(program, steering);
  Listing source;
  BuildAssemblerSource(state, source);
  return source;
}

// A line counts only if it is equal from end to end, column padding included. The Comment case
// builds on this: once a comment is appended, the shorter line no longer matches and can stand
// among the absent ones.
bool Holds(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Joins the lines for failure messages, so that a missing line is reported together with the whole
// text it was looked for in.
std::string Shown(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The start gets its label; the routine behind the RET ends in a return of
// its own, so the analysis takes it for code that only a computed jump reaches.
TEST(SteeringListing, WithoutSteeringTheTracerDecidesAlone) {
  // The trace starts at 2000h and follows the JP to 200Ah, so the four bytes at 2006h are reached
  // by no path and share one DEFB line. The word 200Bh among them is not read as an address, which
  // is why L200B has a label but no line under the cross references. L2000 has none either, since
  // no instruction refers to it.
  EXPECT_EQ(AnalysedListing({}), (Lines{
                                     ";ORG 2000h",
                                     kSeparator,
                                     "L2000:",
                                     "2000h  21 06 20     LD HL,2006h         ;L2006",
                                     "2003h  C3 0A 20     JP  200Ah           ;L200A",
                                     kSeparator,
                                     "L2006:",
                                     "2006h               DEFB 0Bh,20h,41h,42h",
                                     "L200A:",
                                     "200Ah  C9           RET",
                                     kSeparator,
                                     "L200B:",
                                     "200Bh  3E 01        LD A,01h",
                                     "200Dh  C9           RET",
                                     kSeparator,
                                     ";Querverweise:",
                                     ";L2006  2000h",
                                     ";L200A  2003h",
                                 }));
}

// One steering text and the lines it must bring about or remove. The lists are samples, not the
// complete output: lines that are in none of them go unchecked, apart from the final comparison of
// the assembled bytes.
struct DirectiveCase {
  const char* name;
  const char* steering;
  Lines listed;   // lines the analysed listing holds
  Lines absent;   // lines it no longer holds
  Lines written;  // lines the source holds
  // A pointer, so that a case names its program without copying it. The vector must still exist
  // when the test body runs, as a constant at namespace scope does. Cases that leave the field out
  // get kProgram.
  const std::vector<std::uint8_t>* program = &kProgram;
};

// Has no state of its own. It is instantiated twice, as EachDirective on kProgram and as
// WithAMovedBlock on kMovingProgram, so a change to the test body affects both sets of cases.
class SteeringDirective : public ::testing::TestWithParam<DirectiveCase> {};

// Parses the steering once and uses it for two separate loads, one for the listing and one for the
// source. A directive that takes effect in only one of them therefore fails the case.
TEST_P(SteeringDirective, SteersListingAndSourceWhichStillAssembles) {
  const DirectiveCase& c = GetParam();
  const SteeringReading reading = ParseSteering(c.steering);
  // The test stops here if a line was refused, because the checks below would then run with part
  // of the steering missing. The streamed expression is evaluated only when the assertion fails,
  // so front() is never called on an empty list.
  ASSERT_TRUE(reading.problems.empty()) << reading.problems.front().reason;
  const Lines listing = AnalysedListing(reading.steering, *c.program);
  for (const std::string& line : c.listed) EXPECT_TRUE(Holds(listing, line)) << line << "\nin\n" << Shown(listing);
  for (const std::string& line : c.absent) EXPECT_FALSE(Holds(listing, line)) << line << "\nin\n" << Shown(listing);
  const Listing source = Source(reading.steering, *c.program);
  const Lines sourceLines = LinesOf(source);
  for (const std::string& line : c.written) {
    EXPECT_TRUE(Holds(sourceLines, line)) << line << "\nin\n" << Shown(sourceLines);
  }
  const testing::Assembled assembled = testing::AssembleWithPasmo(source);
  // An assertion, not an expectation, since the next check dereferences the optional. On failure
  // it shows pasmo's messages along with the source that caused them.
  ASSERT_TRUE(assembled.bytes.has_value()) << assembled.messages << Shown(sourceLines);
  // Steering may change how the bytes are written but not the bytes themselves. This also covers
  // the lines of the source that the case doesn't list.
  EXPECT_EQ(*assembled.bytes, *c.program) << Shown(sourceLines);
}

// Data over 2003-2005 covers the JP, so its cross reference goes too. Words reads 0Bh,20h low byte
// first as 200Bh, which gets a label and a cross reference. The listing writes C3h where the
// source has 0C3h, because an assembler takes a number that starts with a letter for a name. The
// comment given as UTF-8 (\303\274) comes out as the single byte \374. The names become part of
// the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EachDirective, SteeringDirective,
    ::testing::Values(DirectiveCase{"Code",
                                    "code 200B-200D",
                                    {"200Bh  3E 01        LD A,01h", "200Dh  C9           RET"},
                                    {"200Bh               DEFB 3Eh,01h,C9h"},
                                    {"        LD A,01h"}},
                      DirectiveCase{"Data",
                                    "data 2003-2005",
                                    {"2003h               DEFB C3h,0Ah,20h"},
                                    {"2003h  C3 0A 20     JP  200Ah           ;L200A", ";L200A  2003h"},
                                    {"        DEFB 0C3h,0Ah,20h"}},
                      DirectiveCase{"Text",
                                    "text 2008-2009",
                                    {"2006h               DEFB 0Bh,20h", "2008h               DEFM 'AB'"},
                                    {"2006h               DEFB 0Bh,20h,41h,42h"},
                                    {"        DEFM \"AB\""}},
                      DirectiveCase{
                          "Words",
                          "words 2006-2007",
                          {"2006h               DEFW 200Bh          ;L200B", "L200B:", "200Bh  3E 01        LD A,01h",
                           ";L200B  2006h", "2008h               DEFB 41h,42h"},
                          {"2006h               DEFB 0Bh,20h,41h,42h"},
                          {"        DEFW L200B", "L200B:"}},
                      DirectiveCase{"Entry",
                                    "entry 200B",
                                    {"200Bh  3E 01        LD A,01h"},
                                    {"200Bh               DEFB 3Eh,01h,C9h"},
                                    {"        LD A,01h"}},
                      DirectiveCase{"LabelOfATarget",
                                    "label 200A ENDE",
                                    {"2003h  C3 0A 20     JP  200Ah           ;ENDE", "ENDE:", ";ENDE  2003h"},
                                    {"L200A:", ";L200A  2003h"},
                                    {"        JP ENDE", "ENDE:"}},
                      DirectiveCase{"LabelOfAnAddressNothingNames",
                                    "label 2008 TEXT1",
                                    {"TEXT1:", "2008h               DEFB 41h,42h"},
                                    {},
                                    {"TEXT1:"}},
                      DirectiveCase{"Comment",
                                    "comment 2003 weiter beim Ende",
                                    {"2003h  C3 0A 20     JP  200Ah           ;L200A ;weiter beim Ende"},
                                    {"2003h  C3 0A 20     JP  200Ah           ;L200A"},
                                    {"        ; weiter beim Ende"}},
                      DirectiveCase{"CommentOnALineWithoutOne",
                                    "comment 200A zur\303\274ck",
                                    {"200Ah  C9           RET                 ;zur\374ck"},
                                    {},
                                    {"        ; zur\374ck"}}),
    [](const ::testing::TestParamInfo<DirectiveCase>& param) { return std::string(param.param.name); });

// The reason is compared as a whole with the one the parser gives, so wording and bytes must
// agree; umlauts are single bytes such as \374.
struct BadLineCase {
  const char* name;
  const char* line;
  const char* reason;
};

class SteeringBadLine : public ::testing::TestWithParam<BadLineCase> {};

// The bad line stands seventh, between good ones; it is left out with its
// reason, and the good ones count.
TEST_P(SteeringBadLine, IsLeftOutWithItsNumberAndReason) {
  const BadLineCase& c = GetParam();
  const std::string text =
      std::string("; Spiel\n\nlabel 200A ENDE\n\n; Tabelle\nwords 2006-2007\n") + c.line + "\ncomment 2003 weiter\n";
  const SteeringReading reading = ParseSteering(text);
  // Compares the whole list, so a bad line must give exactly one problem, and the good lines
  // around it none.
  EXPECT_EQ(reading.problems, (std::vector<SteeringProblem>{{7, c.reason}}));
  // The same three directives without the bad line, the blanks and the comments. Equality with
  // this reading shows that the bad line left nothing behind, not even a part that could be read
  // by itself.
  const SteeringReading good = ParseSteering("label 200A ENDE\nwords 2006-2007\ncomment 2003 weiter\n");
  EXPECT_EQ(reading.steering, good.steering);
  EXPECT_EQ(AnalysedListing(reading.steering), AnalysedListing(good.steering));
  EXPECT_EQ(LinesOf(Source(reading.steering)), LinesOf(Source(good.steering)));
}

INSTANTIATE_TEST_SUITE_P(
    EachReason, SteeringBadLine,
    ::testing::Values(
        BadLineCase{"AddressTooLong", "entry FFFFF", "Adresse FFFFF ist keine Hex-Adresse"},
        BadLineCase{"AddressNotHex", "entry 20G0", "Adresse 20G0 ist keine Hex-Adresse"},
        BadLineCase{"RangeWithoutDash", "code 2000", "Bereich 2000 ist kein Bereich von-bis wie 2000-20FF"},
        BadLineCase{"RangeBackwards", "data 2005-2003", "Bereich 2005-2003 endet vor seinem Anfang"},
        BadLineCase{"RangeEndNotHex", "text 2008-x", "Adresse x ist keine Hex-Adresse"},
        BadLineCase{"UnknownDirective", "bytes 2000-2001", "unbekannte Anweisung bytes"},
        BadLineCase{"TooFewWords", "label 2008", "zu wenig Angaben f\374r label"},
        BadLineCase{"TooManyWords", "entry 2000 2003", "zu viele Angaben f\374r entry: 2003"},
        BadLineCase{"NameIsARegister", "label 2008 HL", "Marke HL ist kein g\374ltiger Name"},
        BadLineCase{"NameLikeTheAnalysis", "label 2008 L2009", "Marke L2009 ist kein g\374ltiger Name"},
        BadLineCase{"NameWithABlank", "label 2008 1TEXT", "Marke 1TEXT ist kein g\374ltiger Name"},
        BadLineCase{"NameTwice", "label 2008 ende", "Marke ende ist schon an 200Ah vergeben"},
        BadLineCase{"CommentWithoutText", "comment 2000", "zu wenig Angaben f\374r comment"},
        BadLineCase{"RunsAtWithoutRange", "runs-at 1800 2000", "Bereich 2000 ist kein Bereich von-bis wie 2000-20FF"},
        BadLineCase{"Z80dasmBlockType", "tab: start 0x2006 end 0x2008 type floats", "Blocktyp floats ist unbekannt"},
        BadLineCase{"Z80dasmInclude", "include \"more.sym\"", "include wird nicht gelesen"}),
    [](const ::testing::TestParamInfo<BadLineCase>& param) { return std::string(param.param.name); });

// The heading and the problem are separated by \r\n. The line number comes from the problem, the
// file name from the caller, and the reason is inserted unchanged.
TEST(SteeringFile, MessageNamesTheFileTheLineAndWhy) {
  EXPECT_EQ(SteeringProblemsText("SPIEL.BIN.steuer", {{7, "Adresse FFFFF ist keine Hex-Adresse"}}),
            "Steuerdatei SPIEL.BIN.steuer, diese Zeilen gelten nicht:\r\nZeile 7: Adresse FFFFF ist keine Hex-Adresse");
}

// The later "data 2000-2007" covers both the code and the words block, so neither is written back.
// A moved block is sorted by where its bytes are loaded, here 2008, not by the 1800 it runs at;
// otherwise it would stand between 0287 and 2000. At 2003 the order is entry, label, comment. A
// semicolon after the comment's text belongs to the text, and the two blanks before it are kept.
TEST(SteeringFile, IsWrittenByAddressThenKindWhateverTheOrderRead) {
  const SteeringReading reading = ParseSteering(
      "comment 2003 weiter  ; not a comment of the file\n"
      "label 2003 SPRUNG\n"
      "entry 2003\n"
      "words 2006-2007\n"
      "code 2003-2005\n"
      "runs-at 1800 2008-2009\n"
      "label 0287 Ton\n"
      "data 2000-2007\n");
  ASSERT_TRUE(reading.problems.empty());
  EXPECT_EQ(SteeringText(reading.steering),
            "label 0287 Ton\n"
            "data 2000-2007\n"
            "entry 2003\n"
            "label 2003 SPRUNG\n"
            "comment 2003 weiter  ; not a comment of the file\n"
            "runs-at 1800 2008-2009\n");
  // Reading the written text again must give an equal steering, so sorting and merging have lost
  // nothing that the steering holds.
  EXPECT_EQ(ParseSteering(SteeringText(reading.steering)).steering, reading.steering) << "read back unchanged";
}

// Blocks, names and comments are each changed through their own function, and each follows the
// rule that the latest call for an address wins.
TEST(SteeringFile, LaterBlocksReplaceWhatEarlierOnesSaid) {
  UserSteering steering;
  MarkBlock(steering, BlockKind::Data, 0x2000, 0x200F);
  // Both ends of a block are inclusive. Marking 2004-2007 inside 2000-200F cuts the data block in
  // two, leaving 2000-2003 before and 2008-200F after, with no gap and no overlap.
  MarkBlock(steering, BlockKind::Code, 0x2004, 0x2007);
  EXPECT_EQ(steering.blocks, (std::vector<UserBlock>{{BlockKind::Data, 0x2000, 0x2003},
                                                     {BlockKind::Code, 0x2004, 0x2007},
                                                     {BlockKind::Data, 0x2008, 0x200F}}));
  NameAddress(steering, 0x2004, "START");
  // An address has one name at most, so the second call replaces START instead of adding a label.
  NameAddress(steering, 0x2004, "BEGINN");
  CommentAddress(steering, 0x2004, "erst");
  // An empty text removes the comment, so the list ends up empty and does not keep an entry
  // without text.
  CommentAddress(steering, 0x2004, "");
  EXPECT_EQ(steering.labels, (std::vector<UserLabel>{{0x2004, "BEGINN"}}));
  EXPECT_TRUE(steering.comments.empty());
}

// A block file and a symbol file as z80dasm reads them (-b, -S), and what they say.
TEST(SteeringFile, ReadsZ80dasmBlockAndSymbolFiles) {
  // Numbers follow C notation: 8202 is decimal for 200Ah, and 020006 with its leading zero is
  // octal for 2006h. The address after "end" is the first one past the block, so "end 0x2006"
  // gives 2005, whereas the one after "last" still belongs to it. The types pointers and bytedata
  // become Words and Data.
  const SteeringReading reading = ParseSteering(
      "; Symbol file\n"
      "main:\tequ 0x2000\n"
      "ende: equ 8202\n"
      "; BLOCK 'tab'\n"
      "code1: start 0x2000 end 0x2006 type code\n"
      "tab: unlabeled first 020006 last 0x2007 type pointers\n"
      "txt: start 0x2008 end 0x200a type bytedata\n"
      "rest: start 0x200b end 0x200e type code\n");
  EXPECT_TRUE(reading.problems.empty()) << reading.problems.front().reason;
  EXPECT_EQ(reading.steering.blocks, (std::vector<UserBlock>{{BlockKind::Code, 0x2000, 0x2005},
                                                             {BlockKind::Words, 0x2006, 0x2007},
                                                             {BlockKind::Data, 0x2008, 0x2009},
                                                             {BlockKind::Code, 0x200B, 0x200D}}));
  // Each block also names its start, with _start added, unless it is marked unlabeled, as tab is.
  // The code1 line comes later than main and has the same address, so code1_start replaces main.
  // The labels are in order of address, not in the order read.
  EXPECT_EQ(reading.steering.labels,
            (std::vector<UserLabel>{
                {0x2000, "code1_start"}, {0x2008, "txt_start"}, {0x200A, "ende"}, {0x200B, "rest_start"}}));
}

// The program copies the block with LDIR and jumps where it copied it: the
// analysis runs it there by itself, as the user's runs-at would.
TEST(SteeringRunsAt, WithoutItTheAnalysisFindsTheBlockCopiedAndEntered) {
  // The block's bounds follow from the registers loaded before the LDIR: source 200Eh, target
  // 4000h and a length of 0012h, which is 18 bytes and so ends at 201Fh. The JP to 4000h then
  // enters the copy.
  const Lines listing = AnalysedListing({}, kMovingProgram);
  EXPECT_TRUE(Holds(listing, "200Bh  C3 00 40     JP  4000h           ;L4000")) << Shown(listing);
  EXPECT_TRUE(Holds(listing, ";Block 200Eh-201Fh l\344uft ab 4000h")) << Shown(listing);
  EXPECT_TRUE(Holds(listing, "4000h  06 08        LD B,08h")) << Shown(listing);
  EXPECT_TRUE(Holds(listing, "4006h  CD 0C 40     CALL 400Ch          ;L400C")) << Shown(listing);
}

// The block is traced and labelled where it runs, and listed in place between
// a line that names its load place and one that ends it; its lines show the
// addresses it runs at.
TEST(SteeringRunsAt, TracesAndListsTheBlockAtTheAddressesItRunsAt) {
  const SteeringReading reading = ParseSteering("runs-at 4000 200E-201F\n");
  ASSERT_TRUE(reading.problems.empty());
  // The block runs 1FF2h above its load place, so the byte loaded at 2019h is listed at 400Bh. No
  // path reaches it, as the JR before it jumps over it, and it remains a DEFB. Relative jumps are
  // shown from the instruction's own address: DJNZ -2 at 4004h goes to 4002h. The note at L400C
  // names the CALL at 4006h alone, while the cross references also hold the JR at 4009h. L2000 has
  // an entry here because the block jumps back to it.
  EXPECT_EQ(AnalysedListing(reading.steering, kMovingProgram),
            (Lines{
                ";ORG 2000h",
                kSeparator,
                "L2000:",
                "2000h  21 0E 20     LD HL,200Eh",
                "2003h  11 00 40     LD DE,4000h         ;L4000",
                "2006h  01 12 00     LD BC,0012h",
                "2009h  ED B0        LDIR",
                "200Bh  C3 00 40     JP  4000h           ;L4000",
                kSeparator,
                ";Block 200Eh-201Fh l\344uft ab 4000h",
                "L4000:",
                "4000h  06 08        LD B,08h",
                "L4002:",
                "4002h  78           LD A,B",
                "4003h  D7           RST 10h             ;Zeichen in A an Schirm",
                "4004h  10 FC        DJNZ -2             ;L4002",
                "4006h  CD 0C 40     CALL 400Ch          ;L400C",
                "4009h  18 01        JR +3               ;L400C",
                "400Bh               DEFB C9h",
                "L400C:                                  ; Unterprogramm, aufgerufen von 4006h",
                "400Ch  3E 0D        LD A,0Dh",
                "400Eh  D7           RST 10h             ;Zeichen in A an Schirm",
                "400Fh  C3 00 20     JP  2000h           ;L2000",
                kSeparator,
                ";Ende des Blocks ab 4000h",
                kSeparator,
                ";Querverweise:",
                ";L2000  400Fh",
                ";L4000  2003h, 200Bh",
                ";L4002  4004h",
                ";L400C  4006h, 4009h",
            }));
}

// pasmo puts every byte at its load place: the block's names are EQU lines
// of the addresses it runs at, its relative jumps go by their distance.
TEST(SteeringRunsAt, SourceAssemblesToTheFilesBytes) {
  const SteeringReading reading = ParseSteering("runs-at 4000 200E-201F\n");
  const Listing source = Source(reading.steering, kMovingProgram);
  // A plain label inside the block would get its load address, 2010h instead of 4002h, and CALL or
  // JP would then be assembled with the wrong target; EQU fixes the address at which the code
  // runs. A DJNZ to L4002 would be far out of range from its load place at 2012h, so it is written
  // as $-2, which gives the same distance at either place. HL keeps the plain number 200Eh, as it
  // points to the bytes before they are copied.
  EXPECT_EQ(LinesOf(source), (Lines{
                                 "        ORG 2000h",
                                 "L2000:",
                                 "        LD HL,200Eh",
                                 "        LD DE,L4000",
                                 "        LD BC,0012h",
                                 "        LDIR",
                                 "        JP L4000",
                                 "        ; Block 200Eh-201Fh l\344uft ab 4000h",
                                 "L4000 EQU 4000h",
                                 "        LD B,08h",
                                 "L4002 EQU 4002h",
                                 "        LD A,B",
                                 "        RST 10h                 ;Zeichen in A an Schirm",
                                 "        DJNZ $-2                ;L4002",
                                 "        CALL L400C",
                                 "        JR $+3                  ;L400C",
                                 "        DEFB 0C9h",
                                 "L400C EQU 400Ch",
                                 "        LD A,0Dh",
                                 "        RST 10h                 ;Zeichen in A an Schirm",
                                 "        JP L2000",
                                 "        ; Ende des Blocks ab 4000h",
                                 "        END",
                             }));
  const testing::Assembled assembled = testing::AssembleWithPasmo(source);
  ASSERT_TRUE(assembled.bytes.has_value()) << assembled.messages;
  // The output has to be the 32 bytes as loaded, with the block following directly after the JP
  // and not moved to 4000h.
  EXPECT_EQ(*assembled.bytes, kMovingProgram);
}

// With the block moved, the other directives: names, comments and entries go
// by the addresses the block runs at, blocks by where the file holds the bytes.
INSTANTIATE_TEST_SUITE_P(
    WithAMovedBlock, SteeringDirective,
    ::testing::Values(
        DirectiveCase{"RunsAtPastTheFileEnd",
                      "runs-at 4000 200E-2FFF",
                      {";Block 200Eh-201Fh l\344uft ab 4000h", "4004h  10 FC        DJNZ -2             ;L4002"},
                      {"200Eh               DEFB 06h,08h,78h,D7h,10h,FCh,CDh,0Ch"},
                      {"L4002 EQU 4002h", "        DJNZ $-2                ;L4002"},
                      &kMovingProgram},
        DirectiveCase{"RunsAtAPart",
                      "runs-at 4006 2014-201F\nentry 4006",
                      {";Block 2014h-201Fh l\344uft ab 4006h", "200Eh               DEFB 06h,08h,78h,D7h,10h,FCh",
                       "4006h  CD 0C 40     CALL 400Ch          ;L400C", ";Ende des Blocks ab 4006h"},
                      {"L4000:", "4000h  06 08        LD B,08h"},
                      {"        DEFB 06h,08h,78h,0D7h,10h,0FCh", "L4000 EQU 4000h", "        CALL L400C"},
                      &kMovingProgram},
        DirectiveCase{
            "RunsAtWithNameCommentAndEntry",
            "runs-at 4000 200E-201F\nlabel 4002 ZIFFER\ncomment 400B nie erreicht\nentry 400B",
            {"ZIFFER:", "4004h  10 FC        DJNZ -2             ;ZIFFER",
             "400Bh  C9           RET                 ;nie erreicht", ";ZIFFER  4004h"},
            {"L4002:", "400Bh               DEFB C9h"},
            {"ZIFFER EQU 4002h", "        DJNZ $-2                ;ZIFFER", "        ; nie erreicht", "        RET"},
            &kMovingProgram},
        DirectiveCase{"RunsAtWithACodeBlockAtTheLoadPlace",
                      "runs-at 4000 200E-201F\ncode 2019-2019",
                      {"400Bh  C9           RET"},
                      {"400Bh               DEFB C9h"},
                      {"        RET"},
                      &kMovingProgram},
        DirectiveCase{
            "RunsAtWithDataAtTheLoadPlace",
            "runs-at 4000 200E-201F\ndata 2014-2016",
            {"4006h               DEFB CDh,0Ch,40h", "4009h               DEFB 18h,01h,C9h,3Eh,0Dh,D7h,C3h,00h"},
            {"4006h  CD 0C 40     CALL 400Ch          ;L400C"},
            {"        DEFB 0CDh,0Ch,40h", "        DEFB 18h,01h,0C9h,3Eh,0Dh,0D7h,0C3h,00h"},
            &kMovingProgram}),
    [](const ::testing::TestParamInfo<DirectiveCase>& param) { return std::string(param.param.name); });

// Every address names one byte at most: a block that shares a byte or an
// address it runs at with a block before it is left out, with its reason.
TEST(SteeringRunsAt, BlocksThatMeetAreLeftOut) {
  // The second line shares the loaded bytes 2018-201F with the first block, and the third shares
  // 200E-2010. The third would also run up to 4000, but the shared bytes are what is reported. The
  // fourth shares no byte with the first block and would start at 4011, the last address at which
  // that block runs. It overlaps the third line's range as well, yet is measured only against the
  // first block, since a refused block is not kept.
  const SteeringReading reading = ParseSteering(
      "runs-at 4000 200E-201F\n"
      "runs-at 5000 2018-2020\n"
      "runs-at 3FF0 2000-2010\n"
      "runs-at 4011 2000-2003\n");
  // This comparison can also fail because no problem was found at all, so the message checks for
  // an empty list before it calls back().
  EXPECT_EQ(reading.problems,
            (std::vector<SteeringProblem>{{2, "Bereich 2018-2020 \374berschneidet den Block 200E-201F"},
                                          {3, "Bereich 2000-2010 \374berschneidet den Block 200E-201F"},
                                          {4, "Block l\344uft ab 4011, wo schon der Block 200E-201F l\344uft"}}))
      << (reading.problems.empty() ? std::string() : reading.problems.back().reason);
  // The fields are the address the block runs at, then the first and the last loaded byte, both
  // inclusive. Only the block read first remains.
  EXPECT_EQ(reading.steering.moved, (std::vector<MovedBlock>{{0x4000, 0x200E, 0x201F}}));
}

}  // namespace
}  // namespace quarnel
