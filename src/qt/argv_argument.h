// Argument 1 of the program, in the form start-up takes it.
#pragma once

#include "shell/startup.h"

namespace quarnel::qt {

// Linux hands the arguments over already split, so only the codes remain to
// be given: 1 with the argument, 2 when there is none, 4 when it is empty.
FetchResult ArgumentOneFromArgv(int argc, const char* const* argv);

}  // namespace quarnel::qt
