// Start-up: which file to show, the preference file, the working options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/file_port.h"
#include "core/view_state.h"
#include "shell/window_port.h"

namespace quarnel {

// FetchArgument's answer, with the codes the command-line routine gives.
enum class FetchCode {
  Found = 1,
  TooFewArguments = 2,
  OddQuotes = 3,  // an odd number of quotes on the line
  EmptyArgument = 4,
};

struct FetchResult {
  FetchCode code = FetchCode::TooFewArguments;
  std::string argument;
  bool operator==(const FetchResult&) const = default;
};

// Argument n of a Win32 command line (argument 0 is the program's name).
[[nodiscard]] FetchResult FetchArgument(std::string_view commandLine, int n);

// Argument n of an argument vector whose element 0 is the program's name, as
// the Linux front end gets it: the shell has already removed the quoting, so
// the argument is taken as it is; an empty one gives EmptyArgument, a missing
// one TooFewArguments.
[[nodiscard]] FetchResult FetchArgumentFromArgv(const std::vector<std::string>& args, int n);

// How the platform names files and keeps preferences.
enum class PlatformStyle {
  Windows,  // bare names beside the program, quarnel.INI beside the program
  Linux,    // bare names in the current directory, quarnel.INI under $XDG_CONFIG_HOME/quarnel/
};

inline constexpr char kPreferenceFileName[] = "quarnel.INI";

// The directory of the program's own file, with its trailing separator; empty
// when the program's path is unknown or holds no separator.
std::string ProgramDirectory(FilePort& files);

// True when a directory search for the name finds an entry.
bool FileExists(FilePort& files, const std::string& name);

// Where the preferences live: beside the program on Windows; on Linux
// quarnel/quarnel.INI under $XDG_CONFIG_HOME, or under ~/.config when that is
// unset, empty or not absolute. Empty when neither can be found (then the
// defaults apply and nothing is written).
std::string PreferenceFilePath(FilePort& files, PlatformStyle style);

struct StartupResult {
  bool FileGiven = false;
  std::string PreferenceFile;
};

// The whole start-up for argument 1 as fetched: the file to show or the
// open dialog, the preferences or the defaults, the working copies, Path and
// DisplayName. The front end then makes the list's background brush from
// Prefs.BackgroundColour, runs the main window with the result, and releases
// the brush when the window has closed.
StartupResult Startup(ViewState& state, WindowPort& window, FilePort& files, const FetchResult& argument1,
                      PlatformStyle style);

}  // namespace quarnel
