// Saving the assembler source: UTF-8, unlike the listing, whose lines are
// saved in their own Windows-1252 bytes.
#pragma once

#include <string>

#include "core/file_port.h"
#include "core/listing.h"
#include "core/view_state.h"
#include "shell/listing_writer.h"
#include "shell/window_port.h"

namespace quarnel {

// The lines of the listing in UTF-8.
Listing Utf8Lines(const Listing& lines);

// Writes the assembler source of the loaded file to path, each line ended by CR LF.
ListingFileResult WriteAssemblerSourceFile(const ViewState& state, FilePort& files, const std::string& path);

inline constexpr char kSourceSaveTitle[] = "Als Quelltext sichern";
inline constexpr char kSourceSavedCaption[] = "Quelltext wurde gespeichert";

// The desktop viewer's "Als Quelltext sichern…": the save dialog proposing
// NAME.ASM, the overwrite question, then the source of the loaded file.
void SaveAssemblerSource(const ViewState& state, WindowPort& window, FilePort& files);

}  // namespace quarnel
