// The info box of command 999: the recognised kinds, the views, how to work
// the window, the limits, the version and the disclaimer.
#pragma once

#include <string>

#include "core/view_host.h"

namespace quarnel {

inline constexpr char kInfoCaption[] = "Info & Kurzhilfe";

// The whole text in Windows-1252, with the line endings each paragraph has.
std::string InfoText();

// The message box: owned by the main window, OK only.
MessageBoxRequest InfoBox();

}  // namespace quarnel
