// quarnel-listing: load a file as the viewer does, build the chosen view and
// print or save the listing, without a window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/text_output.h"
#include "core/file_port.h"

namespace quarnel {

// Where standard output goes. On a terminal the file's control characters are
// shown as symbols, so that a file holding ESC [2J cannot clear the screen; a
// file or a pipe gets the bytes themselves.
enum class OutputTarget { FileOrPipe, Terminal };

// Runs the tool on the arguments after the program name; returns the exit
// status (0 done, 1 not loaded or not written, 2 bad usage).
int RunListingTool(const std::vector<std::string>& args, FilePort& files, TextOutput& out, TextOutput& err,
                   OutputTarget target = OutputTarget::FileOrPipe);
// The same into streams, each flushed at the end.
int RunListingTool(const std::vector<std::string>& args, FilePort& files, std::ostream& out, std::ostream& err,
                   OutputTarget target = OutputTarget::FileOrPipe);

}  // namespace quarnel
