// The selected lines as clipboard text, and a file name brought into a
// message box's Windows-1252.
#include "shell/copy_lines.h"

#include <gtest/gtest.h>

#include "shell/cp1252.h"

namespace quarnel {
namespace {

TEST(CopyLines, SelectedRowsInListingOrderAsUtf8OneLineEach) {
  Listing listing;
  listing.AppendLine("2\xD8\xD8\xD8h: 3E 01");
  listing.AppendLine("M\xE4rz\tEnde");
  listing.AppendLine("");
  listing.AppendLine("\x80 5");
  EXPECT_EQ(CopyLines(listing, {3, 0, 0, 7, -1}), "2\xC3\x98\xC3\x98\xC3\x98h: 3E 01\n\xE2\x82\xAC 5\n");
  EXPECT_EQ(CopyLines(listing, {1, 2}), "M\xC3\xA4rz\tEnde\n\n");
  EXPECT_EQ(CopyLines(listing, {}), "");
}

TEST(Utf8ToCp1252, EachCharacterAsItsByteAndQuestionMarksForTheRest) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"SPIEL.BIN", "SPIEL.BIN"},
      {"J\xC3\xBCrgen", "J\xFCrgen"},  // ü
      {"\xE2\x82\xAC"
       "5",
       "\x80"
       "5"},                      // €
      {"\xE2\x86\x92", "?"},      // → has no byte
      {"\xF0\x9F\x98\x80", "?"},  // nor has an emoji
      {"A\xFF"
       "B",
       "A?B"},             // not UTF-8
      {"\xC3", "?"},       // cut short
      {"\xC0\x80", "??"},  // an overlong form
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace quarnel
