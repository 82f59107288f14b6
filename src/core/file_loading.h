// Loading and closing the one file, and the two things taken from its name.
#pragma once

#include <cstdint>
#include <optional>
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
// The part of the path up to its last separator, that one included; empty
// for a path without one.
std::string FolderFromPath(std::string_view path, std::string_view separators);
// The part of the path before its last separator, without it: the folder to
// name or to make; empty for a path without one and for one right under the
// root ("/quarnel.ini"), "D:" for "D:\quarnel.INI".
std::string FolderOf(std::string_view path, std::string_view separators);

// The start address a file name carries, or nothing:
// - NAME_XXXX_YYYY_ZZZZ.EXT (exactly three underscores): the four characters
//   after the first underscore read by ParseHex, whatever they are;
// - any other name: the first of its last one to three fields of four hex
//   digits (load, end, start) before the extension, where fields are separated
//   by underscores or blanks, as in "FORTH-AC1  4000 5FFF 0000.BIN" or
//   "USB-CHECK_E000.BIN". A name of one field alone carries none.
std::optional<std::uint16_t> AddressInFileName(std::string_view name);

// Where the program a name carries starts: the third of its address fields
// (NAME_XXXX_YYYY_ZZZZ.EXT, or the last three fields of four hex digits), or
// nothing when the name has fewer.
std::optional<std::uint16_t> EntryInFileName(std::string_view name);

// The start address LoadFile gives a file: the one its name carries, else
// 0100h for a .COM file, where CP/M loads it, else 0.
std::uint16_t AddressFromFileName(std::string_view name);

}  // namespace quarnel
