/*
 * Follows PrintListing from the print dialog to the release of the printer, with a FakePrinter
 * that records each call as text and a FakeWindow that records the message boxes. The first tests
 * cover the arithmetic alone: rounding, page positions as percentages of the page, and the
 * estimated page count. The later ones rely on a small page where every position can be worked out
 * by hand. The order checked is dialog, font, question, document, pages, release. Once a device
 * was handed out it must be released, whether the printout succeeds, is declined or breaks off.
 */
#include "shell/print_listing.h"

#include <gtest/gtest.h>

#include <limits>

#include "shell/page_layout.h"
#include "support/fake_printer.h"
#include "support/fake_window.h"

namespace quarnel {
namespace {

using Texts = std::vector<std::string>;

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out.append(text);
  return out;
}

// What a wrapped remainder starts with: 31 blanks and two slashes, 33 characters before the text
// goes on.
const std::string kPrefix31 = std::string(31, ' ') + "//";

// Arithmetic of the layout.

struct MulDivCase {
  std::int32_t number, numerator, denominator, result;
};

// -1 stands for a zero denominator and for a result beyond 32 bits, but it can also be a true
// result: -1 * 1 / 2 is -0.5, which rounds away from zero to -1. A caller can't tell these apart
// by the value.
TEST(MulDiv, RoundsToTheNearestWholeNumber) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const MulDivCase cases[] = {
      {1000, 2, 100, 20},    {4961, 2, 100, 99},  // 99.22
      {4961, 95, 100, 4713},                      // 4712.95
      {4961, 50, 100, 2481},                      // 2480.5: a half goes away from zero
      {-10, 300, 72, -42},                        // -41.67
      {-10, 96, 72, -13},                         // -13.33
      {-1, 1, 2, -1},        {1, 1, 2, 1},       {1, 1, -2, -1},
      {0, 5, 7, 0},          {kMax, 2, 2, kMax},  // the product may exceed 32 bits
      {kMax, 2, 1, -1},                           // the result may not
      {5, 5, 0, -1},
  };
  for (const MulDivCase& c : cases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
  }
}

// Horizontal values come from the width: 12 % of 4961 is 595.32, so the left edge is 595. The line
// step is 2 % of the width too, although it is used downwards. Top, page limit and footer are 5,
// 92 and 98 % of the height.
TEST(PageGeometry, PercentagesOfAnA4PageAt600Dpi) {
  const PageGeometry g = ComputePageGeometry(4961, 7016);
  EXPECT_EQ(g.LineStep, 99);
  EXPECT_EQ(g.LeftEdge, 595);
  EXPECT_EQ(g.RuleEnd, 4713);
  EXPECT_EQ(g.FooterLeftEdge, 2481);
  EXPECT_EQ(g.Top, 351);          // 350.8
  EXPECT_EQ(g.PageLimit, 6455);   // 6454.72
  EXPECT_EQ(g.FooterLine, 6876);  // 6875.68
}

struct EstimateCase {
  std::size_t lines;
  int width, height;
  std::int32_t pages;
};

// A portrait page takes 60 lines on the first page and 63 on each further one, so 123 lines still
// fit two pages and 124 need three. Landscape takes 28 and then 31, which puts the border at 59.
// Only a width greater than the height counts as landscape.
TEST(EstimatePages, BordersOfBothOrientations) {
  const EstimateCase cases[] = {
      {1, 1000, 2000, 1},   {60, 1000, 2000, 1},  {61, 1000, 2000, 2},  {123, 1000, 2000, 2},
      {124, 1000, 2000, 3}, {186, 1000, 2000, 3}, {187, 1000, 2000, 4},  // portrait
      {1, 2000, 1000, 1},   {28, 2000, 1000, 1},  {29, 2000, 1000, 2},  {59, 2000, 1000, 2},
      {60, 2000, 1000, 3},                        // landscape
      {60, 1000, 1000, 1},  {61, 1000, 1000, 2},  // square is portrait
  };
  for (const EstimateCase& c : cases) {
    EXPECT_EQ(EstimatePages(c.lines, c.width, c.height), c.pages)
        << c.lines << " lines on " << c.width << " x " << c.height;
  }
}

