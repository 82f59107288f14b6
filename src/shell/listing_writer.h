// The listing as a text file: every line right-trimmed and ended by CR LF, in
// the listing's own Windows-1252 bytes.
#pragma once

#include <string>

#include "core/file_port.h"
#include "core/listing.h"

namespace quarnel {

inline constexpr char kCreateFailed[] = "Dateierzeugung schlug fehl";
inline constexpr char kWriteFailed[] = "Schreiben der Datei fehlgeschlagen";

// Writes every line of the listing; false as soon as one write fails.
bool WriteListingLines(const Listing& listing, PendingFile& file);

enum class ListingFileResult { Written, NotCreated, NotWritten };

// Writes the listing as the file at path. Every line goes to a temporary file
// that replaces the target only once all were written, so a full disk never
// leaves half a listing or harms an old file.
ListingFileResult WriteListingFile(const Listing& listing, FilePort& files, const std::string& path);

}  // namespace quarnel
