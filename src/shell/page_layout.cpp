/*
 * Derives page positions as percentages of the printable area, estimates the page count and draws
 * a listing through a printer device. PagePrinter keeps one vertical position that its drawing
 * steps share: starting a page resets it to the top, lines and header move it down, and the footer
 * sets it to its own line. The estimate works from the line count alone and has no part in where
 * pages break.
 */
#include "shell/page_layout.h"

#include <limits>

#include "core/constant_texts.h"
#include "core/number_format.h"

namespace quarnel {
namespace {

struct PageEstimateRule {
  std::size_t firstPage;    // lines on page 1, which carries the header
  std::size_t furtherPage;  // lines on each further page
};

constexpr PageEstimateRule kLandscapeEstimate = {28, 31};  // width greater than height
constexpr PageEstimateRule kPortraitEstimate = {60, 63};   // a square area counts as portrait

constexpr char kFontFace[] = "Courier New";
constexpr std::int32_t kFontPoints = 10;
constexpr std::int32_t kPointsPerInch = 72;
constexpr std::int32_t kBold = 700;

constexpr char kFooterPrefix[] = "Seite -";
constexpr char kFooterSuffix[] = "-";

int Percent(int length, int percent) { return MulDiv(length, percent, 100); }

}  // namespace

std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator) {
  if (denominator == 0) return -1;
  std::int64_t product = std::int64_t{number} * numerator;
  std::int64_t divisor = denominator;
  // With a positive divisor, the product's sign alone decides which way to round.
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  const std::int64_t half = divisor / 2;
  // Division truncates toward zero, so half the divisor is added away from zero first: 5 / 2
  // becomes 6 / 2 = 3, and -5 / 2 becomes -6 / 2 = -3.
  const std::int64_t result = (product >= 0 ? product + half : product - half) / divisor;
  // The lower bound is -2147483647, so -2147483648 also answers -1. A true result can be -1 too.
  if (result > std::numeric_limits<std::int32_t>::max() || result < -std::numeric_limits<std::int32_t>::max()) {
    return -1;
  }
  return static_cast<std::int32_t>(result);
}

PageGeometry ComputePageGeometry(int width, int height) {
  PageGeometry g;
  g.LineStep = Percent(width, 2);
  g.LeftEdge = Percent(width, 12);
  g.RuleEnd = Percent(width, 95);
  g.FooterLeftEdge = Percent(width, 50);
  g.Top = Percent(height, 5);
  g.PageLimit = Percent(height, 92);
  g.FooterLine = Percent(height, 98);
  return g;
}

// In portrait, 60 lines give 1 page, 61 to 123 give 2, and 124 leave 64 after the first page, so
// 63 / 63 adds a third.
std::int32_t EstimatePages(std::size_t lineCount, int width, int height) {
  const PageEstimateRule& rule = width > height ? kLandscapeEstimate : kPortraitEstimate;
  std::int32_t pages = 1;
  // Returning here leaves at least one line after the subtraction, so the unsigned lineCount - 1
  // cannot wrap.
  if (lineCount <= rule.firstPage) return pages;
  lineCount -= rule.firstPage;
  ++pages;
  // Whole further pages at once: the same count as taking one page off at a time.
  pages += static_cast<std::int32_t>((lineCount - 1) / rule.furtherPage);
  return pages;
}

std::string PageFooterText(std::int32_t page) { return kFooterPrefix + FormatDecimal(page) + kFooterSuffix; }

FontRequest PrintFont(int pixelsPerInchY) {
  FontRequest font;
  font.face = kFontFace;
  // A negative height asks Win32 for the character height without internal leading. At 600 pixels
  // per inch, -6000 / 72 gives -83.
  font.height = MulDiv(-kFontPoints, pixelsPerInchY, kPointsPerInch);
  font.weight = kBold;
  return font;
}

void PagePrinter::PrintLine(std::string_view text, int leftEdge, TextOutCall draw) {
  if (text.size() <= kWrapColumn) {
    (device_.*draw)(leftEdge, printPosition_, text);
    return;
  }
  (device_.*draw)(leftEdge, printPosition_, text.substr(0, kWrapColumn));
  printPosition_ += geometry_.LineStep;
  std::string rest(ContinuationPrefix());
  rest.append(text.substr(kWrapColumn));
  (device_.*draw)(leftEdge, printPosition_, rest);
}

bool PagePrinter::StartPage() {
  if (device_.StartPage() <= 0) return false;
  device_.SetUpPage();
  printPosition_ = geometry_.Top;
  return true;
}

void PagePrinter::PrintHeader(std::string_view displayName) {
  PrintLine(displayName, geometry_.LeftEdge, &PrinterDevice::TextOutName);
  // With Top 70 and LineStep 20, a name that fits one line stands at 70, the rule at 90 and the
  // first text line at 130.
  printPosition_ += geometry_.LineStep;
  device_.MoveTo(geometry_.LeftEdge, printPosition_);
  device_.LineTo(geometry_.RuleEnd, printPosition_);
  printPosition_ += 2 * geometry_.LineStep;
}

void PagePrinter::PrintFooter(std::int32_t page) {
  printPosition_ = geometry_.FooterLine;
  PrintLine(PageFooterText(page), geometry_.FooterLeftEdge);
}

bool PagePrinter::PrintPages(const Listing& listing, std::string_view displayName) {
  if (!StartPage()) return false;
  PrintHeader(displayName);
  std::int32_t page = 1;
  const std::size_t count = listing.LineCount();
  for (std::size_t i = 0; i < count; ++i) {
    PrintLine(listing.LineAt(i), geometry_.LeftEdge);
    printPosition_ += geometry_.LineStep;
    // Leaving before the limit test keeps a last line that just fills the page from starting an
    // empty one.
    if (i + 1 == count) break;
    // Tested only after a whole line, so both parts of a wrapped line stay on one page.
    if (printPosition_ >= geometry_.PageLimit) {
      // The number must be drawn before EndPage, while its page is still open; `page` advances
      // only once the next one has started.
      PrintFooter(page);
      if (device_.EndPage() <= 0 || !StartPage()) return false;
      ++page;
    }
  }
  // A printout of a single page carries no page number.
  if (page != 1) PrintFooter(page);
  return device_.EndPage() > 0;
}

}  // namespace quarnel
