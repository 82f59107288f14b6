// The preference file: section Prefs with seven integer keys, read and written
// with the effect of the Win32 private-profile functions.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/file_port.h"
#include "core/view_state.h"
#include "shell/ini_file.h"

namespace quarnel {

// The largest preference file. The program itself writes a few hundred bytes,
// and with eight recent files of the longest paths Linux takes some 33 KB (66
// KB in UTF-16); Windows 95 read at most 64 KB of a profile. A file of 1 MB
// is read in milliseconds. Anything larger is not one of ours: it is neither
// read (200 MB took 21 s and 1.6 GB of memory) nor written.
inline constexpr std::size_t kLargestPreferenceFile = 1024 * 1024;

inline constexpr char kPreferenceFileTooLong[] = "Einstellungsdatei zu lang (max. 1 MB)!";
inline constexpr char kPreferenceFileKept[] = "Es gelten die Vorgaben; die Datei bleibt, wie sie ist.";

enum class PreferenceFileRead { Read, Missing, TooLarge };

// Reads TXT, HG, UML, ART, MODE, TRENN and LEER into prefs; a missing key
// reads 0. A file that is too large reads as no file at all.
PreferenceFileRead ReadPreferences(Preferences& prefs, FilePort& files, const std::string& preferenceFile);
// Writes the seven keys, keeping the rest of the file, and the lines of keys
// whose values read as before byte for byte; false when it could not be
// written (a file too large is never written).
bool WritePreferences(const Preferences& prefs, FilePort& files, const std::string& preferenceFile);

// The preference file as read for the sections of a front end's own; a missing
// or unreadable file, and one too large, reads as one without sections.
IniFile ReadPreferenceFile(FilePort& files, const std::string& preferenceFile);
// Reads the file, lets `change` set its keys and writes it back whole,
// keeping every other line; false when it could not be written.
bool UpdatePreferenceFile(FilePort& files, const std::string& preferenceFile,
                          const std::function<void(IniFile&)>& change);

}  // namespace quarnel
