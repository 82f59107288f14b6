// The desktop viewer's command line: a file to show, or a request for the
// usage or the version that is answered on the terminal before any window
// system is asked for a display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/startup.h"

namespace quarnel {

enum class ViewerRun { Window, Help, Version, BadUsage };

// An option that the front end's toolkit takes for itself ("-platform NAME",
// "-reverse"); it is passed over here and left to the toolkit.
struct ToolkitOption {
  std::string_view name;
  bool takesValue;
};

struct ViewerCommandLine {
  ViewerRun run = ViewerRun::Window;
  FetchResult file;   // argument 1 as start-up takes it: code 2 when no file is named
  std::string error;  // BadUsage: the one-line reason, UTF-8
};

// Parses an argument vector whose element 0 is the program's name. "--" ends
// the options; "-" and everything after "--" name files.
ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& args,
                                         const std::vector<ToolkitOption>& toolkitOptions = {});

// What the terminal gets, UTF-8: the usage for --help (stdout) and after a
// bad usage's reason (stderr), and the version line.
extern const char kViewerUsage[];
extern const char kViewerVersion[];
inline constexpr int kBadUsageExitCode = 2;
// What stderr gets, and the exit status, when the window system cannot be reached.
extern const char kNoDisplayMessage[];
inline constexpr int kNoDisplayExitCode = 1;

}  // namespace quarnel
