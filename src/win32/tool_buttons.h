// The four bitmap buttons of the main window and their balloon tooltips.
#pragma once

#include <array>

#include "win32/windows_api.h"

namespace quarnel::win32 {

struct ToolButton {
  int id;           // the button's control and command number
  int bitmap;       // its picture
  const char* tip;  // its tooltip, Windows-1252
};

// In the order the tooltips are attached.
inline constexpr std::array<ToolButton, 4> kToolButtons{{
    {1004, 667,
     "Datei \xF6"
     "ffnen"},
    {1007, 668, "Ansicht Speichern als ASCII-Text"},
    {1003, 666, "Drucken"},
    {1000, 665, "Programm beenden"},
}};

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
