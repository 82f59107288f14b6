// Runs the reassembler on a few bytes and hands back its lines as strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"

namespace quarnel::testing {

struct ReassemblyOptions {
  std::uint32_t address = 0x1000;
  UmlautMode umlauts = UmlautMode::OemUmlauts;
  std::int32_t separators = 0;
};

// Every line of the listing. The bytes are copied into a block of exactly
// their size, so a read past the end trips the address sanitizer.
std::vector<std::string> ReassemblyOf(const std::vector<std::uint8_t>& bytes, ReassemblyOptions options = {});

// The lines after ";ORG" and the separator that always follows it.
std::vector<std::string> BodyOf(const std::vector<std::uint8_t>& bytes, ReassemblyOptions options = {});

// ";" and 75 "-".
std::string Separator();

// The bytes of a text, with bit 7 set on its last byte when asked.
std::vector<std::uint8_t> TextBytes(std::string_view text, bool bit7OnLast = false);

// Joins byte runs: Concat({0xDF}, TextBytes("OK", true), {0xC9}).
std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts);

// One instruction: its bytes, the OperandText it lists (from column 20 on)
// and the number of bytes it takes.
struct DecodeCase {
  std::vector<std::uint8_t> bytes;
  std::string_view text;
  std::size_t length;
};

// Lists the case's bytes followed by a 00h at 1000h (OEM mode, no separators)
// and expects the instruction line, showing exactly its bytes, then the NOP
// of the 00h at the address after the instruction.
void ExpectDecodes(const DecodeCase& c);

// Expected lines of the AC1 umlaut mode write its slashed zero Ø as "@";
// this turns each "@" into the byte D8h.
std::string Slashed(std::string text);

// The comment of bytes cut off by the end of the range.
inline const std::string kCutOff = ";unvollst\344ndig (Dateiende)";

// The bytes as "XX XX" for messages.
std::string HexOf(const std::vector<std::uint8_t>& bytes);

}  // namespace quarnel::testing
