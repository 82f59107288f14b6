// Every row of the unprefixed table, with its text and its length.
#include <gtest/gtest.h>

#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

// Compares single instructions without a prefix with their expected text and length. The tests
// split the codes by their top two bits: 00h to 3Fh here, 40h to BFh next, then C0h and above,
// with the restarts in a test of their own. Each case goes to ExpectDecodes as bytes, text and
// length, where the length counts the operand bytes too. The last test calls BodyOf directly,
// because it needs start addresses near the two ends of memory.
TEST(UnprefixedDecode, RowsOfXIs0) {
  // Relative jumps show the distance from the instruction's own address, which is the signed
  // operand plus the 2 bytes of the instruction. 05h gives +7 and 1007h, FEh gives +0, a jump to
  // itself, and 80h gives -128 + 2 = -126 and 0F82h. Words are stored low byte first, so 34 12
  // reads as 1234h.
  const DecodeCase cases[] = {
      {{0x00}, "NOP", 1},
      {{0x08}, "EX AF/AF'", 1},
      {{0x10, 0x05}, "DJNZ +7             ;1007h", 2},
      {{0x18, 0xFE}, "JR +0               ;1000h", 2},
      {{0x20, 0x05}, "JR NZ +7            ;1007h", 2},
      {{0x28, 0x80}, "JR Z -126           ;0F82h", 2},
      {{0x30, 0x7F}, "JR NC +129          ;1081h", 2},
      {{0x38, 0xFF}, "JR C +1             ;1001h", 2},
      {{0x01, 0x34, 0x12}, "LD BC,1234h", 3},
      {{0x11, 0x34, 0x12}, "LD DE,1234h", 3},
      {{0x21, 0x34, 0x12}, "LD HL,1234h", 3},
      {{0x31, 0xFF, 0xFF}, "LD SP,FFFFh", 3},
      {{0x09}, "ADD HL,BC", 1},
      {{0x39}, "ADD HL,SP", 1},
      {{0x02}, "LD (BC),A", 1},
      {{0x12}, "LD (DE),A", 1},
      {{0x22, 0x34, 0x12}, "LD (1234h),HL", 3},
      {{0x32, 0x34, 0x12}, "LD (1234h),A", 3},
      {{0x0A}, "LD A,(BC)", 1},
      {{0x1A}, "LD A,(DE)", 1},
      {{0x2A, 0x34, 0x12}, "LD HL,(1234h)", 3},
      {{0x3A, 0x34, 0x12}, "LD A,(1234h)", 3},
      {{0x03}, "INC BC", 1},
      {{0x33}, "INC SP", 1},
      {{0x0B}, "DEC BC", 1},
      {{0x2B}, "DEC HL", 1},
      {{0x04}, "INC B", 1},
      {{0x34}, "INC (HL)", 1},
      {{0x3C}, "INC A", 1},
      {{0x05}, "DEC B", 1},
      {{0x35}, "DEC (HL)", 1},
      {{0x2D}, "DEC L", 1},
      {{0x06, 0xFF}, "LD B,FFh", 2},
      {{0x36, 0x0D}, "LD (HL),0Dh", 2},
      {{0x3E, 0x00}, "LD A,00h", 2},
      {{0x07}, "RLCA", 1},
      {{0x0F}, "RRCA", 1},
      {{0x17}, "RLA", 1},
      {{0x1F}, "RRA", 1},
      {{0x27}, "DAA", 1},
      {{0x2F}, "CPL", 1},
      {{0x37}, "SCF", 1},
      {{0x3F}, "CCF", 1},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

TEST(UnprefixedDecode, RowsOfXIs1And2) {
  // 76h is HALT, although its place in the pattern of the LD codes would make it LD (HL),(HL).
  // ADD, ADC and SBC name A as their first operand, whereas SUB, AND, XOR, OR and CP show only the
  // second one.
  const DecodeCase cases[] = {
      {{0x76}, "HALT", 1},      {{0x40}, "LD B,B", 1},  {{0x41}, "LD B,C", 1},     {{0x53}, "LD D,E", 1},
      {{0x66}, "LD H,(HL)", 1}, {{0x6F}, "LD L,A", 1},  {{0x70}, "LD (HL),B", 1},  {{0x77}, "LD (HL),A", 1},
      {{0x7E}, "LD A,(HL)", 1}, {{0x80}, "ADD A,B", 1}, {{0x8E}, "ADC A,(HL)", 1}, {{0x90}, "SUB B", 1},
      {{0x9F}, "SBC A,A", 1},   {{0xA1}, "AND C", 1},   {{0xAA}, "XOR D", 1},      {{0xB3}, "OR E", 1},
      {{0xBE}, "CP (HL)", 1},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

TEST(UnprefixedDecode, RowsOfXIs3) {
  // The unconditional JP is expected with two blanks before its address and the conditional forms
  // with one before the condition, and the comparison depends on that spacing. CBh, DDh, EDh and
  // FDh are absent because they are prefixes.
  const DecodeCase cases[] = {
      {{0xC0}, "RET NZ", 1},
      {{0xC8}, "RET Z", 1},
      {{0xD0}, "RET NC", 1},
      {{0xD8}, "RET C", 1},
      {{0xE0}, "RET PO", 1},
      {{0xE8}, "RET PE", 1},
      {{0xF0}, "RET P", 1},
      {{0xF8}, "RET M", 1},
      {{0xC1}, "POP BC", 1},
      {{0xD1}, "POP DE", 1},
      {{0xE1}, "POP HL", 1},
      {{0xF1}, "POP AF", 1},
      {{0xC9}, "RET", 1},
      {{0xD9}, "EXX", 1},
      {{0xE9}, "JP (HL)", 1},
      {{0xF9}, "LD SP,HL", 1},
      {{0xC2, 0x34, 0x12}, "JP NZ,1234h", 3},
      {{0xFA, 0x34, 0x12}, "JP M,1234h", 3},
      {{0xC3, 0x34, 0x12}, "JP  1234h", 3},
      {{0xD3, 0x0C}, "OUT (0Ch),A", 2},
      {{0xDB, 0x04}, "IN A,(04h)", 2},
      {{0xE3}, "EX (SP),HL", 1},
      {{0xEB}, "EX DE,HL", 1},
      {{0xF3}, "DI", 1},
      {{0xFB}, "EI", 1},
      {{0xC4, 0x34, 0x12}, "CALL NZ,1234h", 3},
      {{0xEC, 0x34, 0x12}, "CALL PE,1234h", 3},
      {{0xC5}, "PUSH BC", 1},
      {{0xF5}, "PUSH AF", 1},
      {{0xCD, 0x34, 0x12}, "CALL 1234h", 3},
      {{0xC6, 0x01}, "ADD A,01h", 2},
      {{0xCE, 0x01}, "ADC A,01h", 2},
      {{0xD6, 0x01}, "SUB 01h", 2},
      {{0xDE, 0x01}, "SBC A,01h", 2},
      {{0xE6, 0x0F}, "AND 0Fh", 2},
      {{0xEE, 0x0F}, "XOR 0Fh", 2},
      {{0xF6, 0x80}, "OR 80h", 2},
      {{0xFE, 0x0D}, "CP 0Dh", 2},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// RST 18h announces a text; it is listed with the text blocks.
TEST(UnprefixedDecode, RestartsWithTheirComments) {
  // The restart address is the code minus C7h: CFh gives 08h and FFh gives 38h. Of the codes
  // listed here, only CFh and D7h carry a comment.
  const DecodeCase cases[] = {
      {{0xC7}, "RST 00h", 1},
      {{0xCF}, "RST 08h             ;Tastaturabfrage nach A", 1},
      {{0xD7}, "RST 10h             ;Zeichen in A an Schirm", 1},
      {{0xE7}, "RST 20h", 1},
      {{0xEF}, "RST 28h", 1},
      {{0xF7}, "RST 30h", 1},
      {{0xFF}, "RST 38h", 1},
  };
  for (const DecodeCase& c : cases) ExpectDecodes(c);
}

// Relative targets wrap like addresses.
TEST(UnprefixedDecode, RelativeTargetsWrapAroundTheAddressSpace) {
  // FFF0h + 2 + 127 is 10071h, and 16 bits keep 0071h. The distance is still shown as +129, so
  // only the target wraps.
  EXPECT_EQ(BodyOf({0x18, 0x7F}, {.address = 0xFFF0}),
            std::vector<std::string>{"FFF0h  18 7F        JR +129             ;0071h"});
  // The same in the other direction: 0010h - 126 falls below zero and comes out as FF92h.
  EXPECT_EQ(BodyOf({0x10, 0x80}, {.address = 0x0010}),
            std::vector<std::string>{"0010h  10 80        DJNZ -126           ;FF92h"});
}

}  // namespace
}  // namespace quarnel::testing
