// The address box "INPUTBOX": the dialog around the shell's AddressBox.
#pragma once

#include <cstdint>

#include "shell/address_box.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

// Runs the box modally, owned by `owner`; `opened` learns the box's window
// while it is open (for message boxes it owns), and null once it has ended.
// Returns the box's result: 0 to FFFFh, or -1.
std::int32_t RunAddressDialog(HINSTANCE instance, HWND owner, HFONT fieldFont, AddressBox& box, HWND& opened);

}  // namespace quarnel::win32
