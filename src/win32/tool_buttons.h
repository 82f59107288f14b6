// The four bitmap buttons of the main window and their balloon tooltips.
#pragma once

#include <array>

#include "shell/tool_buttons.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

using quarnel::kToolButtons;
using quarnel::ToolButton;

// What the buttons hold for the window's lifetime.
struct ToolButtonResources {
  std::array<HBITMAP, kToolButtons.size()> bitmaps{};
  HWND tooltip = nullptr;
};

// Loads the pictures onto the buttons, creates the tooltip window and
// attaches the four tooltips.
ToolButtonResources SetUpToolButtons(HWND dialog, HINSTANCE instance);
// Releases the pictures; the tooltip window goes with the dialog it belongs to.
void ReleaseToolButtons(ToolButtonResources& resources);

}  // namespace quarnel::win32
