/*
 * Hands out a device that appends its document and drawing calls, as text, to one list in the
 * printer object, so their order is kept even across several devices. The device reads its
 * measurements, results and failures from that same object through a reference, so the printer
 * must outlive each device it hands out. CallsOf and Pages later work from the recorded strings
 * alone, so the wording built in the overrides is a format both depend on.
 */
#include "support/fake_printer.h"

namespace quarnel::testing {
namespace {

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

class FakePrinterDevice final : public PrinterDevice {
 public:
  explicit FakePrinterDevice(FakePrinter& printer) : printer_(printer) { ++printer_.devicesAlive; }
  ~FakePrinterDevice() override { --printer_.devicesAlive; }

  int Width() override { return printer_.width; }
  int Height() override { return printer_.height; }
  int PixelsPerInchY() override { return printer_.pixelsPerInchY; }
  void CreateFont(const FontRequest& font) override {
    printer_.fonts.push_back(font);
    Record("CreateFont");
  }
  void SelectFont() override { Record("SelectFont"); }
  int StartDocument(std::string_view name) override {
    Record("StartDocument " + std::string(name));
    return printer_.startDocumentResult;
  }
  int StartPage() override {
    Record("StartPage");
    // Counting before comparing makes the first page 1, so a failingStartPage of 0 never matches.
    // With 2, three calls return 1, 0, 1. The call is recorded before it fails, so Pages opens an
    // entry for the failed page too.
    return ++pagesStarted_ == printer_.failingStartPage ? 0 : 1;
  }
  void SetUpPage() override { Record("SetUpPage"); }
  void TextOut(int x, int y, std::string_view text) override {
    Record("TextOut " + At(x, y) + " " + std::string(text));
  }
  void MoveTo(int x, int y) override { Record("MoveTo " + At(x, y)); }
  void LineTo(int x, int y) override { Record("LineTo " + At(x, y)); }
  int EndPage() override {
    Record("EndPage");
    return ++pagesEnded_ == printer_.failingEndPage ? -1 : 1;
  }
  int EndDocument() override {
    Record("EndDocument");
    return 1;
  }
  bool Release() override {
    // The device lives on until its owner destroys it, so devicesAlive does not change here.
    Record("Release");
    return printer_.releaseSucceeds;
  }

 private:
  void Record(std::string call) { printer_.calls.push_back(std::move(call)); }

  FakePrinter& printer_;
  int pagesStarted_ = 0;
  int pagesEnded_ = 0;
};

bool IsCall(const std::string& call, std::string_view name) {
  // The name must end the call or be followed by a space: "SetUp" does not match "SetUpPage". The
  // size test comes first so that the index stays inside the string.
  return call.compare(0, name.size(), name) == 0 && (call.size() == name.size() || call[name.size()] == ' ');
}

}  // namespace

std::unique_ptr<PrinterDevice> FakePrinter::ChoosePrinter(const PrintDialogRequest& request) {
  requests.push_back(request);
  if (cancel) return nullptr;
  return std::make_unique<FakePrinterDevice>(*this);
}

std::vector<std::string> FakePrinter::CallsOf(std::string_view name) const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    if (IsCall(call, name)) found.push_back(call);
  }
  return found;
}

std::vector<std::vector<std::string>> FakePrinter::Pages() const {
  constexpr std::string_view kTextOut = "TextOut ";
  std::vector<std::vector<std::string>> pages;
  for (const std::string& call : calls) {
    if (IsCall(call, "StartPage")) pages.emplace_back();
    // Text recorded before the first StartPage belongs to no page and is dropped, as back() needs
    // a non-empty list. "TextOut 5,7 Total" is kept as "5,7 Total".
    if (IsCall(call, "TextOut") && !pages.empty()) pages.back().push_back(call.substr(kTextOut.size()));
  }
  return pages;
}

}  // namespace quarnel::testing
