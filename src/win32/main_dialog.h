// The main window "VIEWER": the dialog procedure that forwards its events to
// the shell's Viewer and draws what the shell decides.
#pragma once

#include "shell/viewer.h"
#include "win32/win32_window.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

inline constexpr int kMainMenu = 200;

// Runs the main window modally, without an owner, until it has ended.
// `listBrush` is the list's background.
void RunMainDialog(HINSTANCE instance, Viewer& viewer, Win32Window& window, HBRUSH listBrush);

}  // namespace quarnel::win32
