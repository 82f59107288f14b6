// The autostart sequence, the start frame and the Paket-X header.
#include <gtest/gtest.h>

#include "core/line_buffer.h"
#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Lines = std::vector<std::string>;

// Two frames back to back in nine bytes: the letters SCH with the start address 2100h, low byte
// first, then the four bytes of a start frame with the letter 41h.
const std::vector<std::uint8_t> kAutostartAndStartFrame = {0x53, 0x43, 0x48, 0x00, 0x21, 0x00, 0x09, 0x41, 0x0D};

TEST(AutostartAndStartFrame, TheExampleLines) {
  // The sequence takes two lines, at 2000h for the three letters and at 2003h for the address
  // word, so the start frame begins at 2005h. The SCH line leaves its byte column empty.
  const Lines expected = {
      "2000h               DEFB 'SCH'          ;Autostart-Sequenz",
      "2003h  00 21        DEFW 2100h          ;Startadresse",
      "2005h  00 09 41 0D  DEFB 00,09,'A',0Dh  ;Startrahmen, Kennbuchstabe 'A'",
  };
  EXPECT_EQ(BodyOf(kAutostartAndStartFrame, {.address = 0x2000}), expected);
  // With separators on, one line is added, after the start frame; the autostart sequence has none
  // between its own lines or behind it.
  Lines withSeparator = expected;
  withSeparator.push_back(Separator());
  EXPECT_EQ(BodyOf(kAutostartAndStartFrame, {.address = 0x2000, .separators = 1}), withSeparator);
}

// The letter is converted like the digits; the comment texts are not.
TEST(AutostartAndStartFrame, Ac1Mode) {
  // 5Bh is a bracket in plain ASCII and the letter Ä in the AC1 mode, so it shows that the letter
  // is converted both in the operand and where the comment quotes it. The @ in the expected lines
  // marks each zero that appears slashed.
  const std::vector<std::uint8_t> bytes = {0x53, 0x43, 0x48, 0x00, 0x21, 0x00, 0x09, 0x5B, 0x0D};
  EXPECT_EQ(BodyOf(bytes, {.address = 0x2000, .umlauts = UmlautMode::Ac1Umlauts}),
            (Lines{
                Slashed("2@@@h               DEFB 'SCH'          ;Autostart-Sequenz"),
                Slashed("2@@3h  @@ 21        DEFW 21@@h          ;Startadresse"),
                Slashed("2@@5h  @@ @9 5B @D  DEFB @@,@9,'\304',@Dh  ;Startrahmen, Kennbuchstabe '\304'"),
            }));
}

// Read as code, 00 09 7A 0D would be NOP, ADD HL,BC, LD A,D and DEC C. The frame wins as soon as
// the listing arrives at its first byte, here at 1002h behind LD A,01h. All four bytes must be
// there: without the 0Dh the other three are decoded as instructions.
TEST(AutostartAndStartFrame, AreListedWhereverTheyStand) {
  // Ordinary code beginning with these bytes is listed as a frame all the same.
  EXPECT_EQ(BodyOf({0x3E, 0x01, 0x00, 0x09, 0x7A, 0x0D, 0x00}),
            (Lines{
                "1000h  3E 01        LD A,01h",
                "1002h  00 09 7A 0D  DEFB 00,09,'z',0Dh  ;Startrahmen, Kennbuchstabe 'z'",
                "1006h  00           NOP",
            }));
  // Three bytes of a start frame are no frame.
  EXPECT_EQ(BodyOf({0x00, 0x09, 0x41}), (Lines{
                                            "1000h  00           NOP",
                                            "1001h  09           ADD HL,BC",
                                            "1002h  41           LD B,C",
                                        }));
}

// One byte left of the address word is shown as DEFB with the cut-off note.
TEST(AutostartSequence, CutOffByTheEndOfTheRange) {
  EXPECT_EQ(BodyOf({0x53, 0x43, 0x48, 0x21}), (Lines{
                                                  "1000h               DEFB 'SCH'          ;Autostart-Sequenz",
                                                  "1003h  21           DEFB 21h            " + kCutOff,
                                              }));
  // If the range ends right behind the letters, no byte of the address is left to show, so there
  // is no note either.
  EXPECT_EQ(BodyOf({0x53, 0x43, 0x48}), (Lines{"1000h               DEFB 'SCH'          ;Autostart-Sequenz"}));
}

