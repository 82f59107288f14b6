// The program-flow analysis: from its entry points the program is traced
// along every jump, call and fall-through; what is reached as an instruction,
// a frame or a text is code, the rest is data. Every address a traced
// instruction jumps to, calls or loads gets a label when it lies in the file;
// targets outside the file are recorded, not followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/byte_view.h"
#include "z80/label_ranks.h"
#include "z80/moved_block.h"
#include "z80/program_unit.h"
#include "z80/steering_plan.h"

namespace quarnel {

enum class ReferenceKind : std::uint8_t {
  Jump,   // JP, JR, DJNZ, conditional or not
  Call,   // CALL, RST
  Load,   // LD rr,nn and the LD (nn) forms
  Table,  // a word of a table, or the word behind a call that jumps to it
  Entry,  // an entry point: the start, the code behind a frame, a routine a rule found (from is the entry itself)
};

struct Reference {
  std::uint16_t target;
  std::uint16_t from;  // the address of the instruction
  ReferenceKind kind;
};

// Twelve bytes, since random bytes have thousands of labels, whose fresh
// pages each cost the kernel a fault. No file of at most 64 KB has more than
// 65536 references (a unit names at most one address), so the index of the
// first fits 16 bits; their count may be 65536.
struct Label {
  std::uint32_t count;
  std::uint16_t first;  // its references: refs[first, first + count), by address of use
  std::uint16_t address;
  bool inFile;      // else a target outside the file
  bool called;      // a CALL or RST goes there: a subroutine
  bool insideUnit;  // in the file, but in the middle of something traced
};
static_assert(sizeof(Label) == 12);

// A path that met code already traced in the middle of one of its units: the
// earlier reading decides the listing, this one is kept as a comment.
struct SecondReading {
  std::uint32_t offset;  // where the second reading begins
  std::uint16_t from;    // the instruction whose jump or fall-through led there
};

// What the analysis found at an offset, in one byte per offset: a table of
// 64 KB instead of three, of 64, 64 and 128 KB, whose fresh pages each cost
// the kernel a fault.
namespace offset_mark {
inline constexpr std::uint8_t kUnit = 0x07;     // the UnitKind of the unit that begins there, None where none
inline constexpr std::uint8_t kCode = 0x08;     // the byte belongs to a unit
inline constexpr std::uint8_t kLabel = 0x10;    // a label in the file names it
inline constexpr std::uint8_t kReading = 0x20;  // a second reading begins there
inline constexpr std::uint8_t kNote = 0x40;     // a note of the analysis stands before it (set when the trace is done)
inline constexpr std::uint8_t kWord = 0x80;     // a word of a table begins there: data, listed as DEFW
static_assert(static_cast<std::uint8_t>(UnitKind::CutOff) <= kUnit);
}  // namespace offset_mark

// Why the analysis left bytes as data, or what it was unsure of.
enum class NoteKind : std::uint8_t {
  UnusedTable,  // words that point at code, too few or unused to count: value is their number
  UnclearCall,  // the routine called (value) takes its return address in a way not followed
};

struct FlowNote {
  std::uint32_t offset;
  NoteKind kind;
  std::uint16_t value;
};

// The rules beyond the plain trace, each of which may be switched off (the
// corpus test measures what each one gains).
struct EvidenceRules {
  bool inlineParameters = true;  // the bytes behind a call that the routine steps over are data
  bool loadedTables = true;      // tables whose address traced code loads
  bool pointerTables = true;     // tables of addresses whose address traced code loads: labels for the targets
  bool codeFields = true;        // a word that holds the address behind itself, with code there
  bool forthWords = true;  // a FORTH's dictionary: headers, links, code fields and bodies; the label on the code field
  bool interruptTables = true;       // the vectors of interrupt mode 2 on the page that traced code loads into I
  bool codeAddresses = true;         // addresses loaded and then jumped through, pushed or stored as a vector
  bool jumpBlocks = true;            // blocks of JP nn
  bool startJumpBlocks = true;       // every JP of the block at the program's start and of the ROM's entry list
  bool unnamedTables = true;         // tables of words that point at code, named by nothing: a note
  bool unreachedRoutines = true;     // routines that only a computed jump reaches
  bool countsAreNoAddresses = true;  // a loaded count gets no label
  bool dataLabels = true;            // the second byte of a word variable gets no label of its own, nor a fill's target
  bool relocatedBlocks = true;       // a block copied by LDIR or LDDR and entered where it is copied to runs there
  bool valueFlow = true;             // tables and vectors whose use the walk of the registers' values shows
  bool restartVectors = true;        // restarts whose vectors the program sets call its routines
  bool inlineWalks = true;           // a routine whose use of its return address is unclear is walked per call
};

struct ProgramFlow {
  ByteView bytes;
  std::uint16_t origin = 0;
  std::vector<std::uint8_t> marks;  // per offset: the offset_mark bits
  LabelRanks labelRanks;            // for LabelIndexAt
  std::vector<Label> labels;  // those in the file first (by address, or by offset where blocks are moved), then those
                              // outside by address
  std::size_t firstOutside = 0;               // the index of the first label outside the file
  std::vector<Reference> refs;                // grouped by label, each group by address of use
  std::vector<SecondReading> secondReadings;  // by offset
  std::vector<FlowNote> notes;                // by offset
  SteeringPlan steering;                      // the user's blocks, names and comments
  MovedBlocks moved;                          // the user's blocks that run elsewhere: their bytes' addresses

