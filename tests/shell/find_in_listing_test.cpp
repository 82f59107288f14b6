// Finding a text in the Listing: lines as shown (tabs expanded, umlaut bytes
// as they stand), case on and off, both directions, the wrap and its note.
#include "shell/find_in_listing.h"

#include <gtest/gtest.h>

#include <span>

namespace quarnel {
namespace {

Listing Lines(std::initializer_list<const char*> lines) {
  Listing listing;
  for (const char* line : lines) listing.AppendLine(line);
  return listing;
}

// A line, the text typed, the case rule, and whether the line holds the text.
struct HoldsCase {
  const char* line;
  const char* text;
  bool matchCase;
  bool holds;
};

void ExpectHolds(std::span<const HoldsCase> cases, bool slashedZero) {
  for (const HoldsCase& c : cases) {
    EXPECT_EQ(LineHolds(c.line, c.text, c.matchCase, slashedZero), c.holds)
        << c.line << " / " << c.text << " " << c.matchCase;
  }
}

TEST(FindInListing, LineHoldsTheTextAsTheListShowsIt) {
  const HoldsCase cases[] = {
      {"2000h: LD A,B", "ld a", false, true},
      {"2000h: LD A,B", "ld a", true, false},
      {"2000h: LD A,B", "LD A", true, true},
      {"M\304RZ", "m\344rz", false, true},         // Ä and ä are one letter
      {"\212KODA", "\232koda", false, true},       // Š and š too
      {"\327", "\367", false, false},              // the multiplication sign is no capital of the division sign
      {"LABEL:\tNOP", "LABEL:  NOP", true, true},  // the tab shows as blanks up to column 8
      {"LABEL:\tNOP", "\t", true, false},
      {"AB", "ABC", false, false},
      {"2\330\330\330h", "2\330\330\330", false, true},  // the AC1 umlaut mode's zeros
      {"2\330\330\330h", "2000", false, false},          // where the mode shows the zero as it is
  };
  ExpectHolds(cases, false);
}

TEST(FindInListing, WhereTheZeroIsShownSlashedTheDigitFindsIt) {
  const HoldsCase cases[] = {
      {"19\330\330h: CALL 2\330\3305h", "1900h", false, true},
      {"19\330\330h: CALL 2\330\3305h", "1900h", true, true},
      {"19\330\330h", "19\330\330h", true, true},   // the Ø typed as shown still finds it
      {"19\330\330h", "19\3300h", true, true},      // and the two mixed
      {"1900h", "19\330\330h", true, true},         // a line shown with plain zeros too
      {"19\330\330h", "19\370\370h", false, true},  // ø is Ø's small letter, so the case decides
      {"19\330\330h", "19\370\370h", true, false},
      {"19\370\370h", "1900h", true, false},  // a small ø is no zero of the AC1's
      {"19\330\330h", "1910h", false, false},
      {"DEFM 'O\330'", "o0", false, true},  // O is no zero
      {"DEFM 'O\330'", "00", false, false},
  };
  ExpectHolds(cases, true);
  // The search itself, in both directions.
  const Listing listing = Lines({"18\330\330h: NOP", "19\330\330h: RET", "1A\330\330h: NOP"});
  FindRequest request{"1900", false, FindDirection::Forward, true};
  EXPECT_EQ(FindInListing(listing, request, 0, true), (FindHit{1, false}));
  request.direction = FindDirection::Backward;
  EXPECT_EQ(FindInListing(listing, request, 0, false), (FindHit{1, true}));
  request.slashedZero = false;
  EXPECT_EQ(FindInListing(listing, request, 0, true), std::nullopt);
}

TEST(FindInListing, NextAndPreviousHitsWrapAroundAndSaySo) {
  const Listing listing = Lines({"CALL 0010h", "NOP", "call 0020h", "RET", "CALL 0030h"});
  struct Case {
    FindDirection direction;
    std::optional<std::size_t> start;
    bool includeStart;
    std::optional<FindHit> hit;
  };
  const Case cases[] = {
      {FindDirection::Forward, std::nullopt, true, FindHit{0, false}},
      {FindDirection::Forward, 0, true, FindHit{0, false}},
      {FindDirection::Forward, 0, false, FindHit{2, false}},
      {FindDirection::Forward, 1, true, FindHit{2, false}},
      {FindDirection::Forward, 4, false, FindHit{0, true}},
      {FindDirection::Backward, std::nullopt, true, FindHit{4, false}},
      {FindDirection::Backward, 4, false, FindHit{2, false}},
      {FindDirection::Backward, 0, false, FindHit{4, true}},
      {FindDirection::Backward, 1, true, FindHit{0, false}},
      {FindDirection::Forward, 99, false, FindHit{0, false}},  // a start past the end: from the top
  };
  for (const Case& c : cases) {
    const FindRequest request{"call", false, c.direction};
    EXPECT_EQ(FindInListing(listing, request, c.start, c.includeStart), c.hit)
        << static_cast<int>(c.direction) << " " << c.start.value_or(99) << " " << c.includeStart;
  }
  // The only hit, found again from itself: once round, wrapped.
  EXPECT_EQ(FindInListing(listing, {"RET", true, FindDirection::Forward}, 3, false), (FindHit{3, true}));
}

TEST(FindInListing, NothingForAnAbsentOrEmptyTextOrAnEmptyListing) {
  const Listing listing = Lines({"NOP", "RET"});
  EXPECT_EQ(FindInListing(listing, {"JP", false, FindDirection::Forward}, 0, true), std::nullopt);
  EXPECT_EQ(FindInListing(listing, {"", false, FindDirection::Forward}, 0, true), std::nullopt);
  EXPECT_EQ(FindInListing(Listing(), {"NOP", false, FindDirection::Forward}, std::nullopt, true), std::nullopt);
}

TEST(FindSession, ANewSearchMayHitTheCurrentLineTheSameSearchAgainGoesOn) {
  const Listing listing = Lines({"NOP", "CALL 0010h", "CALL 0020h"});
  FindSession session;
  const FindRequest call{"call", false, FindDirection::Forward};
  EXPECT_EQ(session.Search(listing, call, 1), (FindHit{1, false})) << "a new text includes the current line";
  EXPECT_EQ(session.Search(listing, call, 1), (FindHit{2, false})) << "the same text goes on behind it";
  const FindRequest callCased{"CALL", true, FindDirection::Forward};
  EXPECT_EQ(session.Search(listing, callCased, 1), (FindHit{1, false})) << "another text or case rule starts afresh";
  session.Restart();
  EXPECT_EQ(session.Search(listing, callCased, 1), (FindHit{1, false})) << "a new listing starts afresh";
  EXPECT_EQ(session.Search(listing, {"CALL", true, FindDirection::Backward}, 1), (FindHit{2, true}))
      << "the direction is no new search";
}

TEST(FindInListing, TheBarsNotes) {
  EXPECT_EQ(FindNote(std::nullopt, FindDirection::Forward), "nicht gefunden");
  EXPECT_EQ(FindNote(FindHit{3, false}, FindDirection::Forward), "");
  EXPECT_EQ(FindNote(FindHit{0, true}, FindDirection::Forward), "Suche am Anfang fortgesetzt");
  EXPECT_EQ(FindNote(FindHit{4, true}, FindDirection::Backward), "Suche am Ende fortgesetzt");
}

}  // namespace
}  // namespace quarnel