// 24 bytes with every part of the header, so that at 3000h the closing RET stands at 3017h. The
// call to E006h is what makes a second call line follow; the words are stored low byte first, FF
// C7 being C7FFh.
const std::vector<std::uint8_t> kPaketX = {
    0x8D, 0x00,                    // frame
    'T',  'E',  'S',  'T',  0x00,  // name
    0xCD, 0x06, 0xE0,              // CALL E006h
    0xCD, 0x03, 0xE0,              // CALL E003h
    0x00, 0xC0, 0xFF, 0xC7,        // ROM-Disk start and end
    0x00, 0x40, 0x00, 0x40,        // RAM start, program start
    0x01, 0x02,                    // configuration bytes
    0xC9,                          // RET
};

// At the start of the range the frame follows the separator after ";ORG" directly.
TEST(PaketXFrame, TheExampleWithEveryLine) {
  // The name line shows no bytes, and the zero that ends the name appears nowhere: TEST fills
  // 3002h to 3005h, the zero is at 3006h, and the call follows at 3007h. The header's fields have
  // no separators between them; the last separator belongs to the RET.
  EXPECT_EQ(ReassemblyOf(kPaketX, {.address = 0x3000, .separators = 1}),
            (Lines{
                ";ORG 3000h",
                Separator(),
                "3000h  8D 00        DEFB 8D,00          ;Startrahmen Paket-X-Programm V.2",
                Separator(),
                "3002h               DEFM 'TEST'",
                "3007h  CD 06 E0     CALL E006h          ;Abfrage Argumente",
                "300Ah  CD 03 E0     CALL E003h          ;Umladeroutine",
                "300Dh  00 C0        DW C000h            ;Programmanfang ROM-Disk",
                "300Fh  FF C7        DW C7FFh            ;Programmende   ROM-Disk",
                "3011h  00 40        DW 4000h            ;Programmanfang RAM",
                "3013h  00 40        DW 4000h            ;Programmstartadresse",
                "3015h  01           DEFB 01h            ;Konfigurationsbyte zum Umladen",
                "3016h  02           DEFB 02h            ;Konfigurationsbyte Programmstart",
                "3017h  C9           RET",
                Separator(),
            }));
}

// The ten field bytes that follow a header with a one-letter name and a single call line: four
// words and two configuration bytes, from 1007h to 1010h. Both cases below share these lines,
// because a call line takes three bytes whatever it holds.
const Lines kPaketXAddressLinesAt1007h = {
    "1007h  00 80        DW 8000h            ;Programmanfang ROM-Disk",
    "1009h  FF 8F        DW 8FFFh            ;Programmende   ROM-Disk",
    "100Bh  00 90        DW 9000h            ;Programmanfang RAM",
    "100Dh  00 90        DW 9000h            ;Programmstartadresse",
    "100Fh  03           DEFB 03h            ;Konfigurationsbyte zum Umladen",
    "1010h  04           DEFB 04h            ;Konfigurationsbyte Programmstart",
};

// The call line's first byte is not examined; its target decides the comment.
TEST(PaketXFrame, CallLinesByTheirTarget) {
  // The call's three bytes and the line expected for them at 1004h.
  struct Case {
    std::vector<std::uint8_t> call;
    std::string line;
  };
  // C3h is the opcode of JP, yet the line says CALL while the byte column keeps C3. The target
  // 2000h gets no comment, but the header goes on with its fields all the same.
  const Case cases[] = {
      {{0xC3, 0x03, 0xE0}, "1004h  C3 03 E0     CALL E003h          ;Umladeroutine"},
      {{0xCD, 0x00, 0x20}, "1004h  CD 00 20     CALL 2000h"},
  };
  const std::vector<std::uint8_t> fields = {0x00, 0x80, 0xFF, 0x8F, 0x00, 0x90, 0x00, 0x90, 0x03, 0x04};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Lines expected = {
        "1000h  8D 00        DEFB 8D,00          ;Startrahmen Paket-X-Programm V.2",
        "1002h               DEFM 'X'",
        c.line,
    };
    expected.insert(expected.end(), kPaketXAddressLinesAt1007h.begin(), kPaketXAddressLinesAt1007h.end());
    // The frame, the letter X and its closing zero fill 1000h to 1003h, which puts the call at
    // 1004h and the fields at 1007h.
    EXPECT_EQ(BodyOf(Concat({{0x8D, 0x00, 'X', 0x00}, c.call, fields})), expected);
  }
}

