/*
 * Lets the user choose a printer, estimates the page count from that printer's page size, and
 * prints once the user has agreed to the count. Width and height are read once and serve both the
 * estimate and the page geometry. The font is created before the question but selected only after
 * the document has started. Every path that got a device releases it before returning.
 */
#include "shell/print_listing.h"

#include <memory>

#include "core/file_loading.h"
#include "core/number_format.h"
#include "shell/page_layout.h"

namespace quarnel {
namespace {

constexpr char kNothingToPrint[] = "Nichts da zum Drucken :-)";
constexpr char kPageEstimateText[] = "Voraussichtliche Seitenanzahl: ";
constexpr char kPrintQuestionCaption[] = "Drucken?";
constexpr char kCannotPrint[] = "Es kann nicht gedruckt werden.";
constexpr char kDocumentName[] = "Listing";

bool ConfirmPages(WindowPort& window, std::int32_t pages) {
  MessageBoxRequest question{kPageEstimateText + FormatDecimal(pages), kPrintQuestionCaption, MessageButtons::YesNo,
                             MessageOwner::None};
  question.stayOnTop = true;
  return window.ShowMessage(question) == MessageAnswer::Yes;
}

// Starts the document and prints every page; false when anything failed. A
// document with a page that could not be started or ended is not ended.
bool PrintDocument(PrinterDevice& device, const PageGeometry& geometry, const ViewState& state) {
  if (device.StartDocument(kDocumentName) <= 0) return false;
  device.SelectFont();
  PagePrinter pages(device, geometry);
  if (!pages.PrintPages(state.Lines, state.File.DisplayName)) return false;
  device.EndDocument();
  return true;
}

}  // namespace

PrintDialogRequest PrintCommandRequest() {
  PrintDialogRequest request;
  request.setupForm = true;
  request.pageRangeChosen = true;
  return request;
}

void PrintListing(const ViewState& state, WindowPort& window, PrinterPort& printer) {
  if (state.Lines.LineCount() == 0) {
    window.ShowMessage({kNothingToPrint, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return;
  }
  const std::unique_ptr<PrinterDevice> device = printer.ChoosePrinter(PrintCommandRequest());
  // A cancelled dialog and one that gave no device look the same here; both end the command
  // without a message.
  if (!device) return;
  const int width = device->Width();
  const int height = device->Height();
  device->CreateFont(PrintFont(device->PixelsPerInchY()));
  if (!ConfirmPages(window, EstimatePages(state.Lines.LineCount(), width, height))) {
    // Nothing is printed, but the device is given back all the same.
    device->Release();
    return;
  }
  const bool printed = PrintDocument(*device, ComputePageGeometry(width, height), state);
  // The release also follows a failed print, and comes before the message so that the device is
  // not held while the box waits.
  const bool released = device->Release();
  // A failed release is reported like a failed print, even when every page went through.
  if (!printed || !released) {
    window.ShowMessage({kCannotPrint, kErrorCaption, MessageButtons::Ok, MessageOwner::None});
  }
}

}  // namespace quarnel
