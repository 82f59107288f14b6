// The text after RST 18h, listed as DEFM and DEFB lines.
#include <gtest/gtest.h>

#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Lines = std::vector<std::string>;

// The listed form of the RST in the OEM mode, where zeros are plain "0". It fits tests that leave
// the start address at its default of 1000h.
const std::string kRstAt1000h = "1000h  DF           RST 18h             ;Ausgabe Text:";

// The body after the RST 18h at 1000h.
Lines TextAfterRst(const std::vector<std::uint8_t>& text, ReassemblyOptions options = {}) {
  // The RST takes one byte, so a text given here begins at 1001h, the first address in the
  // expected lines. The options may change the mode but must keep the default address, since the
  // RST line is checked at 1000h.
  Lines body = BodyOf(Concat({{0xDF}, text}), options);
  // front() and begin() + 1 need at least one line. An empty result makes the caller's comparison
  // fail instead of reading past an empty vector.
  if (body.empty()) return {};
  // An EXPECT, because the ASSERT macros return without a value and do not compile in a function
  // that returns one. Slashed leaves kRstAt1000h as it is, for it holds no "@".
  EXPECT_EQ(body.front(),
            Slashed(options.umlauts != UmlautMode::OemUmlauts ? "1@@@h  DF           RST 18h             ;Ausgabe Text:"
                                                              : kRstAt1000h));
  // Drops just the RST line. Instructions behind the text stay in the result, which is how a case
  // can expect a RET after its text.
  return Lines(body.begin() + 1, body.end());
}

// Listed from 200Fh, the text runs from 2010h to 201Bh: the 0Ch, five letters, the 0Eh with its
// four digits, and 8Dh, which is 0Dh with bit 7 set. That bit ends the text, so C9h at 201Ch is
// decoded as an instruction again.
const std::vector<std::uint8_t> kExample = {0xDF, 0x0C, 'H', 'A', 'L', 'L', 'O', 0x0E, '0', '5', '1', '0', 0x8D, 0xC9};

TEST(TextBlock, TheExample) {
  // With separators on, the line after the RET is the one expected; the end of the text adds none.
  EXPECT_EQ(BodyOf(kExample, {.address = 0x200F, .separators = 1}),
            (Lines{
                "200Fh  DF           RST 18h             ;Ausgabe Text:",
                "2010h  0C           DEFB 0Ch            ;BS l\366schen",
                "2011h               DEFM 'HALLO'",
                "2016h  0E           DEFB 0Eh,'05','10'  ;Kursor auf Zeile=05,Spalte=10",
                "201Bh  8D           DEFB 8Dh            ;neue Zeile ;+Bit7 (Textende)",
                "201Ch  C9           RET",
                Separator(),
            }));
}

TEST(TextBlock, TheExampleInTheAc1Mode) {
  // The same bytes as in the OEM mode, but the zeros in addresses, hex bytes, operands and
  // comments all become slashed. The \366 of the comment is the same byte in both modes.
  // Separators stay at their default of 0, so the RET is the last line.
  EXPECT_EQ(BodyOf(kExample, {.address = 0x200F, .umlauts = UmlautMode::Ac1Umlauts}),
            (Lines{
                Slashed("2@@Fh  DF           RST 18h             ;Ausgabe Text:"),
                Slashed("2@1@h  @C           DEFB @Ch            ;BS l\366schen"),
                Slashed("2@11h               DEFM 'HALLO'"),
                Slashed("2@16h  @E           DEFB @Eh,'@5','1@'  ;Kursor auf Zeile=@5,Spalte=1@"),
                Slashed("2@1Bh  8D           DEFB 8Dh            ;neue Zeile ;+Bit7 (Textende)"),
                Slashed("2@1Ch  C9           RET"),
            }));
}

