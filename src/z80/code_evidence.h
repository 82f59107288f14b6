// The evidence for code that no traced path reaches, looked for between the
// rounds of the trace: tables of words that point at code (used by traced
// code, or plain enough by themselves), blocks of JP nn, addresses loaded
// into a register that is later jumped through, and routines behind a JP or
// RET that only a computed jump reaches. Each rule says where code begins;
// the trace then follows it as it follows any entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "z80/program_flow.h"

namespace quarnel {

// A text at offset: four printable characters, three of them letters, and a
// 00h, 0Dh or a byte with bit 7 after them; three letters and a letter with
// bit 7; or eight characters, four of them letters. Code has printable bytes too: the high bytes of addresses from
// 2000h to 7FFFh, and LD r,r' are letters.
bool TextAt(ByteView bytes, std::size_t offset);

// Where the code behind the start frame at offset begins: right behind it,
// or behind the title that some programs put there (a text through its 00h,
// 0Dh or byte with bit 7).
std::size_t CodeBehindFrame(ByteView bytes, std::size_t frame);

// How traced code uses the value it loaded.
enum class LoadUse : std::uint8_t {
  Address,      // as a memory operand, a block move's source or target, a table's base
  Count,        // as a block move's count, an offset added to an address, a number
  CodeAddress,  // jumped through, pushed as a return address, stored as a vector
  Unknown,
};

// How the code after the LD rr,nn at offset uses nn; it reads the bytes only.
LoadUse UseOfLoad(ByteView bytes, std::size_t offset);

// An LD rr,nn of traced code whose nn lies in the file.
struct LoadedImmediate {
  std::uint32_t offset;  // of the LD instruction
  std::uint16_t value;
  LoadUse use;
};

// The loads that each rule has looked at: the strong rules look at each
// load once, in the round after the trace met it.
struct LoadCursors {
  std::size_t tables = 0;
  std::size_t codeAddresses = 0;
  std::size_t pointers = 0;
};

// A word of a table: where it stands and the address it holds.
struct TableWord {
  std::uint32_t offset;
  std::uint16_t target;
  bool code;  // the target is code, to be traced; else only labelled
};

// Bytes that are data: offsets [begin, end).
struct DataSpan {
  std::uint32_t begin;
  std::uint32_t end;
};

// A byte of a table of offsets from a base: where it stands and the code it names.
struct TableByte {
  std::uint32_t offset;
  std::uint16_t target;
};

// A restart whose vector the program sets: the RST's number (0 to 7) and its routine.
struct RestartVector {
  std::uint8_t restart;
  std::uint16_t target;
};

struct Evidence {
  std::vector<std::uint16_t> entries;   // addresses where code begins
  std::vector<std::uint16_t> starts;    // the same, that no reference names: they get a label of their own
  std::vector<TableWord> words;         // table words, listed as DEFW
  std::vector<TableByte> offsets;       // bytes of tables of offsets, listed as DEFB
  std::vector<RestartVector> restarts;  // restarts that call a routine of the file
  std::vector<FlowNote> notes;          // why bytes stay data
  std::vector<std::uint16_t> labels;    // places that get a label line, traced or not: a FORTH's headers
  std::vector<DataSpan> data;           // bytes no path and no rule makes code: a FORTH's names
  bool Empty() const {
    return entries.empty() && starts.empty() && words.empty() && offsets.empty() && restarts.empty();
  }
};

// The places that the scans for JP blocks and code fields look at, found
// once: they depend on the bytes alone.
struct EvidenceCandidates {
  std::vector<std::uint32_t> jumps;        // every C3h
  std::vector<std::uint32_t> codeFields;   // every word that holds the address behind itself
  std::vector<std::uint32_t> vectorPages;  // every LD A,n; LD I,A: the offset of its LD A,n
  std::vector<std::uint32_t> otherPages;   // every other LD I,A: its offset; A from a pair loaded before
};

EvidenceCandidates FindCandidates(const ProgramFlow& flow);

// True when the bytes at offset read as a routine: instructions that decode,
// no padding or text, jumps that land where instructions begin, ending in a
// return or a jump, or running into traced code where an instruction begins.
bool LooksLikeCode(const ProgramFlow& flow, std::size_t offset);
// The same, or the first few dozen instructions read so: for a place that
// other evidence names as code, such as a jump of the program's start.
bool MayBeRoutine(const ProgramFlow& flow, std::size_t offset);

// Tables that traced code loads the address of: words, or a key byte and a
// word, each pointing at code.
void FindLoadedTables(const ProgramFlow& flow, const std::vector<LoadedImmediate>& loads, std::size_t& cursor,
                      Evidence& found);
// Tables of addresses that traced code loads the address of: words that
// point into the file, or are 0000h; their targets get labels, not traced.
// byteTables: by offset (or empty), where a table begins that the code reads
// byte by byte, which holds no words.
void FindLoadedPointerTables(const ProgramFlow& flow, const std::vector<LoadedImmediate>& loads, std::size_t& cursor,
                             const std::vector<bool>& byteTables, Evidence& found);
// The code fields of a FORTH: a word that holds the address right behind
// itself, where machine code follows.
void FindCodeFields(const ProgramFlow& flow, const EvidenceCandidates& candidates, Evidence& found);
// The vector table of interrupt mode 2: where traced code sets I to a page
// (LD A,n; LD I,A), the words on that page that point at code.
// The same where the table lies in RAM that the program fills: the routines
// whose addresses traced code stores on the page.
void FindInterruptTables(const ProgramFlow& flow, const EvidenceCandidates& candidates,
                         const std::vector<LoadedImmediate>& loads, Evidence& found);
// Code addresses loaded into a register that is jumped through, pushed or stored.
void FindLoadedCodeAddresses(const ProgramFlow& flow, const std::vector<LoadedImmediate>& loads, std::size_t& cursor,
                             Evidence& found);
// Blocks of JP nn: at the program's start, behind a traced JP, at the ROM's
// entry list 07E8h-07FDh, or three in a row anywhere.
void FindJumpBlocks(const ProgramFlow& flow, const EvidenceCandidates& candidates, Evidence& found);
// Tables of words that no traced code names, each word pointing at code:
// too weak to trace, they get a note that says what they might be.
void FindUnnamedTables(const ProgramFlow& flow, Evidence& found);
// Routines behind a return or a jump, or behind padding, that only a
// computed jump reaches: the bytes to the next code decode as instructions
// and end in a return or jump.
void FindUnreachedRoutines(const ProgramFlow& flow, Evidence& found);

}  // namespace quarnel
