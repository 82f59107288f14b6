// The selected lines as clipboard text, and a file name brought into a
// message box's Windows-1252.
#include "shell/copy_lines.h"

#include <gtest/gtest.h>

#include "shell/cp1252.h"

namespace quarnel {
namespace {

TEST(CopyLines, SelectedRowsInListingOrderAsUtf8OneLineEach) {
  Listing listing;
  listing.AppendLine("2\330\330\330h: 3E 01");
  listing.AppendLine("M\344rz\tEnde");
  listing.AppendLine("");
  listing.AppendLine("\200 5");
  EXPECT_EQ(CopyLines(listing, {3, 0, 0, 4, 7, -1}), "2\303\230\303\230\303\230h: 3E 01\n\342\202\254 5\n");
  EXPECT_EQ(CopyLines(listing, {1, 2}), "M\303\244rz\tEnde\n\n");
  EXPECT_EQ(CopyLines(listing, {}), "");
}

TEST(Utf8ToCp1252, EachCharacterAsItsByteAndQuestionMarksForTheRest) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"SPIEL.BIN", "SPIEL.BIN"},
      {"J\303\274rgen", "J\374rgen"},  // ü
      {"\342\202\2545", "\2005"},      // €
      {"\342\206\222", "?"},           // → has no byte
      {"\360\237\230\200", "?"},       // nor has an emoji
      {"A\377B", "A?B"},               // not UTF-8
      {"\303", "?"},                   // cut short
      {"\300\200", "??"},              // an overlong form
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace quarnel
