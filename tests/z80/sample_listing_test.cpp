// The whole reassembly of the sample game, from 2000h in the OEM mode with
// separator lines. Its bytes come from samples/make_samples.py: a jump over
// the start frame, the stack, a text after RST 18h with a cursor position,
// keyboard input, ROM calls and a RET.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/view_state.h"
#include "support/whole_file.h"
#include "z80/reassembler.h"

namespace quarnel {
namespace {

const std::string kSeparator = ";---------------------------------------------------------------------------";

const std::vector<std::string> kExpected = {
    ";ORG 2000h",
    kSeparator,
    "2000h  C3 07 20     JP  2007h",
    kSeparator,
    "2003h  00 09 41 0D  DEFB 00,09,'A',0Dh  ;Startrahmen, Kennbuchstabe 'A'",
    kSeparator,
    "2007h  31 56 18     LD SP,1856h         ;Stack",
    "200Ah  DF           RST 18h             ;Ausgabe Text:",
    "200Bh  0C           DEFB 0Ch            ;BS l\366schen",
    "200Ch               DEFM 'ZAHLENRATEN'",
    "2017h  0D           DEFB 0Dh            ;neue Zeile",
    "2018h  0E           DEFB 0Eh,'05','10'  ;Kursor auf Zeile=05,Spalte=10",
    "201Dh               DEFM 'TASTE DR]CKEN:' ;+Bit7 (Textende)",
    "202Bh  3E 07        LD A,07h",
    "202Dh  D3 04        OUT (04h),A         ;PIO1 Daten A (Tastatur)",
    "202Fh  CF           RST 08h             ;Tastaturabfrage nach A",
    "2030h  FE 30        CP 30h",
    "2032h  38 FB        JR C -3             ;202Fh",
    "2034h  FE 3A        CP 3Ah",
    "2036h  30 F7        JR NC -7            ;202Fh",
    "2038h  D7           RST 10h             ;Zeichen in A an Schirm",
    "2039h  CD EE 07     CALL 07EEh          ;OUTHEX",
    "203Ch  21 00 18     LD HL,1800h         ;Adresse Kursorposition",
    "203Fh  06 03        LD B,03h",
    "2041h  CD 87 02     CALL 0287h          ;UP Tonausgabe",
    "2044h  10 FB        DJNZ -3             ;2041h",
    "2046h  CD FA 07     CALL 07FAh          ;TASTE",
    "2049h  FE 0D        CP 0Dh",
    "204Bh  C2 07 20     JP NZ,2007h",
    "204Eh  C9           RET",
    kSeparator,
};

TEST(SampleListing, WholeReassemblyOfTheGame) {
  const std::vector<std::uint8_t> bytes =
      testing::WholeFileBytes(std::string(QUARNEL_SAMPLES_DIR) + "/SPIEL_2000_27FF_2000.BIN");
  ASSERT_EQ(bytes.size(), 79u);
  ViewState state;
  state.Prefs.Umlauts = UmlautMode::OemUmlauts;
  state.SeparatorLines = 1;
  Reassemble(state, bytes.data(), bytes.data() + bytes.size(), 0x2000);
  ASSERT_EQ(state.Lines.LineCount(), kExpected.size());
  for (std::size_t i = 0; i < kExpected.size(); ++i) EXPECT_EQ(state.Lines.LineAt(i), kExpected[i]) << "line " << i;
}

}  // namespace
}  // namespace quarnel
