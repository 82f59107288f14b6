// Start-up: which file to show, the preference file, the working options.
#pragma once

#include <string>
#include <string_view>

#include "core/file_port.h"
#include "core/view_state.h"
#include "shell/window_port.h"

namespace quarnel {

// FetchArgument's answer: 1 found, 2 too few arguments, 3 odd number of
// quotes, 4 the argument is empty.
struct FetchResult {
  int code = 2;
  std::string argument;
  bool operator==(const FetchResult&) const = default;
};

// Argument n of a Win32 command line (argument 0 is the program's name).
FetchResult FetchArgument(std::string_view commandLine, int n);

// How the platform names files and keeps preferences.
enum class PlatformStyle {
  Windows,  // bare names beside the program, quarnel.INI beside the program
  Linux,    // bare names in the current directory, quarnel.INI under $XDG_CONFIG_HOME/quarnel/
};

struct StartupResult {
  bool FileGiven = false;
  std::string PreferenceFile;
};

// Start-up steps 1 to 7 for argument 1 as fetched: the file to show or the
// open dialog, the preferences or the defaults, the working copies, Path and
// DisplayName. The front end then runs the main window with the result.
StartupResult Startup(ViewState& state, WindowPort& window, FilePort& files, const FetchResult& argument1,
                      PlatformStyle style);

}  // namespace quarnel
