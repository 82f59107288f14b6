#pragma once

#include <string_view>

#include "core/codes.h"
#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

// The text that names a kind in the kind line.
std::string_view KindText(FileKind kind);

// Recognises the loaded file's kind by its fixed byte patterns: sets
// File.HasZ80Header, CurrentKind and the text offsets, and the kind line; an
// unknown file is switched to the hex dump.
void DetectFileKind(ViewState& state, ViewHost& host);

}  // namespace quarnel
