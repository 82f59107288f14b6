// Saving the Listing as a text file (button 1007).
#pragma once

#include <string>
#include <string_view>

#include "core/file_port.h"
#include "core/view_state.h"
#include "shell/window_port.h"

namespace quarnel {

// The proposed name: the display name with its last three characters replaced by "TXT".
std::string ProposedSaveName(std::string_view displayName);
// The same with another extension of three characters.
std::string ProposedSaveName(std::string_view displayName, std::string_view extension);

inline constexpr char kNothingToSave[] = "Nichts da zum Sichern :-)";
inline constexpr char kOverwriteQuestion[] = "Datei schon vorhanden, \374berschreiben?";

void SaveListing(const ViewState& state, WindowPort& window, FilePort& files);

}  // namespace quarnel
