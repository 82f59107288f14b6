// The open-file dialog of start-up and of the open command: its title, its
// filter list and what it allows.
#pragma once

#include <string>
#include <vector>

#include "core/view_state.h"
#include "shell/window_port.h"

namespace quarnel {

inline constexpr char kOpenDialogTitle[] = "Zu betrachtende Datei ausw\344hlen:";

// The request both callers make: no preset name, no owner, only existing files.
// The desktop viewers count ROM images among the supported files too
// (ViewState::RomFilesOffered), and the WAV files of recordings where they
// open them (ViewState::RecordingsOffered); the Win32 program's list stays as it is.
FileDialogRequest OpenFileRequest(bool romFiles = false, bool recordings = false);

// Shows the dialog; the chosen path, or empty when the user cancels.
std::string ChooseOpenFile(WindowPort& window, const ViewState& state);

// The filter list in the Win32 dialog's form: every description and every
// pattern ended by a NUL, and one more NUL after the last.
std::string FilterListForm(const std::vector<FileFilter>& filters);

}  // namespace quarnel
