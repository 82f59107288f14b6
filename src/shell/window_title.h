// The main window's title on desktops whose task bars list windows by title:
// the shown file's name comes first, so that two viewers can be told apart.
#pragma once

#include <string>

#include "core/view_state.h"

namespace quarnel {

// "NAME - " and the window's caption while a file is shown, the caption
// alone otherwise. NAME is the display name as the file system spells it.
std::string WindowTitle(const LoadedFile& file);

}  // namespace quarnel
