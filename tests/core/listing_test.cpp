// The Listing keeps its lines back to back, each ended by an LF: every line
// must come back as it was appended, and the text must hold them in order.
#include "core/listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace quarnel {
namespace {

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

}  // namespace
}  // namespace quarnel