TEST(TextBlock, ShortTexts) {
  struct Case {
    std::vector<std::uint8_t> text;
    Lines lines;
  };
  // Letters with bit 7 are written as the byte they have in the text: C1h is 'A' (41h) plus 80h,
  // CBh is 'K', C3h is 'C'. A DEFM line shows the letter without the bit, while a DEFB line keeps
  // the full byte, as in 87h. A control code closes the running DEFM, and the characters after it
  // begin a new one with its own address.
  const Case cases[] = {
      {{0xC1}, {"1001h               DEFM 'A' ;+Bit7 (Textende)"}},
      {{0x87}, {"1001h  87           DEFB 87h            ;Bell ;+Bit7 (Textende)"}},
      {{'O', 0xCB}, {"1001h               DEFM 'OK' ;+Bit7 (Textende)"}},
      // A quote is shown like any other character.
      {{'\'', 0xC1}, {"1001h               DEFM ''A' ;+Bit7 (Textende)"}},
      {{'A', 'B', 0x0D, 0xC3},
       {"1001h               DEFM 'AB'", "1003h  0D           DEFB 0Dh            ;neue Zeile",
        "1004h               DEFM 'C' ;+Bit7 (Textende)"}},
      // The text comes before a start frame; its bytes are text.
      {{0x00, 0x09, 'A', 0x8D},
       {"1001h  00           DEFB 00h            ;???", "1002h  09           DEFB 09h            ;Kursor nach rechts",
        "1003h               DEFM 'A'", "1004h  8D           DEFB 8Dh            ;neue Zeile ;+Bit7 (Textende)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(HexOf(c.text));
    EXPECT_EQ(TextAfterRst(c.text), c.lines);
  }
}

TEST(TextBlock, TheCharactersAreConvertedInTheAc1Mode) {
  // The final '0' is stored as B0h, yet it is listed as a slashed zero: bit 7 is dropped before
  // the character is converted. The ']' (5Dh) becomes DCh, octal 334.
  EXPECT_EQ(TextAfterRst(TextBytes("DR]CKEN 0", true), {.umlauts = UmlautMode::Ac1Umlauts}),
            Lines{Slashed("1@@1h               DEFM 'DR\334CKEN @' ;+Bit7 (Textende)")});
}

// With the second ROM the letters 14h to 1Eh are characters of the text; 1Fh stays a control code.
TEST(TextBlock, ControlRangeLettersAreTextInTheUmlauts17hMode) {
  // 19h is listed as DCh, and 9Dh as 1Dh without bit 7, which gives DFh. The 1Fh splits the text:
  // four characters from 1001h, the code at 1005h, the last character at 1006h.
  EXPECT_EQ(
      TextAfterRst({'G', 'R', 0x19, 'N', 0x1F, 0x9D}, {.umlauts = UmlautMode::Ac1Umlauts17h}),
      (Lines{Slashed("1@@1h               DEFM 'GR\334N'"), Slashed("1@@5h  1F           DEFB 1Fh            ;???"),
             Slashed("1@@6h               DEFM '\337' ;+Bit7 (Textende)")}));
}

TEST(TextBlock, ControlCodeComments) {
  struct Case {
    std::uint8_t code;
    std::string_view comment;
  };
  // 0Eh is left out because it takes row and column bytes and has tests of its own. The codes 14h
  // to 1Eh are control codes here because these cases run in the default OEM mode.
  const Case cases[] = {
      {0x00, ";???"},
      {0x01, ";HOME"},
      {0x02, ";BS ab Kursor l\366schen"},
      {0x03, ";Zeile ab Kursor l\366schen"},
      {0x04, ";Delete"},
      {0x05, ";Insert"},
      {0x06, ";Kursor auf Zeilenanfang"},
      {0x07, ";Bell"},
      {0x08, ";Kursor nach links"},
      {0x09, ";Kursor nach rechts"},
      {0x0A, ";Kursor nach unten"},
      {0x0B, ";Kursor nach oben"},
      {0x0C, ";BS l\366schen"},
      {0x0D, ";neue Zeile"},
      {0x0F, ";Tabulator 8 Spalten"},
      {0x10, ";Einzelzeichen normal"},
      {0x11, ";Einzelzeichen invers"},
      {0x12, ";???"},
      {0x13, ";???"},
      {0x14, ";???"},
      {0x15, ";???"},
      {0x16, ";???"},
      {0x17, ";???"},
      {0x18, ";V.24 (Drucker) ein"},
      {0x19, ";Ausgabe normal (Drucker aus)"},
      {0x1A, ";Zeichensatzumschaltung"},
      {0x1B, ";???"},
      {0x1C, ";???"},
      {0x1D, ";???"},
      {0x1E, ";???"},
      {0x1F, ";???"},
  };
  for (const Case& c : cases) {
    // The cast makes the trace print a number; a std::uint8_t would be streamed as a raw control
    // character.
    SCOPED_TRACE(int(c.code));
    const std::string hex = HexOf({c.code});
    // The C1h behind the code ends the text, so the code's own line carries its comment without
    // the bit 7 note. The 'A' at 1002h also shows that the code took a single byte.
    EXPECT_EQ(TextAfterRst({c.code, 0xC1}),
              (Lines{"1001h  " + hex + "           DEFB " + hex + "h            " + std::string(c.comment),
                     "1002h               DEFM 'A' ;+Bit7 (Textende)"}));
  }
}

// Five times ten letters and two more: exactly what a DEFM line holds before it goes on.
const std::string k52Characters = "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJAB";

// The lengths sit around the limits. 60 characters split into 52 and 8; exactly 52 still open a
// continuation line, which holds just the closing quote and the comment; 130 split into 52, 56 and
// 22.
TEST(TextBlock, LongLinesGoOnInContinuationLines) {
  const Lines sixty = TextAfterRst(TextBytes(k52Characters + "CDEFGHIJ", true));
  // Stops the test here on a wrong count, since the lines below are read by index.
  ASSERT_EQ(sixty.size(), 2u);
  EXPECT_EQ(sixty[0], "1001h               DEFM '" + k52Characters);
  // 20 columns before the mnemonic, 6 for "DEFM '" and 52 characters. A full continuation line is
  // as wide: 20 blanks, "//" and 56 characters.
  EXPECT_EQ(sixty[0].size(), 78u);
  EXPECT_EQ(sixty[1], "                    //CDEFGHIJ' ;+Bit7 (Textende)");

  EXPECT_EQ(TextAfterRst(TextBytes(k52Characters, true)), (Lines{
                                                              "1001h               DEFM '" + k52Characters,
                                                              "                    //' ;+Bit7 (Textende)",
                                                          }));

  // A continuation line takes 56 characters before it goes on in the next.
  EXPECT_EQ(TextAfterRst(TextBytes(std::string(129, 'x') + "y", true)),
            (Lines{
                "1001h               DEFM '" + std::string(52, 'x'),
                "                    //" + std::string(56, 'x'),
                "                    //" + std::string(21, 'x') + "y' ;+Bit7 (Textende)",
            }));
}

TEST(TextBlock, CursorPositionForms) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> text;
    Lines lines;
  };
  // The byte after the two row characters picks the form. 'P' is 50h, so it stays text and the
  // sequence takes three bytes, with the text going on at 1004h; 'H' (48h) and 'O' (4Fh) start a
  // column, and the sequence takes five, up to 1005h. For the second column digit, 50h less 80h
  // wraps round to D0h, octal 320, while B0h less 80h gives a plain '0'.
  const Case cases[] = {
      {"row only, when the byte after the row is 50h or above",
       {0x0E, '1', '2', 'P', 0xD1},
       {"1001h  0E           DEFB 0Eh,'12'       ;Kursor auf Zeile=12,Spalte=0",
        "1004h               DEFM 'PQ' ;+Bit7 (Textende)"}},
      {"row and column, H being below 50h",
       {0x0E, '1', '2', 'H', '5', 0xC1},
       {"1001h  0E           DEFB 0Eh,'12','H5'  ;Kursor auf Zeile=12,Spalte=H5",
        "1006h               DEFM 'A' ;+Bit7 (Textende)"}},
      {"row and column, O being the last byte below 50h",
       {0x0E, '1', '2', 'O', '5', 0xC1},
       {"1001h  0E           DEFB 0Eh,'12','O5'  ;Kursor auf Zeile=12,Spalte=O5",
        "1006h               DEFM 'A' ;+Bit7 (Textende)"}},
      {"a second column digit of 50h or above is shown 80h lower",
       {0x0E, '0', '1', '0', 'P', 0xC1},
       {"1001h  0E           DEFB 0Eh,'01','0\320'  ;Kursor auf Zeile=01,Spalte=0\320",
        "1006h               DEFM 'A' ;+Bit7 (Textende)"}},
      {"a second column digit with bit 7 ends the text",
       {0x0E, '0', '5', '1', 0xB0, 0xC9},
       {"1001h  0E           DEFB 0Eh,'05','10'  ;Kursor auf Zeile=05,Spalte=10 ;+Bit7 (Textende)",
        "1006h  C9           RET"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextAfterRst(c.text), c.lines);
  }
  // The row form has no column bytes, but the 0 listed for its column is slashed like the zeros
  // that come from the text.
  EXPECT_EQ(TextAfterRst({0x0E, '1', '2', 'P', 0xC1}, {.umlauts = UmlautMode::Ac1Umlauts}),
            (Lines{Slashed("1@@1h  @E           DEFB @Eh,'12'       ;Kursor auf Zeile=12,Spalte=@"),
                   Slashed("1@@4h               DEFM 'PA' ;+Bit7 (Textende)")}));
}

TEST(TextBlock, AnAutostartSequenceComesFirstAndTheTextFollowsIt) {
  // The start address is stored low byte first, so 00h 21h is 2100h. These five bytes are not
  // taken as text: the 00h gets no control code line, and the DEFM starts at 1006h.
  EXPECT_EQ(TextAfterRst({0x53, 0x43, 0x48, 0x00, 0x21, 0xC1}),
            (Lines{
                "1001h               DEFB 'SCH'          ;Autostart-Sequenz",
                "1004h  00 21        DEFW 2100h          ;Startadresse",
                "1006h               DEFM 'A' ;+Bit7 (Textende)",
            }));
}

// With no byte after the RST there is neither a DEFM line nor a note about a missing bit 7.
TEST(TextBlock, RstAtTheEndOfTheRangeListsNoText) { EXPECT_EQ(BodyOf({0xDF}), Lines{kRstAt1000h}); }

// The texts below run into the end of the range without a byte with bit 7.
TEST(TextBlock, TextWithoutBit7EndsAtTheEndOfTheRange) {
  EXPECT_EQ(TextAfterRst(TextBytes("AB")), Lines{"1001h               DEFM 'AB' ;ohne Bit7 (Dateiende)"});
  // The note goes on the last line of the text whatever its kind, here behind the control code's
  // own comment.
  EXPECT_EQ(TextAfterRst({'A', 0x0D}), (Lines{
                                           "1001h               DEFM 'A'",
                                           "1002h  0D           DEFB 0Dh            ;neue Zeile ;ohne Bit7 (Dateiende)",
                                       }));
}

// A sequence that needs bytes beyond its text is listed as the 0Eh with a
// comment of its own, followed by its bytes as text.
TEST(TextBlock, CursorPositionRunningPastItsText) {
  // The part of the line behind the address and the byte 0Eh. The case with 8Eh spells its line
  // out, as both its byte and its operand differ.
  const std::string cutOff = "           DEFB 0Eh            ;Kursorposition unvollst\344ndig";
  struct Case {
    const char* what;
    std::vector<std::uint8_t> text;
    Lines lines;
  };
  // Bit 7 and the end of the range cut a sequence alike. In 0Eh '1' B2h the row is complete, but
  // B2h is '2' with bit 7, so no byte is left to choose the form. '3' (33h) is below 50h and asks
  // for a second column digit that is not there. D0h is 'P' with bit 7, at least 50h, so the row
  // form is complete and the P ends the text.
  const Case cases[] = {
      {"the 0Eh ends the text",
       {0x8E},
       {"1001h  8E           DEFB 8Eh            ;Kursorposition unvollst\344ndig ;+Bit7 (Textende)"}},
      {"the row ends the text",
       {0x0E, '1', 0xB2},
       {"1001h  0E" + cutOff, "1002h               DEFM '12' ;+Bit7 (Textende)"}},
      {"the range ends after the row",
       {0x0E, '1', '2'},
       {"1001h  0E" + cutOff, "1002h               DEFM '12' ;ohne Bit7 (Dateiende)"}},
      {"the range ends after the first column digit",
       {0x0E, '1', '2', '3'},
       {"1001h  0E" + cutOff, "1002h               DEFM '123' ;ohne Bit7 (Dateiende)"}},
      {"the row form needs no column",
       {0x0E, '1', '2', 0xD0},
       {"1001h  0E           DEFB 0Eh,'12'       ;Kursor auf Zeile=12,Spalte=0",
        "1004h               DEFM 'P' ;+Bit7 (Textende)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextAfterRst(c.text), c.lines);
  }
}

// The TextArea keeps the bytes of an earlier, longer text behind a shorter
// one: a sequence that the end of the range cuts off must not take them for
// the byte after its row or for its second column digit. The first text,
// eight W (57h, above the row bound 50h), ends at 1008h; the second RST
// stands at 1009h and its text begins at 100Ah.
TEST(TextBlock, CursorPositionAtTheRangeEndAfterALongerText) {
  // Starts with the byte column, unlike the string of the same name in the test before, because
  // the address in front varies from case to case.
  const std::string cutOff = "  0E           DEFB 0Eh            ;Kursorposition unvollst\344ndig";
  const std::string rangeEnd = ";ohne Bit7 (Dateiende)";
  const Lines before = {
      kRstAt1000h,
      "1001h               DEFM 'WWWWWWWW' ;+Bit7 (Textende)",
      "1009h  DF           RST 18h             ;Ausgabe Text:",
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> text;
    Lines lines;
  };
  // The second texts are three to five bytes long, so W bytes of the first text lie right behind
  // them. After the row '12' a leftover 57h would look like the row form; after '123' it would
  // look like the second column digit. A leading 'A' moves the sequence one byte further on.
  const Case cases[] = {
      {"the range ends after the row",
       {0x0E, '1', '2'},
       {"100Ah" + cutOff, "100Bh               DEFM '12' " + rangeEnd}},
      {"the range ends after the first column digit",
       {0x0E, '1', '2', '3'},
       {"100Ah" + cutOff, "100Bh               DEFM '123' " + rangeEnd}},
      {"a character before, the range ends after the row",
       {'A', 0x0E, '1', '2'},
       {"100Ah               DEFM 'A'", "100Bh" + cutOff, "100Ch               DEFM '12' " + rangeEnd}},
      {"a character before, the range ends after the first column digit",
       {'A', 0x0E, '1', '2', '3'},
       {"100Ah               DEFM 'A'", "100Bh" + cutOff, "100Ch               DEFM '123' " + rangeEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines expected = before;
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    // Bit 7 on the last W is needed: without it the first text would run on into the second DFh,
    // and that RST would not be listed as an instruction.
    EXPECT_EQ(BodyOf(Concat({{0xDF}, TextBytes("WWWWWWWW", true), {0xDF}, c.text})), expected);
  }
}

// The TextArea holds 2048 bytes; a longer text is listed on block by block,
// the next block beginning a DEFM line of its own. Of the 3001 text bytes the
// first block takes 2048: 52 in the DEFM line, 35 continuation lines of 56,
// and 36 in the last; the second block the remaining 953: 52, 16 times 56,
// and the last 5.
TEST(TextBlock, TextLongerThanTheTextArea) {
  // The bit 7 on 'y' is the one end mark in all 3001 bytes, so the end of the first block must not
  // count as the end of the text.
  const std::vector<std::uint8_t> bytes = Concat({{0xDF}, TextBytes(std::string(3000, 'x') + "y", true), {0xC9}});
  const Lines body = BodyOf(bytes);
  // The RST, 37 lines for the first block, 18 for the second and the RET make 57, so the indexes
  // below run up to 56.
  ASSERT_EQ(body.size(), 1 + (1 + 35 + 1) + (1 + 16 + 1) + 1u);
  const std::string firstBlock = "1001h               DEFM '" + std::string(52, 'x');
  // 1001h plus the 2048 (800h) bytes of the first block.
  const std::string secondBlock = "1801h               DEFM '" + std::string(52, 'x');
  const std::string continuation = "                    //" + std::string(56, 'x');
  EXPECT_EQ(body[1], firstBlock);
  for (std::size_t i = 2; i <= 36; ++i) EXPECT_EQ(body[i], continuation) << i;
  // The block closes its quote but carries no comment, because the text goes on in the next block.
  EXPECT_EQ(body[37], "                    //" + std::string(36, 'x') + "'");
  EXPECT_EQ(body[38], secondBlock);
  for (std::size_t i = 39; i <= 54; ++i) EXPECT_EQ(body[i], continuation) << i;
  EXPECT_EQ(body[55], "                    //xxxxy' ;+Bit7 (Textende)");
  // 1001h plus 3001 (BB9h) text bytes is 1BBAh: no byte is lost or listed twice where the blocks
  // meet.
  EXPECT_EQ(body[56], "1BBAh  C9           RET");
}

}  // namespace
}  // namespace quarnel::testing
