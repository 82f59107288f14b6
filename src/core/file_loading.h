// Loading and closing the one file, and the two things taken from its name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/file_port.h"
#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

inline constexpr char kOpenFailed[] = "Datei\366ffnen fehlgeschlagen!";
inline constexpr char kFileTooLong[] = "Datei zu lang (max. 64KB)!";
inline constexpr char kErrorCaption[] = "Fehler!";

// Loads the file named by state.File.Path. Precondition: no file is loaded.
// On success the file stays held, CurrentView is Prefs.StartView, and the
// caller goes on with DetectFileKind and BuildView. On failure the German
// message has been shown, with the reason as its second line, and no file is
// loaded or held. quarnel-listing loads without a hold.
[[nodiscard]] bool LoadFile(ViewState& state, FilePort& files, ViewHost& host, FileHold hold = FileHold::Exclusive);
// The same for a file opened already (or not: then its failure is shown), such
// as one opened relative to its folder; state.File.Path names it all the same.
[[nodiscard]] bool LoadOpenedFile(ViewState& state, OpenedFile opened, std::string_view separators, ViewHost& host);

// Releases the loaded file and clears what the window shows of it; nothing
// at all when no file is loaded.
void CloseFile(ViewState& state, ViewHost& host);

// The part of the path after its last separator (any of `separators`).
std::string FileNameFromPath(std::string_view path, std::string_view separators = "\\");

// The start address of a name NAME_XXXX_YYYY_ZZZZ.EXT (exactly three
// underscores): the four characters after the first underscore read by
// ParseHex; 0 for any other name.
std::uint16_t AddressFromFileName(std::string_view name);

}  // namespace quarnel
