// Moving about an analysed listing whose moved block shows the addresses it
// runs at: follow, go to an address, the hex search and the span of marked
// lines all find the block's bytes by those addresses, and its load place
// by the file's.
#include "shell/listing_navigation.h"

#include <gtest/gtest.h>

#include "loaded_program.h"
#include "moving_program.h"
#include "shell/steering_file.h"
#include "views/program_analysis.h"
#include "z80/analysed_listing.h"

namespace quarnel {
namespace {

class MovedBlockNavigation : public ::testing::Test {
 protected:
  MovedBlockNavigation() : state_(LoadedProgram(kMovingProgram)) {
    state_.AnalyseFlow = true;
    Analyse("runs-at 4000 200E-201F\n");
  }

  void Analyse(const char* steering) {
    state_.Steering = ParseSteering(steering).steering;
    state_.Lines.Clear();
    ReassembleAnalysed(state_, AnalyseLoadedProgram(state_));
  }

  // The line that begins with the text.
  std::size_t Line(std::string_view start) const {
    for (std::size_t i = 0; i < state_.Lines.LineCount(); ++i) {
      if (state_.Lines.LineAt(i).starts_with(start)) return i;
    }
    ADD_FAILURE() << "no line begins with " << start;
    return 0;
  }

  std::string ShownLine(std::optional<std::size_t> line) const {
    return line ? std::string(state_.Lines.LineAt(*line)) : std::string("(none)");
  }

  ViewState state_;
};

struct FollowCase {
  const char* from;  // the start of the line followed
  std::optional<std::uint16_t> target;
  const char* arrival;  // the start of the line gone to
};

const FollowCase kFollowCases[] = {
    {"200Bh", 0x4000, "4000h"},  // JP 4000h: into the block, where it runs
    {"4004h", 0x4002, "4002h"},  // DJNZ inside the block, from the address it runs at
    {"4006h", 0x400C, "400Ch"},  // CALL 400Ch
    {"4009h", 0x400C, "400Ch"},  // JR
    {"400Fh", 0x2000, "2000h"},  // JP 2000h: out of the block
    {"2000h", 0x200E, "4000h"},  // LD HL,200Eh: the load place, shown where the block runs
    {"L4000:", std::nullopt, ""},
};

TEST_F(MovedBlockNavigation, FollowGoesWhereTheJumpGoes) {
  for (const FollowCase& c : kFollowCases) {
    const std::optional<std::uint16_t> target = FollowTarget(state_, Line(c.from));
    EXPECT_EQ(target, c.target) << c.from;
    if (!target || !c.target) continue;
    EXPECT_EQ(LineOfAddress(state_, *target), Line(c.arrival)) << c.from;
  }
}

// The program copies the block itself and jumps there: without the user's
// runs-at the analysis moves it, and following and going to addresses go
// by the addresses it runs at all the same.
TEST_F(MovedBlockNavigation, TheBlockTheAnalysisMovesIsFollowedAlike) {
  Analyse("");
  for (const FollowCase& c : kFollowCases) {
    const std::optional<std::uint16_t> target = FollowTarget(state_, Line(c.from));
    EXPECT_EQ(target, c.target) << c.from;
    if (!target || !c.target) continue;
    EXPECT_EQ(LineOfAddress(state_, *target), Line(c.arrival)) << c.from;
  }
  EXPECT_EQ(ShownLine(LineOfAddress(state_, 0x2010)), ShownLine(Line("4002h")));
}

TEST_F(MovedBlockNavigation, GoToAnAddressFindsTheLineOfTheByte) {
  const struct {
    std::uint16_t address;
    const char* line;
  } cases[] = {
      {0x4003, "4003h"},  // where the block runs
      {0x4007, "4006h"},  // inside the CALL
      {0x2010, "4002h"},  // the load place of 4002h
      {0x201F, "400Fh"},  // the block's last byte, inside the JP
      {0x200B, "200Bh"},  // before the block
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownLine(LineOfAddress(state_, c.address)), ShownLine(Line(c.line))) << std::hex << c.address;
  }
}

TEST_F(MovedBlockNavigation, TheHexSearchSelectsTheLineWhereTheBytesBegin) {
  const std::optional<FindHit> call = FindBytes(state_, {0xCD, 0x0C, 0x40}, 0, FindDirection::Forward, true);
  ASSERT_TRUE(call.has_value());
  EXPECT_EQ(ShownLine(call->line), ShownLine(Line("4006h")));
  // Across the block's beginning: JP 4000h and LD B,08h.
  const std::optional<FindHit> across = FindBytes(state_, {0x40, 0x06}, 0, FindDirection::Forward, true);
  ASSERT_TRUE(across.has_value());
  EXPECT_EQ(ShownLine(across->line), ShownLine(Line("200Bh")));
  // From the first RST 10h on to the next, and from there round to the first.
  const std::optional<FindHit> next = FindBytes(state_, {0xD7}, Line("4003h"), FindDirection::Forward, false);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(ShownLine(next->line), ShownLine(Line("400Eh")));
  const std::optional<FindHit> round = FindBytes(state_, {0xD7}, Line("400Eh"), FindDirection::Forward, false);
  ASSERT_TRUE(round.has_value());
  EXPECT_EQ(ShownLine(round->line), ShownLine(Line("4003h")));
  EXPECT_TRUE(round->wrapped);
}

// The span of marked lines is where the file holds their bytes: a block
// directive made of it means those bytes.
TEST_F(MovedBlockNavigation, MarkedLinesOfTheBlockSpanItsLoadPlace) {
  const struct {
    const char* first;
    const char* last;
    std::uint16_t from;
    std::uint16_t to;
  } cases[] = {
      {"4004h", "4006h", 0x2012, 0x2016},
      {"400Fh", "400Fh", 0x201D, 0x201F},  // the file's last line
      {"2009h", "4000h", 0x2009, 0x200F},  // across the block's beginning
  };
  for (const auto& c : cases) {
    const std::optional<AddressSpan> span = SpanOfLines(state_, Line(c.first), Line(c.last));
    ASSERT_TRUE(span.has_value()) << c.first;
    EXPECT_EQ(span->first, c.from) << c.first;
    EXPECT_EQ(span->last, c.to) << c.first;
  }
}

// Behind the block's end line the lines show the file's addresses again.
TEST_F(MovedBlockNavigation, BehindTheBlockTheLinesShowTheFilesAddresses) {
  Analyse("runs-at 4000 200E-2016\n");
  ASSERT_EQ(ShownLine(Line("2017h")), "2017h               DEFB 18h,01h,C9h,3Eh,0Dh,D7h,C3h,00h");
  EXPECT_EQ(ShownLine(LineOfAddress(state_, 0x201F)), ShownLine(Line("201Fh")));
  EXPECT_EQ(ShownLine(LineOfAddress(state_, 0x2014)), ShownLine(Line("4006h")));
  const std::optional<FindHit> jump = FindBytes(state_, {0xC3, 0x00, 0x20}, 0, FindDirection::Forward, true);
  ASSERT_TRUE(jump.has_value());
  EXPECT_EQ(ShownLine(jump->line), ShownLine(Line("2017h")));
  const std::optional<AddressSpan> span = SpanOfLines(state_, Line("4006h"), Line("2017h"));
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(span->first, 0x2014);
  EXPECT_EQ(span->last, 0x201E);
}

}  // namespace
}  // namespace quarnel
