// The reassembly with program-flow analysis: the line format of the plain
// reassembly, with label lines before the targets, the bytes no path reaches
// as DEFM and DEFB lines, second readings where paths meet inside an
// instruction, and a cross-reference table at the end.
#pragma once

#include <cstdint>

#include "core/byte_view.h"
#include "core/view_state.h"
#include "z80/program_flow.h"

namespace quarnel {

// Appends the listing of the flow's bytes to state.Lines; the first byte at
// the flow's origin. Uses the umlaut mode and SeparatorLines as Reassemble does.
void ReassembleAnalysed(ViewState& state, const ProgramFlow& flow);

}  // namespace quarnel
