// The printout's page layout: geometry from the printable area, the page
// estimate, and the lines, header and footers drawn through a PrinterDevice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/listing.h"
#include "shell/printer_port.h"

namespace quarnel {

// number * numerator / denominator, rounded to the nearest whole number (a
// half away from zero), with a 64-bit product; -1 when the denominator is 0 or
// the result does not fit into 32 bits, as the Win32 function answers.
std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

// Positions in device pixels of the printable area, origin at its top left; a
// vertical position is the bottom edge of the text printed there.
struct PageGeometry {
  int LineStep = 0;        // 2 % of the width: from one printed line to the next
  int LeftEdge = 0;        // 12 % of the width: every text line, and the rule's start
  int RuleEnd = 0;         // 95 % of the width: the rule under the file name
  int FooterLeftEdge = 0;  // 50 % of the width: the page number
  int Top = 0;             // 5 % of the height: the first text line of every page
  int PageLimit = 0;       // 92 % of the height: a new page begins once reached
  int FooterLine = 0;      // 98 % of the height: the page number
  bool operator==(const PageGeometry&) const = default;
};

PageGeometry ComputePageGeometry(int width, int height);

// The pages announced before printing, from the line count alone: wrapped
// lines are not counted, so the printout may come out longer.
std::int32_t EstimatePages(std::size_t lineCount, int width, int height);

// "Seite -2-".
std::string PageFooterText(std::int32_t page);

// The bold 10-point Courier New for a printer of the given vertical resolution.
FontRequest PrintFont(int pixelsPerInchY);

// Lays the lines out on the printer's pages, a page at a time.
class PagePrinter {
 public:
  // Lines longer than this are wrapped once.
  static constexpr std::size_t kWrapColumn = 78;

  PagePrinter(PrinterDevice& device, PageGeometry geometry) : device_(device), geometry_(geometry) {}

  // Prints the file name and its rule on the first page, then every line of
  // the listing, the page numbers of a printout of more than one page, and
  // ends the last page. False as soon as a page cannot be started or ended:
  // the document must then not be ended.
  bool PrintPages(const Listing& listing, std::string_view displayName);

  // Prints one line at PrintPosition; a wrapped line moves PrintPosition on by
  // one LineStep itself, the caller adds the step after the line.
  using TextOutCall = void (PrinterDevice::*)(int, int, std::string_view);
  // The header's file name goes out as the platform's name, everything else as Windows-1252.
  void PrintLine(std::string_view text, int leftEdge, TextOutCall draw = &PrinterDevice::TextOut);

  int PrintPosition() const { return printPosition_; }

 private:
  bool StartPage();
  void PrintHeader(std::string_view displayName);
  void PrintFooter(std::int32_t page);

  PrinterDevice& device_;
  PageGeometry geometry_;
  int printPosition_ = 0;
};

}  // namespace quarnel
