// The main window's title on desktops whose task bars list windows by title:
// the shown file's name comes first, so that two viewers can be told apart.
#pragma once

#include <string>

#include "core/view_state.h"

namespace quarnel {

// "NAME - Quarnel Vers. 1.4c" while a file is shown, "Quarnel Vers. 1.4c"
// otherwise. NAME is the display name as the file system spells it.
std::string WindowTitle(const LoadedFile& file);

}  // namespace quarnel