TEST(PageFooterText, NumberBetweenDashes) {
  EXPECT_EQ(PageFooterText(2), "Seite -2-");
  EXPECT_EQ(PageFooterText(12), "Seite -12-");
}

// The print command against a recording printer.

// A wide, low page whose geometry is easy to follow: LineStep 20, left edge
// 120, rule end 950, footer at 500/196, top 10, page limit 184. Page 1 holds
// six lines (70 to 170), every further page nine (10 to 170).
constexpr int kWideWidth = 1000;
// After the line at 170 the next one would stand at 190, beyond the limit of 184, so the page ends
// there. Page 1 loses three lines to the header at 10, the rule at 30 and the gap down to 70.
constexpr int kWideHeight = 200;

// Shared by the failures that come after the dialog. It has no owner window, unlike the refusal of
// an empty listing.
const MessageBoxRequest kCannotPrint{"Es kann nicht gedruckt werden.", "Fehler!", MessageButtons::Ok,
                                     MessageOwner::None};

struct PrintFixture : ::testing::Test {
  ViewState state;
  testing::FakeWindow window;
  testing::FakePrinter printer;

  PrintFixture() {
    state.File.DisplayName = "SPIEL.BIN";
    printer.width = kWideWidth;
    printer.height = kWideHeight;
  }
  void Lines(const Texts& lines) {
    for (const std::string& line : lines) state.Lines.AppendLine(line);
  }
  void NumberedLines(int count) {
    for (int i = 1; i <= count; ++i) state.Lines.AppendLine("Zeile " + std::to_string(i));
  }
  // The answer has to be queued first, because the question is asked inside PrintListing.
  void PrintConfirmed() {
    window.AnswerNext(MessageAnswer::Yes);
    PrintListing(state, window, printer);
  }
  // The whole request is compared, so the buttons, the missing owner and stayOnTop are checked
  // along with the number.
  static MessageBoxRequest Question(const std::string& pages) {
    MessageBoxRequest box{"Voraussichtliche Seitenanzahl: " + pages, "Drucken?", MessageButtons::YesNo,
                          MessageOwner::None};
    box.stayOnTop = true;
    return box;
  }
  // Calls are recorded with their arguments, so they are looked up by the name they start with.
  std::size_t Count(std::string_view call) const { return printer.CallsOf(call).size(); }
};

TEST_F(PrintFixture, OnePageWithHeaderRuleAndNoPageNumber) {
  // An octal escape takes at most three digits, so \330815 is one byte followed by "815". Both
  // special bytes must reach TextOut unchanged.
  Lines({"erste", "M\344rz \330815", "dritte"});
  PrintConfirmed();
  EXPECT_EQ(printer.calls,
            (Texts{"CreateFont", "StartDocument Listing", "SelectFont", "StartPage", "SetUpPage",
                   "TextOut 120,10 SPIEL.BIN", "MoveTo 120,30", "LineTo 950,30", "TextOut 120,70 erste",
                   "TextOut 120,90 M\344rz \330815", "TextOut 120,110 dritte", "EndPage", "EndDocument", "Release"}));
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], Question("1"));
  EXPECT_EQ(printer.devicesAlive, 0);
}

TEST_F(PrintFixture, DialogRequestAndFont) {
  NumberedLines(1);
  // The font height follows from this: 10 points at 300 pixels per inch are -10 * 300 / 72 =
  // -41.67, rounded to -42. In a Windows font request a negative height means the height of the
  // characters without the internal leading.
  printer.pixelsPerInchY = 300;
  PrintConfirmed();
  ASSERT_EQ(printer.requests.size(), 1u);
  EXPECT_EQ(printer.requests[0], (PrintDialogRequest{true, false, false, true, 1, 1, 0, 0xFFFF, 1}));
  ASSERT_EQ(printer.fonts.size(), 1u);
  EXPECT_EQ(printer.fonts[0], (FontRequest{"Courier New", -42, 0, 700, false, false, false, 0}));
}

