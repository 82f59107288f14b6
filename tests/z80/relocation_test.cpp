// Blocks a program copies with LDIR or LDDR and then enters where it copied
// them: traced and labelled there, as the user's runs-at would have them.
#include "z80/relocation.h"

#include <gtest/gtest.h>

#include <algorithm>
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

Lines AnalysedBody(const Bytes& bytes, std::uint16_t origin, const UserSteering& steering = {}) {
  AnalysedInput input;
  input.steering = steering;
  return AnalysedLines(bytes, origin, input);
}

bool Holds(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// LD HL,source; LD DE,target; LD BC,length; the block move; a jump into the target.
Bytes Mover(std::uint8_t move, std::uint16_t hl, std::uint16_t de, std::uint16_t bc, std::uint8_t enter,
            std::uint16_t entered) {
  const auto low = [](std::uint16_t w) { return static_cast<std::uint8_t>(w); };
  const auto high = [](std::uint16_t w) { return static_cast<std::uint8_t>(w >> 8); };
  return {0x21,    low(hl),  high(hl), 0x11, low(de), high(de),     0x01,
          low(bc), high(bc), 0xED,     move, enter,   low(entered), high(entered)};
}

// A routine copied to 5000h and jumped to there.
const Bytes kCopiedRoutine = Concat({Mover(0xB0, 0x200E, 0x5000, 4, 0xC3, 0x5000), {0x3E, 0x2A, 0xD7, 0xC9}});

TEST(RelocatedBlocks, CopiedByLdirAndEnteredThere) {
  EXPECT_EQ(AnalysedBody(kCopiedRoutine, 0x2000), (Lines{
                                                      "L2000:",
                                                      Row("2000h  21 0E 20", "LD HL,200Eh"),
                                                      Row("2003h  11 00 50", "LD DE,5000h", ";L5000"),
                                                      Row("2006h  01 04 00", "LD BC,0004h"),
                                                      Row("2009h  ED B0", "LDIR"),
                                                      Row("200Bh  C3 00 50", "JP  5000h", ";L5000"),
                                                      ";Block 200Eh-2011h l\344uft ab 5000h",
                                                      "L5000:",
                                                      Row("5000h  3E 2A", "LD A,2Ah"),
                                                      Row("5002h  D7", "RST 10h", ";Zeichen in A an Schirm"),
                                                      Row("5003h  C9", "RET"),
                                                      ";Ende des Blocks ab 5000h",
                                                      Separator(),
                                                      ";Querverweise:",
                                                      ";L5000  2003h, 200Bh",
                                                  }));
}

// LDDR copies from the end down: HL and DE name the last bytes. The call
// lands inside the block.
TEST(RelocatedBlocks, CopiedByLddrFromTheEnd) {
  const Bytes bytes = Concat({Mover(0xB8, 0x2011, 0x6003, 4, 0xCD, 0x6001), {0xC9, 0x00, 0xAF, 0xC9}});
  const Lines lines = AnalysedBody(bytes, 0x2000);
  EXPECT_TRUE(Holds(lines, ";Block 200Eh-2011h l\344uft ab 6000h"));
  EXPECT_TRUE(Holds(lines, Row("6002h  AF", "XOR A")));
}

// The address the block runs at loaded and jumped through: LD HL,5000h; JP (HL).
TEST(RelocatedBlocks, EnteredThroughARegister) {
  Bytes bytes = Mover(0xB0, 0x2010, 0x5000, 4, 0x21, 0x5000);  // LD HL,5000h in place of the jump
  bytes.insert(bytes.end(), {0xE9, 0x00});                     // JP (HL); a byte of padding
  bytes.insert(bytes.end(), {0x3E, 0x2A, 0xD7, 0xC9});
  const Lines lines = AnalysedBody(bytes, 0x2000);
  EXPECT_TRUE(Holds(lines, ";Block 2010h-2013h l\344uft ab 5000h"));
  EXPECT_TRUE(Holds(lines, Row("5000h  3E 2A", "LD A,2Ah")));
}

// No block moves where the program does not enter the target, where its
// loads are not all seen before the move, where the target lies in the
// file, or where the block holds jumps alone (restart vectors set in RAM);
// the user's runs-at beats the one found.
TEST(RelocatedBlocks, OnlyWithEvidenceAndNotAgainstTheUser) {
  const auto moved = [](const Lines& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with(";Block "); });
  };
  // Copied, but jumped to elsewhere.
  EXPECT_FALSE(
      moved(AnalysedBody(Concat({Mover(0xB0, 0x200E, 0x5000, 4, 0xC3, 0x5100), {0x3E, 0x2A, 0xD7, 0xC9}}), 0x2000)));
  // The length comes from memory: LD BC,(nn) in place of LD BC,nn.
  Bytes unknownLength = kCopiedRoutine;
  unknownLength[6] = 0xED;
  unknownLength.insert(unknownLength.begin() + 7, 0x4B);
  EXPECT_FALSE(moved(AnalysedBody(unknownLength, 0x2000)));
  // Moved inside the file itself.
  EXPECT_FALSE(
      moved(AnalysedBody(Concat({Mover(0xB0, 0x200E, 0x2010, 4, 0xC3, 0x2010), {0x3E, 0x2A, 0xD7, 0xC9}}), 0x2000)));
  // Jumps copied to the restart vectors.
  EXPECT_FALSE(moved(AnalysedBody(
      Concat({Mover(0xB0, 0x200E, 0x1802, 6, 0xC3, 0x1805), {0xC3, 0x14, 0x20, 0xC3, 0x14, 0x20, 0xC9}}), 0x2000)));
  UserSteering steering;
  steering.moved.push_back({0x7000, 0x200E, 0x2011});
  const Lines lines = AnalysedBody(kCopiedRoutine, 0x2000, steering);
  EXPECT_TRUE(Holds(lines, ";Block 200Eh-2011h l\344uft ab 7000h"));
  EXPECT_FALSE(Holds(lines, ";Block 200Eh-2011h l\344uft ab 5000h"));
}

}  // namespace
}  // namespace quarnel::testing
