// The preference file: section Prefs with seven integer keys, read and written
// with the effect of the Win32 private-profile functions.
#pragma once

#include <string>

#include "core/file_port.h"
#include "core/view_state.h"

namespace quarnel {

// Reads TXT, HG, UML, ART, MODE, TRENN and LEER into prefs; a missing key reads 0.
void ReadPreferences(Preferences& prefs, FilePort& files, const std::string& preferenceFile);
// Writes the seven keys, keeping the rest of the file; false when it could not be written.
bool WritePreferences(const Preferences& prefs, FilePort& files, const std::string& preferenceFile);

}  // namespace quarnel
