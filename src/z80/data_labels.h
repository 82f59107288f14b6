// Which addresses of data that traced code names get a label line. A word
// variable read or written whole (LD HL,(nn), LD (nn),DE) whose second
// byte code reaches alone (LD A,(nn+1)) is one variable: the source names
// that byte by the word's label plus one, and it gets no label of its own.
// The target of a fill (LD HL,buffer; LD DE,buffer+1; LDIR) is the byte
// behind the buffer's first, which the source names by the buffer's label.
// A FORTH's code field that holds the address behind itself (DEFW $+2) is
// what the program names, not the code behind it: the label is the field's.
#pragma once

#include <vector>

#include "z80/program_flow.h"

namespace quarnel {

// How the instruction at offset reaches memory at the address it holds.
enum class MemoryAccess : std::uint8_t { None, Byte, Word };
MemoryAccess MemoryAccessAt(ByteView bytes, std::size_t offset);

// Takes out the references of a byte access to the second byte of a word
// that code reaches whole; refs are those in the file, in any order.
void DropSecondBytesOfWords(const ProgramFlow& flow, std::vector<Reference>& refs);

// Takes out the references of the LD DE,nn of a fill.
void DropFillTargets(const ProgramFlow& flow, std::vector<Reference>& refs);

// Turns the reference of a code field to the code behind it into the
// field's own label, as an entry's.
void LabelCodeFields(const ProgramFlow& flow, std::vector<Reference>& refs);

}  // namespace quarnel
