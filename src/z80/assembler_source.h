// The assembler source of a file's bytes: a text that the Z80 assembler
// pasmo turns back into exactly those bytes. Labels stand for the targets in
// the file, EQU lines for those outside; what no path reaches is DEFB and
// DEFM; the AC1 comments stay comments. Instructions pasmo cannot assemble to
// the same bytes are written as DEFB with the instruction in the comment.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/codes.h"
#include "core/listing.h"
#include "z80/program_flow.h"

namespace quarnel {

// Appends the source lines (Windows-1252; only comments hold bytes above
// 7Fh) to out. umlauts is the character mode of the comments.
void WriteAssemblerSource(const ProgramFlow& flow, UmlautMode umlauts, Listing& out);

// Appends a comment line of the source: the lead (";" and what follows it)
// and a line of the listing, each control byte of which (00h-1Fh) stands as
// its hex value in angle brackets ("<1Bh>"), so that no byte ends the comment
// or changes what pasmo reads.
void AppendSourceComment(Listing& out, std::string_view lead, std::string_view text);

// True when pasmo does not assemble the instruction at offset back to its
// own bytes, so that the source writes it as DEFB.
bool PasmoCannotAssemble(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t address);

}  // namespace quarnel