  // The kind of the unit that begins at offset, None where none begins.
  UnitKind UnitKindAt(std::size_t offset) const { return static_cast<UnitKind>(marks[offset] & offset_mark::kUnit); }
  // True where a word of a table begins.
  bool IsTableWord(std::size_t offset) const { return (marks[offset] & offset_mark::kWord) != 0; }
  // True where the byte belongs to a unit.
  bool IsCode(std::size_t offset) const { return (marks[offset] & offset_mark::kCode) != 0; }
  // The index + 1 into labels of the label at offset, 0 for none.
  std::uint32_t LabelIndexAt(std::size_t offset) const {
    if ((marks[offset] & offset_mark::kLabel) == 0) return 0;
    return static_cast<std::uint32_t>(labelRanks.IndexAt(offset)) + 1;
  }

  // The unit that begins at offset, measured again (kind None where none
  // begins). Inline: the source asks it at every unit.
  ProgramUnit UnitStartingAt(std::size_t offset) const {
    const UnitKind kind = UnitKindAt(offset);
    if (kind == UnitKind::None) return {};
    if (kind == UnitKind::Text) return PendingTextAt(bytes, offset);
    return UnitAt(bytes, offset, false);
  }
  // The address the byte at offset runs at: where the file places it, or in a moved block where it is moved to.
  std::uint16_t AddressAt(std::size_t offset) const {
    if (!moved.Empty()) [[unlikely]]
      return moved.AddressAt(offset);
    return static_cast<std::uint16_t>(origin + offset);
  }
  // The offset of the byte that runs at an address, when the file holds one.
  // Inline: the trace and the walks ask it at nearly every step.
  std::optional<std::size_t> OffsetOf(std::uint16_t address) const {
    if (!moved.Empty()) [[unlikely]]
      return moved.OffsetOf(address);
    const std::size_t offset = static_cast<std::uint16_t>(address - origin);
    if (offset < bytes.Size()) return offset;
    return std::nullopt;
  }
  // The label of an address in the file, or nullptr.
  const Label* LabelInFile(std::uint16_t address) const;
  // The label of a target outside the file that the source names, or nullptr.
  const Label* LabelOutside(std::uint16_t address) const;
};

// The entries that the file itself gives. start is where the program
// begins: the z80 header's start address, else the first byte's address.
// Then the code behind every start frame, the address of an "SCH" sequence
// at the start, the start address of a Paket-X header at the start, and for
// a file at 0000h the restart vectors and the NMI address that hold no padding.
std::vector<std::uint16_t> ProgramEntries(ByteView bytes, std::uint16_t origin, std::optional<std::uint16_t> start);

// bytes are at most 64 KB, as every file loaded.
ProgramFlow AnalyseProgramFlow(ByteView bytes, std::uint16_t origin, const std::vector<std::uint16_t>& entries);
// The same as the user steers it: the user's blocks beat every rule of the
// tracer and of the analysis, each word of an address table is followed, and
// every name of the user's in the file gets a label. The rules may be
// switched off one by one.
ProgramFlow AnalyseProgramFlow(ByteView bytes, std::uint16_t origin, const std::vector<std::uint16_t>& entries,
                               const UserSteering& steering, const EvidenceRules& rules = {});

}  // namespace quarnel
