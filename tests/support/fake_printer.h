// A scripted stand-in for the printer: the dialog's answer, the device's size
// and resolution and which calls fail come from the test; every drawing call
// is recorded in order, positions included.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/printer_port.h"

namespace quarnel::testing {

class FakePrinter : public PrinterPort {
 public:
  std::unique_ptr<PrinterDevice> ChoosePrinter(const PrintDialogRequest& request) override;

  // Only the recorded calls of one kind, e.g. "TextOut" or "EndPage".
  std::vector<std::string> CallsOf(std::string_view name) const;
  // The texts printed on each page, one entry per TextOut as "x,y text".
  std::vector<std::vector<std::string>> Pages() const;

  // Script. The dialog is confirmed with a device unless `cancel`.
  bool cancel = false;
  int width = 1000;
  int height = 2000;
  int pixelsPerInchY = 300;
  int startDocumentResult = 1;
  int failingStartPage = 0;  // 1-based page whose StartPage fails; 0 for none
  int failingEndPage = 0;    // 1-based page whose EndPage fails; 0 for none
  bool releaseSucceeds = true;

  // Record.
  std::vector<PrintDialogRequest> requests;
  std::vector<FontRequest> fonts;
  // "CreateFont", "SelectFont", "StartDocument Listing", "StartPage", "SetUpPage",
  // "TextOut x,y text", "MoveTo x,y", "LineTo x,y", "EndPage", "EndDocument", "Release".
  std::vector<std::string> calls;
  int devicesAlive = 0;
};

}  // namespace quarnel::testing
