// A FORTH's dictionary through the analysis: the headers' links and the
// code fields are words, the names data; the label of a word of machine
// code is on its code field, not on the code behind it; a colon word's code
// field leads to the routine that runs it, and its body names code fields.
#include <gtest/gtest.h>

#include <memory>

#include "core/view_state.h"
#include "z80/analysed_body.h"
#include "z80/analysed_listing.h"
#include "z80/program_flow.h"
#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

Lines AnalysedBody(const Bytes& bytes, std::uint16_t origin, const EvidenceRules& rules = {}) {
  AnalysedInput input;
  input.rules = rules;
  return AnalysedLines(bytes, origin, input);
}

// NEXT, DOCOL, three words of machine code (NOP, 1+, HI, whose name's last
// character with bit 7 reads as RET), a colon word GO, the variable of the
// latest header and the start's list; each header a count byte with bit 7,
// the name, the link to the header before, the code field.
const Bytes kDictionary = {
    0x01, 0x4A, 0x40,                                            // 4000h LD BC,404Ah
    0x0A, 0x03, 0x6F,       0x0A,       0x03, 0x67,              // 4003h NEXT: LD A,(BC) ... LD H,A
    0x5E, 0x23, 0x56,       0xEB,       0xE9,                    // 4009h LD E,(HL) ... JP (HL)
    0xC5, 0x13, 0x13,       0x42,       0x4B, 0xC3, 0x03, 0x40,  // 400Eh DOCOL: PUSH BC ... JP 4003h
    0x83, 'N',  'O',        'P' | 0x80, 0x00, 0x00,              // 4016h NOP: name, link 0000h
    0x1E, 0x40, 0xC3,       0x03,       0x40,                    // 401Ch code field 401Eh; JP 4003h
    0x82, '1',  '+' | 0x80, 0x16,       0x40,                    // 4021h 1+: name, link 4016h
    0x28, 0x40, 0xE1,       0x23,       0xE5, 0xC3, 0x03, 0x40,  // 4026h code field 4028h; POP HL ... JP 4003h
    0x82, 'H',  'I' | 0x80, 0x21,       0x40,                    // 402Eh HI: name, link 4021h
    0x35, 0x40, 0x3E,       0x48,       0xD7, 0xC3, 0x03, 0x40,  // 4033h code field 4035h; LD A,'H'; RST 10h; JP 4003h
    0x82, 'G',  'O' | 0x80, 0x2E,       0x40,                    // 403Bh GO: name, link 402Eh
    0x0E, 0x40, 0x33,       0x40,       0x26, 0x40, 0x1C, 0x40,  // 4040h code field DOCOL; body HI, 1+, NOP
    0x3B, 0x40,                                                  // 4048h the latest header
    0x40, 0x40,                                                  // 404Ah the start's list: GO
};

TEST(ForthWords, HeadersLinksCodeFieldsAndBodies) {
  const Lines expected = {
      "L4000:",
      Row("4000h  01 4A 40", "LD BC,404Ah", ";L404A"),
      "L4003:",
      Row("4003h  0A", "LD A,(BC)"),
      Row("4004h  03", "INC BC"),
      Row("4005h  6F", "LD L,A"),
      Row("4006h  0A", "LD A,(BC)"),
      Row("4007h  03", "INC BC"),
      Row("4008h  67", "LD H,A"),
      Row("4009h  5E", "LD E,(HL)"),
      Row("400Ah  23", "INC HL"),
      Row("400Bh  56", "LD D,(HL)"),
      Row("400Ch  EB", "EX DE,HL"),
      Row("400Dh  E9", "JP (HL)"),
      "L400E:",
      Row("400Eh  C5", "PUSH BC"),
      Row("400Fh  13", "INC DE"),
      Row("4010h  13", "INC DE"),
      Row("4011h  42", "LD B,D"),
      Row("4012h  4B", "LD C,E"),
      Row("4013h  C3 03 40", "JP  4003h", ";L4003"),
      "L4016:",
      Row("4016h", "DEFB 83h"),
      Row("4017h", "DEFM 'NO','P'+80h"),
      Row("401Ah", "DEFB 00h,00h"),
      "L401C:",
      Row("401Ch", "DEFW 401Eh"),
      Row("401Eh  C3 03 40", "JP  4003h", ";L4003"),
      "L4021:",
      Row("4021h", "DEFB 82h,31h,ABh"),
      Row("4024h", "DEFW L4016"),
      "L4026:",
      Row("4026h", "DEFW 4028h"),
      Row("4028h  E1", "POP HL"),
      Row("4029h  23", "INC HL"),
      Row("402Ah  E5", "PUSH HL"),
      Row("402Bh  C3 03 40", "JP  4003h", ";L4003"),
      "L402E:",
      Row("402Eh", "DEFB 82h,48h,C9h"),
      Row("4031h", "DEFW L4021"),
      "L4033:",
      Row("4033h", "DEFW 4035h"),
      Row("4035h  3E 48", "LD A,48h"),
      Row("4037h  D7", "RST 10h", ";Zeichen in A an Schirm"),
      Row("4038h  C3 03 40", "JP  4003h", ";L4003"),
      "L403B:",
      Row("403Bh", "DEFB 82h,47h,CFh"),
      Row("403Eh", "DEFW L402E"),
      "L4040:",
      Row("4040h", "DEFW L400E,L4033,L4026,L401C"),
      Row("4048h", "DEFW L403B"),
      "L404A:",
      Row("404Ah", "DEFW L4040"),
      Separator(),
      ";Querverweise:",
      ";L4003  4013h, 401Eh, 402Bh, 4038h",
      ";L400E  4040h",
      ";L4016  4024h",
      ";L401C  4046h",
      ";L4021  4031h",
      ";L4026  4044h",
      ";L402E  403Eh",
      ";L4033  4042h",
      ";L403B  4048h",
      ";L4040  404Ah",
      ";L404A  4000h",
  };
  EXPECT_EQ(AnalysedBody(kDictionary, 0x4000), expected);
}

// Without the dictionary, the code fields lead to the code behind them and
// label it, DOCOL stays data, and nothing links the headers.
TEST(ForthWords, WithoutTheRuleTheCodeBehindTheFieldsIsLabelled) {
  EvidenceRules rules;
  rules.forthWords = false;
  const Lines lines = AnalysedBody(kDictionary, 0x4000, rules);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L401E:"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "L400E:"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "L4016:"), lines.end());
}

}  // namespace
}  // namespace quarnel::testing
