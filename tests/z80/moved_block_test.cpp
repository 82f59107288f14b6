// The addresses of a file with moved blocks: every byte of a block runs at
// one address, every address names one byte at most, the load place none.
#include "z80/moved_block.h"

#include <gtest/gtest.h>

#include <random>

#include "core/view_state.h"
#include "support/pasmo.h"
#include "z80/analysed_listing.h"
#include "z80/assembler_source.h"
#include "z80/program_flow.h"

namespace quarnel {
namespace {

// A file of 32 bytes at 2000h; its bytes 200Eh-201Fh run at 4000h, and its
// bytes 2004h-2007h at FFFEh, on to 0001h.
MovedBlocks TwoBlocks() { return MovedBlocks({{0x4000, 0x200E, 0x201F}, {0xFFFE, 0x2004, 0x2007}}, 0x2000, 32); }

TEST(MovedBlocks, AnAddressNamesTheByteThatRunsThere) {
  const MovedBlocks moved = TwoBlocks();
  const struct {
    std::uint16_t address;
    std::optional<std::size_t> offset;
  } cases[] = {
      {0x4000, 0x0E},         {0x4011, 0x1F},         {0x4012, std::nullopt},  // the run range's ends
      {0x3FFF, std::nullopt}, {0xFFFE, 0x04},         {0x0001, 0x07},          // a run range that wraps
      {0x0002, std::nullopt}, {0x2000, 0x00},         {0x2003, 0x03},          // the file outside the blocks
      {0x2004, std::nullopt}, {0x200E, std::nullopt}, {0x201F, std::nullopt},  // load places
      {0x2008, 0x08},         {0x200D, 0x0D},         {0x2020, std::nullopt},  // between them; the file's end
  };
  for (const auto& c : cases) EXPECT_EQ(moved.OffsetOf(c.address), c.offset) << std::hex << c.address;
}

TEST(MovedBlocks, EveryByteRunsAtOneAddressInItsStretch) {
  const MovedBlocks moved = TwoBlocks();
  const struct {
    std::size_t offset;
    std::uint16_t address;
    std::size_t stretchEnd;
  } cases[] = {
      {0x00, 0x2000, 0x04}, {0x03, 0x2003, 0x04}, {0x04, 0xFFFE, 0x08}, {0x07, 0x0001, 0x08},
      {0x08, 0x2008, 0x0E}, {0x0E, 0x4000, 0x20}, {0x1F, 0x4011, 0x20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(moved.AddressAt(c.offset), c.address) << c.offset;
    EXPECT_EQ(moved.StretchEnd(c.offset), c.stretchEnd) << c.offset;
    EXPECT_EQ(moved.OffsetOf(c.address), c.offset) << c.offset;
  }
}

TEST(MovedBlocks, OnlyTheBytesInTheFileCountAndBlocksThatMeetAreLeftOut) {
  const MovedBlocks moved({{0x5000, 0x1FF0, 0x2001},   // begins before the file: 2000h-2001h run at 5010h
                           {0x4000, 0x201E, 0x20FF},   // runs past its end: 201Eh-201Fh run at 4000h
                           {0x6000, 0x2001, 0x2002},   // shares 2001h with the first
                           {0x4001, 0x2010, 0x2011},   // would run at 4001h, where 201Fh runs
                           {0x7000, 0x3000, 0x3010}},  // lies outside the file
                          0x2000, 32);
  ASSERT_EQ(moved.Blocks().size(), 2U);
  EXPECT_EQ(moved.AddressAt(0x00), 0x5010);
  EXPECT_EQ(moved.AddressAt(0x02), 0x2002);
  EXPECT_EQ(moved.AddressAt(0x1F), 0x4001);
  EXPECT_EQ(moved.OffsetOf(0x5011), std::optional<std::size_t>(0x01));
  EXPECT_EQ(moved.OffsetOf(0x5012), std::nullopt);
}

// In a moved block a relative jump is written by its distance from itself,
// the displacement plus two: every number of digits, both signs and none.
// Eight JRs at 2000h run at 4000h, each traced.
TEST(MovedBlocks, RelativeJumpsGoByTheirDistance) {
  const std::uint8_t displacements[] = {0x08, 0x07, 0x62, 0x61, 0x7F, 0x80, 0xFE, 0xF4};
  const char* const distances[] = {"$+10", "$+9", "$+100", "$+99", "$+129", "$-126", "$", "$-10"};
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint16_t> entries;
  for (const std::uint8_t d : displacements) {
    entries.push_back(static_cast<std::uint16_t>(0x4000 + bytes.size()));
    bytes.push_back(0x18);
    bytes.push_back(d);
  }
  UserSteering steering;
  steering.moved.push_back({0x4000, 0x2000, 0x200F});
  const ByteView view(bytes.data(), bytes.size());
  Listing source;
  WriteAssemblerSource(AnalyseProgramFlow(view, 0x2000, entries, steering), UmlautMode::OemUmlauts, source);
  std::size_t at = 0;
  for (const char* distance : distances) {
    const std::string jump = std::string("        JR ") + distance;
    while (at < source.LineCount() && source.LineAt(at).substr(0, jump.size() + 1) != jump + " " &&
           source.LineAt(at) != jump) {
      ++at;
    }
    ASSERT_LT(at, source.LineCount()) << "missing: " << jump;
    ++at;
  }
  const testing::Assembled assembled = testing::AssembleWithPasmo(source);
  ASSERT_TRUE(assembled.bytes.has_value()) << assembled.messages;
  EXPECT_EQ(*assembled.bytes, bytes);
}

// Random bytes with random blocks moved anywhere (over the file itself, past
// FFFFh, into each other's way) and entries where they run: the listing is
// made, and the source still assembles with pasmo to the file's bytes.
TEST(MovedBlocks, RandomBlocksOfRandomBytesStillAssembleToTheirBytes) {
  std::mt19937 random(24);
  for (int round = 0; round < 24; ++round) {
    std::vector<std::uint8_t> bytes(64 + random() % 448);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    UserSteering steering;
    std::vector<std::uint16_t> entries = {0x2000};
    for (unsigned block = 0; block < 1 + random() % 3; ++block) {
      const auto first = static_cast<std::uint16_t>(0x2000 + random() % bytes.size());
      const auto last = static_cast<std::uint16_t>(first + random() % 64);
      const auto runAt = static_cast<std::uint16_t>(random() % 4 == 0 ? 0x2000 + random() % 256 : random());
      steering.moved.push_back({runAt, first, last});
      for (int entry = 0; entry < 4; ++entry) entries.push_back(static_cast<std::uint16_t>(runAt + random() % 64));
    }
    const ByteView view(bytes.data(), bytes.size());
    const ProgramFlow flow = AnalyseProgramFlow(view, 0x2000, entries, steering);
    ViewState state;
    state.Prefs.Umlauts = UmlautMode::OemUmlauts;
    ReassembleAnalysed(state, flow);
    EXPECT_GT(state.Lines.LineCount(), 0U);
    Listing source;
    WriteAssemblerSource(flow, UmlautMode::OemUmlauts, source);
    const testing::Assembled assembled = testing::AssembleWithPasmo(source);
    ASSERT_TRUE(assembled.bytes.has_value()) << "round " << round << "\n" << assembled.messages;
    EXPECT_EQ(*assembled.bytes, bytes) << "round " << round;
  }
}

}  // namespace
}  // namespace quarnel
