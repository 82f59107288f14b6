// The Listing keeps its lines back to back, each ended by an LF: every line
// must come back as it was appended, and the text must hold them in order.
#include "core/listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace quarnel {
namespace {

// Keeps every block a streaming Listing hands on.
struct BlockRecorder final : ListingSink {
  void Take(std::string_view text) override { blocks.emplace_back(text); }
  std::string All() const {
    std::string all;
    for (const std::string& block : blocks) all += block;
    return all;
  }
  std::vector<std::string> blocks;
};

TEST(Listing, GivesBackEveryLineAsAppendedAndTheWholeTextWithLineFeeds) {
  Listing listing;
  listing.AppendLine("0000h  E1           POP HL");
  listing.AppendLine("");
  listing.AppendLine("M\344rz");
  ASSERT_EQ(listing.LineCount(), 3u);
  EXPECT_EQ(listing.LineAt(0), "0000h  E1           POP HL");
  EXPECT_EQ(listing.LineAt(1), "");
  EXPECT_EQ(listing.LineAt(2), "M\344rz");
  EXPECT_EQ(listing.LineAt(3), "");
  EXPECT_EQ(listing.LastLine(), "M\344rz");
  EXPECT_EQ(listing.Text(), "0000h  E1           POP HL\n\nM\344rz\n");
}

TEST(Listing, ALineFeedInsideALineStaysInThatLine) {
  Listing listing;
  listing.AppendLine("A\nB");
  listing.AppendLine("C");
  EXPECT_EQ(listing.LineAt(0), "A\nB");
  EXPECT_EQ(listing.LineAt(1), "C");
  EXPECT_EQ(listing.Text(), "A\nB\nC\n");
}

TEST(Listing, ClearLeavesNoLineNoTextAndNoSelection) {
  Listing listing;
  listing.AppendLine("X");
  listing.SelectFirstLine();
  listing.Clear();
  EXPECT_EQ(listing.LineCount(), 0u);
  EXPECT_EQ(listing.LastLine(), "");
  EXPECT_EQ(listing.Text(), "");
  EXPECT_EQ(listing.SelectedLine(), Listing::kNoSelection);
}

TEST(Listing, ALineWrittenInPlaceKeepsOnlyTheBytesItsEndCounts) {
  Listing listing;
  listing.AppendLine("A");
  char* room = listing.LineRoom(8);
  std::memcpy(room, "LD A,B  ", 8);
  listing.EndLine(6);
  listing.AppendLine("C");
  ASSERT_EQ(listing.LineCount(), 3u);
  EXPECT_EQ(listing.LineAt(1), "LD A,B");
  EXPECT_EQ(listing.Text(), "A\nLD A,B\nC\n");
}

// The storage grows by copying what was written; more lines than reserved, and
// lines longer than the whole room so far, must all come back.
TEST(Listing, LinesBeyondTheReservedRoomComeBackWhole) {
  Listing listing;
  listing.Reserve(2, 4);
  const std::string longLine(5000, 'x');
  for (int i = 0; i < 100; ++i) listing.AppendLine(i % 10 == 0 ? std::string_view(longLine) : "0123456789");
  ASSERT_EQ(listing.LineCount(), 100u);
  EXPECT_EQ(listing.LineAt(0), longLine);
  EXPECT_EQ(listing.LineAt(99), "0123456789");
  EXPECT_EQ(listing.Text().size(), 10 * 5001u + 90 * 11u);
}

TEST(Listing, ACopyHoldsTheSameLinesAndAMovedFromListingIsEmpty) {
  Listing listing;
  listing.AppendLine("A");
  listing.AppendLine("B");
  listing.SelectLine(1);
  Listing copy = listing;
  EXPECT_EQ(copy.Text(), "A\nB\n");
  EXPECT_EQ(copy.SelectedLine(), 1);
  copy.AppendLine("C");
  EXPECT_EQ(listing.Text(), "A\nB\n");
  Listing moved = std::move(copy);
  EXPECT_EQ(moved.Text(), "A\nB\nC\n");
  EXPECT_EQ(copy.LineCount(), 0u);  // NOLINT(bugprone-use-after-move): a moved-from Listing is empty
  EXPECT_EQ(copy.Text(), "");
  copy.AppendLine("D");
  EXPECT_EQ(copy.Text(), "D\n");
}

// A block of 16 bytes holds three lines of "0123" (five bytes each with the
// LF): the fourth finds it full.
TEST(StreamingListing, HandsOnFinishedLinesInOrderWhenTheBlockIsFullAndTheRestAtFlush) {
  BlockRecorder sink;
  Listing listing;
  listing.StreamTo(sink, 16);
  listing.AppendLine("0123");
  listing.AppendLine("4567");
  listing.AppendLine("89AB");
  EXPECT_TRUE(sink.blocks.empty());
  listing.AppendLine("CDEF");
  ASSERT_EQ(sink.blocks.size(), 1u);
  // The last line before the full block stays held, for a builder that looks back at it.
  EXPECT_EQ(sink.blocks[0], "0123\n4567\n");
  EXPECT_EQ(listing.LastLine(), "CDEF");
  EXPECT_EQ(listing.LineCount(), 4u);
  EXPECT_EQ(listing.LineAt(0), "");  // handed on
  EXPECT_EQ(listing.LineAt(2), "89AB");
  EXPECT_EQ(listing.LineAt(3), "CDEF");
  EXPECT_EQ(listing.LineAt(4), "");
  listing.Flush();
  EXPECT_EQ(sink.All(), "0123\n4567\n89AB\nCDEF\n");
  EXPECT_EQ(listing.LineCount(), 4u);
  EXPECT_EQ(listing.LastLine(), "");
}

TEST(StreamingListing, LastLineIsTheOneJustAppendedWhenItsRoomMadeTheBlockGoOut) {
  BlockRecorder sink;
  Listing listing;
  listing.StreamTo(sink, 16);
  for (const char* line : {"AAAAAA", "BBBBBB", ";-----"}) listing.AppendLine(line);
  ASSERT_EQ(sink.blocks.size(), 1u);
  EXPECT_EQ(listing.LastLine(), ";-----");
  char* room = listing.LineRoom(12);
  std::memcpy(room, "LD A,B      ", 12);
  listing.EndLine(6);
  EXPECT_EQ(listing.LastLine(), "LD A,B");
  listing.Flush();
  EXPECT_EQ(sink.All(), "AAAAAA\nBBBBBB\n;-----\nLD A,B\n");
}

TEST(StreamingListing, ALineLongerThanTheBlockGoesOutWhole) {
  BlockRecorder sink;
  Listing listing;
  listing.StreamTo(sink, 16);
  const std::string longLine(100, 'x');
  listing.AppendLine("A");
  listing.AppendLine(longLine);
  EXPECT_EQ(listing.LastLine(), longLine);
  listing.AppendLine("B");
  EXPECT_EQ(listing.LastLine(), "B");
  listing.AppendLine(longLine);
  listing.Flush();
  EXPECT_EQ(sink.All(), "A\n" + longLine + "\nB\n" + longLine + "\n");
  EXPECT_EQ(listing.LineCount(), 4u);
}

// A reassembly reserves room for its whole listing; a streaming Listing keeps
// to its block and hands on every line, however many.
TEST(StreamingListing, CountsAndHandsOnEveryLineOfABuildLargerThanWhatItReserves) {
  BlockRecorder sink;
  Listing listing;
  listing.StreamTo(sink, 64);
  listing.Reserve(1000, 36);
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string line = std::to_string(i);
    listing.AppendLine(line);
    expected += line + "\n";
  }
  EXPECT_EQ(listing.LineCount(), 1000u);
  listing.SelectFirstLine();
  EXPECT_EQ(listing.SelectedLine(), 0);
  listing.Flush();
  EXPECT_EQ(sink.All(), expected);
  EXPECT_EQ(listing.LineCount(), 1000u);
  for (const std::string& block : sink.blocks) EXPECT_LE(block.size(), 64u);
}

// The header block a build begins with, cleared again when the user declines
// the reassembly, has not been handed on yet: it never reaches the sink.
TEST(StreamingListing, ClearBeforeTheFirstFullBlockDropsTheLinesHeld) {
  BlockRecorder sink;
  Listing listing;
  listing.StreamTo(sink, 64);
  listing.AppendLine("; z80-Kopf");
  listing.Clear();
  EXPECT_EQ(listing.LineCount(), 0u);
  listing.AppendLine("0000h:");
  listing.Flush();
  EXPECT_EQ(sink.All(), "0000h:\n");
}

TEST(StreamingListing, LinesHeldBeforeStreamingBeganGoWithTheFirstBlock) {
  BlockRecorder sink;
  Listing listing;
  listing.AppendLine("A");
  listing.StreamTo(sink, 8);
  listing.AppendLine("BBB");
  listing.AppendLine("CCC");
  listing.Flush();
  EXPECT_EQ(sink.All(), "A\nBBB\nCCC\n");
  EXPECT_EQ(sink.blocks.front(), "A\n");
}

}  // namespace
}  // namespace quarnel
