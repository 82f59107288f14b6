// Printing in the browser: the shell's page layout draws onto pages of the
// page's print area, which the browser's own print dialog then prints through
// the print stylesheet. The pages are A4 portrait less a 10 mm margin, in CSS
// pixels (96 to the inch), the size the stylesheet gives them.
#pragma once

#include "shell/printer_port.h"

namespace quarnel::web {

inline constexpr int kPageWidth = 718;    // 190 mm
inline constexpr int kPageHeight = 1047;  // 277 mm
inline constexpr int kPixelsPerInch = 96;

class WebPrinterPort final : public PrinterPort {
 public:
  // There is no printer to choose before the pages exist: the browser's print
  // dialog, where printer, paper and orientation are chosen, follows the layout.
  std::unique_ptr<PrinterDevice> ChoosePrinter(const PrintDialogRequest& request) override;
};

}  // namespace quarnel::web