// 16 lines fill 6 + 9 + 1 places. With more than one page each page gets a number, the last one
// included, even though it isn't full. The estimate still says 1, because it works with fixed line
// counts and not with this page's geometry.
TEST_F(PrintFixture, ThreePagesEachWithItsNumber) {
  NumberedLines(16);
  PrintConfirmed();
  EXPECT_EQ(printer.Pages(),
            (std::vector<Texts>{
                {"120,10 SPIEL.BIN", "120,70 Zeile 1", "120,90 Zeile 2", "120,110 Zeile 3", "120,130 Zeile 4",
                 "120,150 Zeile 5", "120,170 Zeile 6", "500,196 Seite -1-"},
                {"120,10 Zeile 7", "120,30 Zeile 8", "120,50 Zeile 9", "120,70 Zeile 10", "120,90 Zeile 11",
                 "120,110 Zeile 12", "120,130 Zeile 13", "120,150 Zeile 14", "120,170 Zeile 15", "500,196 Seite -2-"},
                {"120,10 Zeile 16", "500,196 Seite -3-"},
            }));
  EXPECT_EQ(Count("SetUpPage"), 3u);
  EXPECT_EQ(Count("EndPage"), 3u);
  EXPECT_EQ(Count("MoveTo"), 1u) << "the rule is on the first page only";
  EXPECT_EQ(Count("EndDocument"), 1u);
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{Question("1")}))
      << "the estimate counts 16 lines against 28 a landscape page";
}

TEST_F(PrintFixture, LastLineReachingTheLimitStartsNoEmptyPage) {
  NumberedLines(6);
  PrintConfirmed();
  ASSERT_EQ(printer.Pages().size(), 1u);
  EXPECT_EQ(printer.Pages()[0].back(), "120,170 Zeile 6");
  EXPECT_EQ(Count("EndPage"), 1u);
}

TEST_F(PrintFixture, SeventhLineOpensTheSecondPage) {
  NumberedLines(7);
  PrintConfirmed();
  ASSERT_EQ(printer.Pages().size(), 2u);
  EXPECT_EQ(printer.Pages()[1], (Texts{"120,10 Zeile 7", "500,196 Seite -2-"}));
}

// The first row takes 78 characters, the remaining 22 follow the prefix one line step lower, and
// "danach" moves down to 110.
TEST_F(PrintFixture, HundredCharacterLineWrapsOnce) {
  Lines({Repeat("0123456789", 10), "danach"});
  PrintConfirmed();
  EXPECT_EQ(printer.CallsOf("TextOut"),
            (Texts{"TextOut 120,10 SPIEL.BIN", "TextOut 120,70 " + Repeat("0123456789", 7) + "01234567",
                   "TextOut 120,90 " + kPrefix31 + "89" + Repeat("0123456789", 2), "TextOut 120,110 danach"}));
}

// The remainder isn't split again: all 122 characters after the first 78 go out in one row,
// however wide it becomes.
TEST_F(PrintFixture, TwoHundredCharacterLineWrapsOnlyOnce) {
  Lines({Repeat("0123456789", 20), "danach"});
  PrintConfirmed();
  EXPECT_EQ(printer.CallsOf("TextOut"),
            (Texts{"TextOut 120,10 SPIEL.BIN", "TextOut 120,70 " + Repeat("0123456789", 7) + "01234567",
                   "TextOut 120,90 " + kPrefix31 + "89" + Repeat("0123456789", 12), "TextOut 120,110 danach"}));
}

// The exact border: 78 characters need no second row, while the 79th goes alone behind the prefix.
TEST_F(PrintFixture, SeventyEightCharactersStayOnOneLine) {
  Lines({std::string(78, 'x'), std::string(79, 'y')});
  PrintConfirmed();
  EXPECT_EQ(printer.CallsOf("TextOut"),
            (Texts{"TextOut 120,10 SPIEL.BIN", "TextOut 120,70 " + std::string(78, 'x'),
                   "TextOut 120,90 " + std::string(78, 'y'), "TextOut 120,110 " + kPrefix31 + "y"}));
}

