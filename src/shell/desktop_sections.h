// The preference file's sections of the desktop viewers' own: the window
// ([Fenster]) and the recent files ([Zuletzt]), read at start and written at
// the end, after [Prefs], through the same INI rules.
#pragma once

#include <string>

#include "core/file_port.h"
#include "shell/recent_files.h"
#include "shell/window_section.h"

namespace quarnel {

struct DesktopSections {
  WindowPlacement window;
  RecentFiles recent;
};

DesktopSections ReadDesktopSections(FilePort& files, const std::string& preferenceFile);
// False when the file could not be written; the rest of the file stays as it was.
bool WriteDesktopSections(FilePort& files, const std::string& preferenceFile, const DesktopSections& sections);

}  // namespace quarnel
