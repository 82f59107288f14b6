// The open-file dialog of start-up and of the open command: its title, its
// filter list and what it allows.
#pragma once

#include <string>
#include <vector>

#include "shell/window_port.h"

namespace quarnel {

inline constexpr char kOpenDialogTitle[] = "Zu betrachtende Datei ausw\344hlen:";

// The request both callers make: no preset name, no owner, only existing files.
// Where recordings are opened, their WAV files are among the supported ones.
FileDialogRequest OpenFileRequest(bool recordings = false);

// Shows the dialog; the chosen path, or empty when the user cancels.
std::string ChooseOpenFile(WindowPort& window, bool recordings = false);

// The filter list in the Win32 dialog's form: every description and every
// pattern ended by a NUL, and one more NUL after the last.
std::string FilterListForm(const std::vector<FileFilter>& filters);

}  // namespace quarnel