// Here 1234h gets the comment for the reload, whereas a first call to an unknown target such as
// 2000h gets none. The zero directly behind the frame is an empty name, which still has its line.
// The bytes end exactly after the second call, so nothing is reported as cut off.
TEST(PaketXFrame, AfterTheArgumentQueryTheSecondCallIsTheReloadWhateverItsTarget) {
  const std::vector<std::uint8_t> bytes = {0x8D, 0x00, 0x00, 0xCD, 0x06, 0xE0, 0xCD, 0x34, 0x12};
  EXPECT_EQ(BodyOf(bytes), (Lines{
                               "1000h  8D 00        DEFB 8D,00          ;Startrahmen Paket-X-Programm V.2",
                               "1002h               DEFM ''",
                               "1003h  CD 06 E0     CALL E006h          ;Abfrage Argumente",
                               "1006h  CD 34 12     CALL 1234h          ;Umladeroutine",
                           }));
}

// FFh widens to eight blanks in both modes. The brace and the digit depend on the mode: {0 stays
// as it is in the OEM mode and turns into ä and a slashed zero in the AC1 mode.
TEST(PaketXFrame, NameShowsFFhAsEightBlanksAndConvertsTheRest) {
  const std::vector<std::uint8_t> bytes = {0x8D, 0x00, 'A', 0xFF, '{', '0', 0x00};
  EXPECT_EQ(BodyOf(bytes), (Lines{
                               "1000h  8D 00        DEFB 8D,00          ;Startrahmen Paket-X-Programm V.2",
                               "1002h               DEFM 'A        {0'",
                           }));
  EXPECT_EQ(BodyOf(bytes, {.umlauts = UmlautMode::Ac1Umlauts}),
            (Lines{
                Slashed("1@@@h  8D @@        DEFB 8D,@@          ;Startrahmen Paket-X-Programm V.2"),
                Slashed("1@@2h               DEFM 'A        \344@'"),
            }));
}

// The frame line is the one place where a separator is withheld to avoid two in a row.
TEST(PaketXFrame, OneSeparatorBeforeTheFrame) {
  // The frame starts at 1001h behind the one-byte RET or NOP and at 1004h behind a start frame of
  // four bytes. RET and start frame bring a separator of their own, so the frame line must add
  // none; behind the NOP it has to supply it. All three inputs therefore show exactly one before
  // the frame.
  const std::string frameAt1001h = "1001h  8D 00        DEFB 8D,00          ;Startrahmen Paket-X-Programm V.2";
  const std::string frameAt1004h = "1004h  8D 00        DEFB 8D,00          ;Startrahmen Paket-X-Programm V.2";
  // After a RET and its separator.
  EXPECT_EQ(BodyOf({0xC9, 0x8D, 0x00, 0x00}, {.separators = 1}), (Lines{
                                                                     "1000h  C9           RET",
                                                                     Separator(),
                                                                     frameAt1001h,
                                                                     Separator(),
                                                                     "1003h               DEFM ''",
                                                                 }));
  // After an instruction that ends nothing.
  EXPECT_EQ(BodyOf({0x00, 0x8D, 0x00, 0x00}, {.separators = 1}), (Lines{
                                                                     "1000h  00           NOP",
                                                                     Separator(),
                                                                     frameAt1001h,
                                                                     Separator(),
                                                                     "1003h               DEFM ''",
                                                                 }));
  // After a start frame.
  EXPECT_EQ(BodyOf({0x00, 0x09, 0x41, 0x0D, 0x8D, 0x00, 0x00}, {.separators = 1}),
            (Lines{
                "1000h  00 09 41 0D  DEFB 00,09,'A',0Dh  ;Startrahmen, Kennbuchstabe 'A'",
                Separator(),
                frameAt1004h,
                Separator(),
                "1006h               DEFM ''",
            }));
}

// The input holds a RET, a start frame and a Paket-X frame, each of which sets a separator when
// they are on. Only the one in the second line, behind ";ORG", does not depend on the option.
TEST(PaketXFrame, WithoutSeparatorsTheOnlySeparatorIsTheOneAfterOrg) {
  const Lines lines = ReassemblyOf(Concat({{0xC9, 0x00, 0x09, 0x41, 0x0D}, kPaketX}), {.separators = 0});
  EXPECT_EQ(std::count(lines.begin(), lines.end(), Separator()), 1);
  EXPECT_EQ(lines[1], Separator());
}

// The bytes up to the cut, with what is listed after the frame line; an empty tail means that the
// frame line is the last.
struct CutOffCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
  Lines tail;  // the lines after the frame line
};

