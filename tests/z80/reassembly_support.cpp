/*
 * Runs the reassembler on given bytes and returns or checks the lines it lists. BodyOf goes
 * through ReassemblyOf and drops the two opening lines, and ExpectDecodes compares that body with
 * lines it builds from a case. The other functions build input bytes and expected text.
 */
#include "z80/reassembly_support.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/view_state.h"
#include "z80/reassembler.h"

namespace quarnel::testing {

std::vector<std::string> ReassemblyOf(const std::vector<std::uint8_t>& bytes, ReassemblyOptions options) {
  ViewState state;
  state.Prefs.Umlauts = options.umlauts;
  state.SeparatorLines = options.separators;
  // An empty input gives null for both ends of the range instead of a zero-length block.
  std::unique_ptr<std::uint8_t[]> exact(bytes.empty() ? nullptr : new std::uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  Reassemble(state, exact.get(), exact.get() + bytes.size(), options.address);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < state.Lines.LineCount(); ++i) lines.emplace_back(state.Lines.LineAt(i));
  return lines;
}

std::vector<std::string> BodyOf(const std::vector<std::uint8_t>& bytes, ReassemblyOptions options) {
  std::vector<std::string> lines = ReassemblyOf(bytes, options);
  // Without this, the step over two lines would run past the end of a shorter listing.
  if (lines.size() < 2) return {};
  return std::vector<std::string>(lines.begin() + 2, lines.end());
}

std::string Separator() { return ";" + std::string(75, '-'); }

std::vector<std::uint8_t> TextBytes(std::string_view text, bool bit7OnLast) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (bit7OnLast && !bytes.empty()) bytes.back() |= 0x80;
  return bytes;
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> bytes;
  for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

std::string Slashed(std::string text) {
  for (char& c : text) {
    if (c == '@') c = '\xD8';
  }
  return text;
}

std::string HexOf(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t b : bytes) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xF]);
  }
  return text;
}

void ExpectDecodes(const DecodeCase& c) {
  SCOPED_TRACE(HexOf(c.bytes));
  ASSERT_EQ(c.bytes.size(), c.length) << "a case holds its instruction and nothing more";
  // The extra 00h shows where decoding goes on: an instruction read too short or too long moves or
  // swallows the NOP.
  const std::vector<std::string> body = BodyOf(Concat({c.bytes, {0x00}}));
  ASSERT_EQ(body.size(), 2u);
  std::string codeField = "  " + HexOf(c.bytes);
  // Five characters of address and 15 of code field put the mnemonic at column 20; four code bytes
  // need 13 of the 15.
  codeField.resize(15, ' ');
  EXPECT_EQ(body[0], "1000h" + codeField + std::string(c.text));
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string next = "100Xh  00           NOP";
  // One hex digit is enough here: an instruction of three bytes at 1000h puts the NOP at 1003h.
  next[3] = kDigits[c.length];
  EXPECT_EQ(body[1], next) << "the next instruction starts after " << c.length << " bytes";
}

}  // namespace quarnel::testing
