// The plain text view: the data's lines, one Listing line each.
#pragma once

#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

// Appends the lines of the data. CR LF, a lone CR and a lone LF each end one
// line; every other byte is a character, converted. Returns false after the
// error box when a line would grow past the LineBuffer: the lines before stay,
// nothing is selected.
[[nodiscard]] bool RenderPlainText(ViewState& state, ViewHost& host);

}  // namespace quarnel