// The note appears only where an element has begun and lacks bytes. A range that ends right after
// the frame has none; a name without its zero carries the note on its own DEFM line; an incomplete
// call or address word is shown as DEFB with the bytes that are left, such as CDh,06h.
TEST(PaketXFrame, CutOffByTheEndOfTheRange) {
  const CutOffCase cases[] = {
      {"after the frame", {0x8D, 0x00}, {}},
      {"in the name", {0x8D, 0x00, 'A', 'B'}, {"1002h               DEFM 'AB'           " + kCutOff}},
      {"in the call line",
       {0x8D, 0x00, 'A', 0x00, 0xCD, 0x06},
       {"1002h               DEFM 'A'", "1004h  CD 06        DEFB CDh,06h        " + kCutOff}},
      {"in the second call line",
       {0x8D, 0x00, 0x00, 0xCD, 0x06, 0xE0, 0xCD},
       {"1002h               DEFM ''", "1003h  CD 06 E0     CALL E006h          ;Abfrage Argumente",
        "1006h  CD           DEFB CDh            " + kCutOff}},
      {"in an address line",
       {0x8D, 0x00, 0x00, 0xCD, 0x03, 0xE0, 0x00, 0xC0, 0xFF},
       {"1002h               DEFM ''", "1003h  CD 03 E0     CALL E003h          ;Umladeroutine",
        "1006h  00 C0        DW C000h            ;Programmanfang ROM-Disk",
        "1008h  FF           DEFB FFh            " + kCutOff}},
  };
  for (const CutOffCase& c : cases) {
    SCOPED_TRACE(c.what);
    Lines expected = {"1000h  8D 00        DEFB 8D,00          ;Startrahmen Paket-X-Programm V.2"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(BodyOf(c.bytes), expected);
  }
}

// A name that would not fit the LineBuffer goes on in further DEFM lines, each
// with the address of its first byte; every byte of it is shown.
TEST(PaketXFrame, NameLongerThanTheLineBuffer) {
  // The widest name for its length: 1000 bytes become 8000 blanks, so the name has to be broken
  // into several lines.
  constexpr std::size_t kNameLength = 1000;  // FFh bytes, eight blanks each
  // The name fills 1002h to 13E9h, its zero is at 13EAh, and the call follows at 13EBh.
  const std::vector<std::uint8_t> bytes =
      Concat({{0x8D, 0x00}, std::vector<std::uint8_t>(kNameLength, 0xFF), {0x00, 0xCD, 0x00, 0x20}});
  const Lines body = BodyOf(bytes);
  // The least that can be right: the frame line, two name lines and the call line.
  ASSERT_GE(body.size(), 4u);
  std::size_t blanks = 0;
  std::size_t nameLines = 0;
  std::size_t nextAddress = 0x1002;
  // Leaves out the frame line at the front and the call line at the end, so each line in between
  // must belong to the name.
  for (std::size_t i = 1; i + 1 < body.size(); ++i) {
    const std::string& line = body[i];
    SCOPED_TRACE(i);
    EXPECT_LE(line.size(), LineBuffer::kCapacity);
    char address[6];
    std::snprintf(address, sizeof address, "%04zX", nextAddress);
    // The prefix is 26 characters: four address digits, the h, 15 blanks and the six characters of
    // DEFM with its blank and opening quote.
    EXPECT_EQ(line.substr(0, 26), std::string(address) + "h               DEFM '");
    ASSERT_EQ(line.back(), '\'');
    // 27 is the prefix of 26 and the closing quote; what remains are the characters of the name.
    const std::size_t inLine = line.size() - 27;
    EXPECT_EQ(line.substr(26, inLine), std::string(inLine, ' '));
    // A break may not fall inside the eight blanks of one FFh. Only then does the count divided by
    // eight give the bytes shown in this line, and with them the address of the next.
    EXPECT_EQ(inLine % 8, 0u);
    blanks += inLine;
    nextAddress += inLine / 8;
    ++nameLines;
  }
  // Makes sure that the name was really broken; on a single line the checks above would prove
  // nothing about the break.
  EXPECT_GE(nameLines, 2u);
  // The total shows that no byte was lost or shown twice at a break.
  EXPECT_EQ(blanks, 8 * kNameLength);
  // 1002h plus 3E8h name bytes plus the closing zero is 13EBh: the header goes on at the right
  // byte after a broken name.
  EXPECT_EQ(body.back(), "13EBh  CD 00 20     CALL 2000h");
}

}  // namespace
}  // namespace quarnel::testing
