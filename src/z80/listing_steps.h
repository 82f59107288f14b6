// The pieces of the reassembly loop that the listing with program-flow
// analysis lists in its own order. An instruction is listed inline where it
// is asked for: the loops of the listings call for one at almost every
// position.
#pragma once

#include <cstddef>

#include "core/byte_view.h"
#include "z80/decoder.h"
#include "z80/instruction_line.h"
#include "z80/line_layout.h"
#include "z80/program_unit.h"
#include "z80/reassembler_state.h"
#include "z80/separator_rule.h"

namespace quarnel {

// Room in the Listing for the lines of the range and extraLines more.
void ReserveListing(ReassemblerState& s, std::size_t extraLines);

// ";ORG" with the start address and the separator line that always follows.
void ListOrigin(ReassemblerState& s);

namespace listing_steps_detail {

// An instruction the range cuts off at `at`, or an undefined prefix there.
std::size_t ListUndecoded(ReassemblerState& s, std::size_t at, DecodeOutcome outcome);
// An autostart sequence, a text, a start frame or a Paket-X header at s.position.
std::size_t ListStructure(ReassemblerState& s, UnitKind kind);

// The instruction at `at`; bytes and at are s.bytes and s.position, as
// copies which the compiler need not read again after each character written
// to the line, and whose range checks it can share. Without the attribute
// the compiler keeps it a function of its own, as it counts the Listing's
// growth path inlined in it, and a call per line costs more than the line's
// digits.
[[gnu::always_inline]] inline std::size_t ListInstructionAt(ReassemblerState& s, ByteView bytes, std::size_t at) {
  const bool separators = s.separators;
  const Decoded decoded = DecodeInstruction(bytes, at);
  if (decoded.outcome != DecodeOutcome::Instruction) [[unlikely]] {
    return ListUndecoded(s, at, decoded.outcome);
  }
  ListDecodedInstruction(s, at, *decoded.form);
  if (separators && EndsRoutine(bytes, at)) EmitSeparator(s);
  return decoded.form->length;
}

}  // namespace listing_steps_detail

// The instruction at s.position (an undefined prefix alone, or the rest of
// the range when it is cut off); returns the bytes listed.
inline std::size_t ListInstruction(ReassemblerState& s) {
  return listing_steps_detail::ListInstructionAt(s, s.bytes, s.position);
}

// The unit of the kind at s.position, as the reassembly lists it; returns the bytes listed.
inline std::size_t ListUnit(ReassemblerState& s, UnitKind kind) {
  switch (kind) {
    case UnitKind::Autostart:
    case UnitKind::Text:
    case UnitKind::StartFrame:
    case UnitKind::PaketX: return listing_steps_detail::ListStructure(s, kind);
    case UnitKind::None:
    case UnitKind::Instruction:
    case UnitKind::Undefined:
    case UnitKind::CutOff: break;
  }
  return ListInstruction(s);
}

}  // namespace quarnel
