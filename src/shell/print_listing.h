// Printing the Listing (button 1003); the page layout draws through the printer port.
#pragma once

#include "core/view_state.h"
#include "shell/printer_port.h"
#include "shell/window_port.h"

namespace quarnel {

void PrintListing(const ViewState& state, WindowPort& window, PrinterPort& printer);

}  // namespace quarnel
