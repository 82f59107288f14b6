// The error box of a renderer that stops on a line too long for the LineBuffer.
#pragma once

#include "core/view_host.h"

namespace quarnel {

inline constexpr char kListingError[] = "Fehler im Listing";

// "Fehler im Listing", caption "Fehler!", OK, owned by the main window.
void ReportListingError(ViewHost& host);

}  // namespace quarnel
