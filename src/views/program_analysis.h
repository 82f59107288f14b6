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
// The rules of the analysis, each of which may be switched off (the corpus
// test measures what each gains).
struct FlowOptions {
  EvidenceRules rules;
};

// The same with rules switched off; the user's steering beats every rule.
ProgramFlow AnalyseLoadedProgram(const ViewState& state, const FlowOptions& options);

// The assembler source of the file's data, whatever its kind: the z80 header
// block as comments first when the file has one.
void BuildAssemblerSource(const ViewState& state, Listing& out);

}  // namespace quarnel