// 124 is one line more than the 60 + 63 that two portrait pages hold. Only the question matters
// here, so no answer is queued.
TEST_F(PrintFixture, EstimateIsAnnouncedForAPortraitPage) {
  printer.width = 1000;
  printer.height = 2000;
  NumberedLines(124);
  PrintListing(state, window, printer);
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{Question("3")}));
}

// Failures.

TEST_F(PrintFixture, EmptyListingIsRefusedBeforeTheDialog) {
  // The state has no lines, so the refusal comes before the printer is asked for anything. This
  // box belongs to the main window.
  PrintListing(state, window, printer);
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{{"Nichts da zum Drucken :-)", "Fehler!",
                                                              MessageButtons::Ok, MessageOwner::MainWindow}}));
  EXPECT_TRUE(printer.requests.empty());
}

// A cancelled dialog hands out no device, so not even a Release may follow, and the user isn't
// told anything.
TEST_F(PrintFixture, CancelledDialogEndsSilently) {
  NumberedLines(3);
  printer.cancel = true;
  PrintListing(state, window, printer);
  EXPECT_EQ(printer.requests.size(), 1u);
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(PrintFixture, AnswerNoPrintsNothingAndGivesTheDeviceBack) {
  NumberedLines(3);
  window.AnswerNext(MessageAnswer::No);
  PrintListing(state, window, printer);
  // The font is created before the question is asked, so declining still leaves a device to be
  // given back.
  EXPECT_EQ(printer.calls, (Texts{"CreateFont", "Release"}));
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{Question("1")}));
  EXPECT_EQ(printer.devicesAlive, 0);
}

TEST_F(PrintFixture, DocumentThatCannotStart) {
  NumberedLines(3);
  // A result of 0 means that no document was opened. There is then nothing to end, but the device
  // is still released and the error shown.
  printer.startDocumentResult = 0;
  PrintConfirmed();
  EXPECT_EQ(printer.calls, (Texts{"CreateFont", "StartDocument Listing", "Release"}));
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{Question("1"), kCannotPrint}));
}

// The failure comes after all 16 lines were drawn, at the end of page 3. EndDocument must be left
// out even so, while Release remains the last call.
TEST_F(PrintFixture, FailedLastPageLeavesTheDocumentUnended) {
  NumberedLines(16);
  printer.failingEndPage = 3;
  PrintConfirmed();
  EXPECT_EQ(Count("EndPage"), 3u);
  EXPECT_EQ(Count("EndDocument"), 0u);
  EXPECT_EQ(printer.calls.back(), "Release");
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{Question("1"), kCannotPrint}));
}

TEST_F(PrintFixture, FailedEarlierPageStopsThePrintout) {
  NumberedLines(16);
  printer.failingEndPage = 1;
  PrintConfirmed();
  EXPECT_EQ(Count("StartPage"), 1u);
  EXPECT_EQ(Count("EndDocument"), 0u);
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{Question("1"), kCannotPrint}));
}

TEST_F(PrintFixture, PageThatCannotStartStopsThePrintout) {
  NumberedLines(16);
  printer.failingStartPage = 2;
  PrintConfirmed();
  EXPECT_EQ(Count("StartPage"), 2u);
  EXPECT_EQ(Count("SetUpPage"), 1u) << "nothing is drawn on a page that did not start";
  EXPECT_EQ(Count("EndDocument"), 0u);
  // The recording printer lists the attempted page as well, so the second entry exists but holds
  // no text.
  EXPECT_EQ(printer.Pages()[1], Texts{});
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{Question("1"), kCannotPrint}));
}

// The document has been ended properly by then, yet a failed release alone is enough to bring up
// the error box.
TEST_F(PrintFixture, FailedReleaseIsReportedAfterPrinting) {
  NumberedLines(3);
  printer.releaseSucceeds = false;
  PrintConfirmed();
  EXPECT_EQ(Count("EndDocument"), 1u);
  EXPECT_EQ(window.messages, (std::vector<MessageBoxRequest>{Question("1"), kCannotPrint}));
}

}  // namespace
}  // namespace quarnel
