// The listing as a text file: every line right-trimmed and ended by CR LF, in
// the listing's own Windows-1252 bytes.
#pragma once

#include "core/file_port.h"
#include "core/listing.h"

namespace quarnel {

// Writes every line of the listing; false as soon as one write fails.
bool WriteListingLines(const Listing& listing, PendingFile& file);

}  // namespace quarnel
