// The list box that shows the Listing.
#pragma once

#include <string>

#include "core/listing.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

// Replaces the list's contents with every line of the listing and selects its
// selected line. The storage is prepared in one step and drawing is suspended
// while it fills, so tens of thousands of lines go in quickly.
void FillListBox(HWND list, const Listing& listing);

// The list's selected line, or -1.
int SelectedListLine(HWND list);

// The text of one line of a list in this process, as the Windows-1252 bytes it holds.
std::string ListBoxLine(HWND list, int index);

}  // namespace quarnel::win32
