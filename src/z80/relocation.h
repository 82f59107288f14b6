// The blocks a program copies elsewhere with LDIR or LDDR before it runs
// them there: HL, DE and BC loaded with the source, the target and the
// length in the straight code before the block move (or before the call of
// a routine that begins with it), and a jump or call of the traced code
// into the target's range, or an address of it loaded and jumped through. Such a block is traced and
// labelled where it runs, as the user's runs-at has it; the user's own
// blocks that run elsewhere beat it. A list of jumps alone (the restart
// vectors a program sets) stays where it lies: its jumps are code there.
#pragma once

#include <vector>

#include "core/user_steering.h"
#include "z80/program_flow.h"

namespace quarnel {

// The blocks that the analysed flow copies and then enters, each once, none
// of which meets a block already moved, the file's own addresses, or
// another of them.
std::vector<MovedBlock> FindRelocatedBlocks(const ProgramFlow& flow);

// The loads of DE that make a block move fill memory (DE one behind HL, as
// in LD HL,buffer; LD DE,buffer+1; LDIR): the offsets of those LD DE,nn,
// whose nn is no place of its own.
std::vector<std::uint32_t> FillTargetLoads(const ProgramFlow& flow);

}  // namespace quarnel
