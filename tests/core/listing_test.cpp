// The Listing keeps its lines back to back, each ended by an LF: every line
// must come back as it was appended, and the text must hold them in order.
#include "core/listing.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quarnel
