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

// The save commands' question before a file is replaced: true when nothing is
// at path or the user answers Yes.
[[nodiscard]] bool MayReplace(WindowPort& window, FilePort& files, const std::string& path);
// The box after a save, naming the file written as the platform spells its path.
void TellSaved(WindowPort& window, const std::string& path, const char* caption);

void SaveListing(const ViewState& state, WindowPort& window, FilePort& files);

}  // namespace quarnel
