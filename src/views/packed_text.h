// The self-displaying text view: the packed text behind its display routine,
// unpacked to lines of at most 64 characters as the AC1 screen shows them.
#pragma once

#include "core/view_state.h"

namespace quarnel {

// Appends the lines of the packed text that begins PackedTextOffset bytes into
// the data. 00h or the end of the data ends it, 0Dh ends a line, 80h to BFh
// are runs of blanks and C0h to FFh runs of "-" (1 to 64, never converted),
// every other byte is a converted character. Always succeeds.
void RenderPackedText(ViewState& state);

}  // namespace quarnel
