// The BASIC program view: the chain of program lines, each with its line
// number and its keyword tokens expanded.
#pragma once

#include "core/view_state.h"

namespace quarnel {

// Appends one line per program line, following the links from the first
// record (position 0 for KindBasic, 247 for KindBasicAsCode) until a zero
// link followed by 00h. The walk also ends where a link leads outside the
// data or not beyond the record it stands in, so it reads only the data and
// always ends. A line longer than the LineBuffer keeps its first 4096
// characters. Always succeeds.
void RenderBasicProgram(ViewState& state);

}  // namespace quarnel
