// The program-flow analysis of the loaded file's data, with the entries the
// file gives and those the user added.
#pragma once

#include "core/view_state.h"
#include "z80/program_flow.h"

namespace quarnel {

// The address the data is reassembled from: a z80 header's AADR, else the display address.
std::uint16_t ReassemblyOrigin(const ViewState& state);

// Text, EDAS4 source and BASIC give no entries of their own: their bytes are
// traced only from the entries the user adds.
ProgramFlow AnalyseLoadedProgram(const ViewState& state);

}  // namespace quarnel
