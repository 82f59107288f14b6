// Which addresses of data that traced code names get a label line. A word
// variable read or written whole (LD HL,(nn), LD (nn),DE) whose second
// byte code reaches alone (LD A,(nn+1)) is one variable: the source names
// that byte by the word's label plus one, and it gets no label of its own.
// A value counted down to zero is a count. The target of a fill (LD HL,buffer; LD DE,buffer+1; LDIR) is the byte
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

// True when the pair that the LD rr,nn at offset loads is counted down to
// zero (DEC rr; LD A,r; OR r'), in the code behind the load or at the start
// of the routine it calls: the value is a count, no address.
bool CountedDown(const ProgramFlow& flow, std::size_t offset);

// A value read or stored inside a traced instruction (LD (cmp+1),A: code
// that changes its own operand) names that instruction: the label is the
// instruction's, and the source writes the operand as its label plus the
// distance. Turns those references to the instruction's first byte.
void LabelModifiedInstructions(const ProgramFlow& flow, std::vector<Reference>& refs);

// Takes out the references of the LD DE,nn of a fill.
void DropFillTargets(const ProgramFlow& flow, std::vector<Reference>& refs);

// Drops the references of table words that the trace took for the bytes of
// an instruction after all (a list of JP nn copied to the restart vectors:
// its words are the jumps' operands): the listing shows the instruction,
// which names the target itself, and no line at the word's address.
void DropWordsInsideInstructions(const ProgramFlow& flow, std::vector<Reference>& refs);

// Turns the reference of a code field to the code behind it into the
// field's own label, as an entry's.
void LabelCodeFields(const ProgramFlow& flow, std::vector<Reference>& refs);

}  // namespace quarnel
