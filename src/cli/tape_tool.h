// quarnel-listing and cassette recordings: a recording's table of contents
// (--tape), its files written out as z80 files (--extract), one of them
// listed as any file is (--tape-file), and its files as catalogue rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/catalog.h"
#include "cli/listing_options.h"
#include "cli/text_output.h"
#include "core/file_port.h"
#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

// --tape, with --extract: returns 0, or 1 when the recording could not be read
// or a file not written.
int RunTapeContents(const ListingOptions& options, FilePort& files, TextOutput& out, TextOutput& err);

// --tape-file: makes file N of the recording the loaded file, as LoadFile
// would, its bytes a z80 file; the recording stays open, unheld, as the file's
// handle. False when the recording cannot be read or has no file N (the
// message has been shown).
bool LoadTapeFile(const ListingOptions& options, ViewState& state, FilePort& files, ViewHost& host);

// A recording in a catalogue: a row for each of its files, as if written out
// ("PATH#N"), and one for each unknown signal and for a recording that could
// not be read, with its reason in the error field. Nothing for a file that
// is no recording.
std::optional<std::vector<CatalogRow>> RecordingCatalogRows(const std::string& path, const OpenEntry& open,
                                                            tape::Channel channel);

}  // namespace quarnel
