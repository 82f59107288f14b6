// The program from its command line to its end: start-up, the main window,
// and what start-up made released again.
#pragma once

#include <string_view>

#include "core/file_port.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

// Runs the viewer for the raw command line (program name first); returns the
// process's exit code once the main window has closed.
int RunProgram(HINSTANCE instance, std::string_view commandLine, FilePort& files);

}  // namespace quarnel::win32
