// What begins at an offset when the reassembly goes through it: an
// instruction or one of the AC1 structures, recognised in the order the
// listing tries them, with the number of bytes it takes. The flow analysis
// measures with this what the listing functions will list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/byte_view.h"
#include "z80/decode_rows.h"
#include "z80/decoder.h"

namespace quarnel {

enum class UnitKind : std::uint8_t {
  None,         // no unit begins here
  Autostart,    // "SCH" and its start address
  Text,         // the text after RST 18h, through its byte with bit 7
  StartFrame,   // 00h 09h letter 0Dh
  PaketX,       // the Paket-X program header
  Instruction,  // form is the instruction's
  Undefined,    // a prefix without a meaning: listed alone
  CutOff,       // the range ends inside the instruction: the rest of the range
};

struct ProgramUnit {
  UnitKind kind = UnitKind::None;
  std::size_t length = 0;
  const Form* form = nullptr;  // for Instruction
};

// Only the instruction at offset (no structures).
inline ProgramUnit InstructionAt(ByteView bytes, std::size_t offset) {
  const Decoded decoded = DecodeInstruction(bytes, offset);
  switch (decoded.outcome) {
    case DecodeOutcome::CutOff: return {UnitKind::CutOff, bytes.Size() - offset, nullptr};
    case DecodeOutcome::Undefined: return {UnitKind::Undefined, 1, nullptr};
    case DecodeOutcome::Instruction: break;
  }
  return {UnitKind::Instruction, decoded.form->length, decoded.form};
}

// The unit at offset, trying the structures and then the instruction in the
// listing's order.
ProgramUnit UnitTriedInOrder(ByteView bytes, std::size_t offset, bool textPending);

// The text after an RST 18h at offset, through its byte with bit 7: the
// analysis knows it for one even where it begins with "SCH", which the
// listing's order takes for an autostart sequence.
ProgramUnit PendingTextAt(ByteView bytes, std::size_t offset);

// The structures in the order the listing tries them, each with the one
// byte it begins with; the text after an RST 18h begins with any byte and is
// tried while one is pending. The listing's recognitions and
// MayBeginStructure both take their bytes from here.
inline constexpr int kWhileTextPending = -1;
struct StructureLead {
  UnitKind kind;
  int leadByte;
};
inline constexpr StructureLead kStructureLeads[] = {
    {UnitKind::Autostart, 0x53},          // 53h 43h 48h "SCH"
    {UnitKind::Text, kWhileTextPending},  // the text after RST 18h
    {UnitKind::StartFrame, 0x00},         // 00h 09h letter 0Dh
    {UnitKind::PaketX, 0x8D},             // 8Dh 00h
};

// The byte a structure begins with; kWhileTextPending for the text.
constexpr int LeadByteOf(UnitKind kind) {
  for (const StructureLead& lead : kStructureLeads) {
    if (lead.kind == kind) return lead.leadByte;
  }
  return kWhileTextPending;
}

inline constexpr std::array<bool, 256> kStructureLeadBytes = [] {
  std::array<bool, 256> lead{};
  for (const StructureLead& structure : kStructureLeads) {
    if (structure.leadByte != kWhileTextPending) lead[static_cast<std::uint8_t>(structure.leadByte)] = true;
  }
  return lead;
}();

// True for the bytes that begin a structure; any other first byte begins an
// instruction, or a text.
constexpr bool MayBeginStructure(int first) {
  return static_cast<unsigned>(first) < kStructureLeadBytes.size() && kStructureLeadBytes[static_cast<unsigned>(first)];
}

// The unit at offset, which lies inside the range; textPending when an
// RST 18h stands right before it. Inline, since a listing asks for every
// unit it passes, and most are told by their first byte to be instructions.
inline ProgramUnit UnitAt(ByteView bytes, std::size_t offset, bool textPending) {
  if (!textPending && !MayBeginStructure(bytes.At(offset))) return InstructionAt(bytes, offset);
  return UnitTriedInOrder(bytes, offset, textPending);
}

// A Paket-X header whose first call line calls this routine has a second call line.
inline constexpr std::uint16_t kPaketXArgumentQuery = 0xE006;

// The fields of a Paket-X header behind its name and call lines, in memory
// order: four address words and two configuration bytes.
enum class PaketXField : std::uint8_t { RomStart, RomEnd, RamStart, ProgramStart, ReloadSetting, StartSetting };
inline constexpr std::size_t kPaketXFieldSizes[] = {2, 2, 2, 2, 1, 1};

// What the one reading of the Paket-X header at offset (8Dh 00h) finds.
struct PaketXHeader {
  std::size_t length;                  // the bytes its listing takes; the rest of the range when it is cut off
  std::optional<std::uint16_t> start;  // the program start address, where the range holds it
};
PaketXHeader ReadPaketXHeader(ByteView bytes, std::size_t offset);

// The bytes of the Paket-X header at offset (8Dh 00h), as its listing takes them.
inline std::size_t PaketXLength(ByteView bytes, std::size_t offset) { return ReadPaketXHeader(bytes, offset).length; }

}  // namespace quarnel
