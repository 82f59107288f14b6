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

// PD_RETURNDC | PD_PRINTSETUP | PD_NOPAGENUMS | PD_NOSELECTION: the printer
// setup dialog, which returns the device.
constexpr std::uint32_t kPrintCommandFlags = 0x14C;
constexpr std::uint32_t kPdPageNums = 0x2;

std::unique_ptr<PrinterDevice> ChoosePrinter(PrinterPort& printer, std::uint32_t flags) {
  PrintDialogRequest request;
  request.flags = flags | kPdPageNums;
  return printer.ChoosePrinter(request);
}

bool ConfirmPages(WindowPort& window, std::int32_t pages) {
  MessageBoxSpec question{kPageEstimateText + FormatDecimal(pages), kPrintQuestionCaption, MessageButtons::YesNo,
                          MessageOwner::None};
  question.taskModalTopmost = true;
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

void PrintListing(const ViewState& state, WindowPort& window, PrinterPort& printer) {
  if (state.Lines.LineCount() == 0) {
    window.ShowMessage({kNothingToPrint, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return;
  }
  const std::unique_ptr<PrinterDevice> device = ChoosePrinter(printer, kPrintCommandFlags);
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
  const bool released = device->Release();
  if (!printed || !released) {
    window.ShowMessage({kCannotPrint, kErrorCaption, MessageButtons::Ok, MessageOwner::None});
  }
}

}  // namespace quarnel
