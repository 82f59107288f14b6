// Writing a file on a POSIX system: see PendingFile for what is promised.
//
// The new file is written beside the target and renamed over it. On Linux it
// is made without a name (O_TMPFILE) and linked under a short temporary name
// only once it is whole, for the moment of the rename; a file system that
// cannot do that gets a named temporary file, which the handlers of
// interrupted_writes.h remove on SIGINT, SIGTERM and SIGHUP. A target with more
// than one hard link, or one whose owner or group the new file cannot be
// given, is written in place.
#pragma once

#include <string>

#include "core/file_port.h"

namespace quarnel::posix {

enum class UnnamedTemporaries { WherePossible, Never };

CreatedFile CreatePendingFile(const std::string& path, UnnamedTemporaries unnamed);
// A new file, written the same way, that Commit links under its name only
// where none is (linkat, which fails on a name taken): it replaces nothing.
CreatedFile CreatePendingNewFile(const std::string& path, UnnamedTemporaries unnamed);

}  // namespace quarnel::posix
