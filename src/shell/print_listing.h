// Printing the Listing (button 1003); the page layout draws through the printer port.
#pragma once

#include "core/view_state.h"
#include "shell/printer_port.h"
#include "shell/window_port.h"

namespace quarnel {

// What the print command asks of the printer dialog: the printer setup form,
// without a page range or a selection to print; the page-range choice is
// marked all the same, for pages 1 to 1.
PrintDialogRequest PrintCommandRequest();

void PrintListing(const ViewState& state, WindowPort& window, PrinterPort& printer);

}  // namespace quarnel
