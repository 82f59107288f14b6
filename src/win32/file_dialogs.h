// The system's open and save dialogs for the shell's FileDialogRequest.
#pragma once

#include <string>
#include <vector>

#include "shell/window_port.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

// The name buffer of both dialogs, its terminating NUL included.
inline constexpr std::size_t kFileNameBufferSize = 260;

// Both dialogs are explorer style with long names; the request adds
// OFN_FILEMUSTEXIST and OFN_OVERWRITEPROMPT.
DWORD FileDialogFlags(const FileDialogRequest& request);

// The record both dialogs get: the 76-byte form every Windows knows, the
// request's title, filters, flags and preset name. `filter` and `name` must
// outlive the dialog.
OPENFILENAMEA FileDialogRecord(const FileDialogRequest& request, HWND owner, HINSTANCE instance,
                               const std::string& filter, std::vector<char>& name);

// The chosen path, or empty when the user cancelled.
std::string RunOpenDialog(const FileDialogRequest& request, HWND owner, HINSTANCE instance);
std::string RunSaveDialog(const FileDialogRequest& request, HWND owner, HINSTANCE instance);

}  // namespace quarnel::win32
