// The blocks of JP nn through which others enter a program: its cold and
// warm start at its beginning, a CP/M BIOS's seventeen entries, and the
// fixed entry list of the AC1's ROM at 07E8h-07FDh. No jump of the file
// names them, so that the trace meets at most the first.
#pragma once

#include <cstdint>
#include <vector>

#include "z80/code_evidence.h"
#include "z80/program_flow.h"

namespace quarnel {

// Where the ROM's entry list begins, and its eight jumps.
inline constexpr std::uint16_t kRomEntryListStart = 0x07E8;
inline constexpr std::size_t kRomEntryListJumps = 8;

// The offsets where the program's entries lie: its first byte, the code
// behind a frame, a start address; and where the ROM's entry list lies in
// the file. By offset, each once.
std::vector<std::uint32_t> JumpBlockStarts(const ProgramFlow& flow, const std::vector<std::uint16_t>& entries);

// Every JP nn of the block at each of the starts is code, however many:
// the JPs one after the other from there, each whose target lies outside
// the file or may be a routine (not inside an instruction traced, nor a
// table's word, nor padding or a text), to the first that is none; the
// ROM's list holds eight at most.
void FindStartJumpBlocks(const ProgramFlow& flow, const std::vector<std::uint32_t>& starts, Evidence& found);

// In an image of the ROM at 0000h: the ROM's routines that the AC1's
// address table names, where their bytes read as a routine.
void FindRomRoutines(const ProgramFlow& flow, Evidence& found);

}  // namespace quarnel
