// The lines a user selected in the list, as text for the clipboard.
#pragma once

#include <string>
#include <vector>

#include "core/listing.h"

namespace quarnel {

// The context menu's entry after the view's own items, behind a separator, in
// the desktop viewers; its command number is command::Copy.
inline constexpr char kCopyMenuText[] = "Kopieren";

// The rows in listing order, each once, as UTF-8, each line ended by LF, as
// quarnel-listing prints them. Rows past the end are passed over.
std::string CopyLines(const Listing& listing, std::vector<int> rows);

}  // namespace quarnel
