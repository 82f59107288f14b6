// The preference file: section Prefs with seven integer keys, read and written
// with the effect of the Win32 private-profile functions.
#pragma once

#include <functional>
#include <string>

#include "core/file_port.h"
#include "core/view_state.h"
#include "shell/ini_file.h"

namespace quarnel {

// Reads TXT, HG, UML, ART, MODE, TRENN and LEER into prefs; a missing key reads 0.
void ReadPreferences(Preferences& prefs, FilePort& files, const std::string& preferenceFile);
// Writes the seven keys, keeping the rest of the file; false when it could not be written.
bool WritePreferences(const Preferences& prefs, FilePort& files, const std::string& preferenceFile);

// The preference file as read for the sections of a front end's own; a missing
// or unreadable file reads as one without sections.
IniFile ReadPreferenceFile(FilePort& files, const std::string& preferenceFile);
// Reads the file, lets `change` set its keys and writes it back whole,
// keeping every other line; false when it could not be written.
bool UpdatePreferenceFile(FilePort& files, const std::string& preferenceFile,
                          const std::function<void(IniFile&)>& change);

}  // namespace quarnel
