// A zero byte among the row and column characters of a cursor sequence. A
// text ends at its first zero byte, so the character adds nothing: before,
// the line held the raw 00h, the list showed it whole while the saved file
// (which reads a line as a zero-terminated text) lost everything behind it.
#include <gtest/gtest.h>

#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(TextBlockZeroByte, RowAndColumnCharactersOfZeroAddNothing) {
  // RST 18h, 0Eh, row 00h '1', column 00h '2' with bit 7 (the end of the text), RET.
  EXPECT_EQ(BodyOf({0xDF, 0x0E, 0x00, '1', 0x00, '2' | 0x80, 0xC9}),
            (Lines{
                "1000h  DF           RST 18h             ;Ausgabe Text:",
                "1001h  0E           DEFB 0Eh,'1','2'  ;Kursor auf Zeile=1,Spalte=2 ;+Bit7 (Textende)",
                "1006h  C9           RET",
            }));
}

TEST(TextBlockZeroByte, RowOfTwoZerosLeavesTheQuotesEmpty) {
  // RST 18h, 0Eh, row 00h 00h, then 'P' (50h): the row form; the P is text again.
  EXPECT_EQ(BodyOf({0xDF, 0x0E, 0x00, 0x00, 'P' | 0x80}),
            (Lines{
                "1000h  DF           RST 18h             ;Ausgabe Text:",
                "1001h  0E           DEFB 0Eh,''       ;Kursor auf Zeile=,Spalte=0",
                "1004h               DEFM 'P' ;+Bit7 (Textende)",
            }));
}

}  // namespace
}  // namespace quarnel::testing
