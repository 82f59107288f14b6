#include "z80/reassembler.h"

#include <array>
#include <iterator>

#include "z80/decoder.h"
#include "z80/frames.h"
#include "z80/instruction_line.h"
#include "z80/line_layout.h"
#include "z80/listing_steps.h"
#include "z80/program_unit.h"
#include "z80/reassembler_state.h"
#include "z80/separator_rule.h"
#include "z80/text_block.h"

namespace quarnel {
namespace {

// What is tried at every instruction start before the bytes are decoded, in
// the order of kStructureLeads; the first that applies lists its lines. Each
// is asked only when the byte at the position is the one its structure
// begins with, or, for the text, while one is pending.
struct Recognition {
  UnitKind kind;
  int leadByte;
  std::size_t (*list)(ReassemblerState&);  // the bytes listed; 0 when it does not apply
};
constexpr Recognition Recognise(UnitKind kind, std::size_t (*list)(ReassemblerState&)) {
  return {kind, LeadByteOf(kind), list};
}
constexpr Recognition kRecognitions[] = {
    Recognise(UnitKind::Autostart, ListAutostartSequence),
    Recognise(UnitKind::Text, ListPendingText),
    Recognise(UnitKind::StartFrame, ListStartFrame),
    Recognise(UnitKind::PaketX, ListPaketXFrame),
};

constexpr bool InTheOrderOfTheLeads() {
  if (std::size(kRecognitions) != std::size(kStructureLeads)) return false;
  for (std::size_t i = 0; i < std::size(kRecognitions); ++i) {
    if (kRecognitions[i].kind != kStructureLeads[i].kind) return false;
  }
  return true;
}
static_assert(InTheOrderOfTheLeads());

}  // namespace

std::size_t listing_steps_detail::ListUndecoded(ReassemblerState& s, std::size_t at, DecodeOutcome outcome) {
  if (outcome == DecodeOutcome::CutOff) return ListRestAsCutOff(s, at);
  ListUndefinedPrefix(s, at);
  return 1;
}

namespace {

// The recognition that applies at s.position lists its lines; returns the
// bytes listed, 0 when none applies.
std::size_t ListRecognised(ReassemblerState& s, int lead) {
  for (const Recognition& recognition : kRecognitions) {
    const bool asked = recognition.leadByte == kWhileTextPending ? s.textPending : recognition.leadByte == lead;
    if (!asked) continue;
    if (const std::size_t taken = recognition.list(s)) return taken;
  }
  return 0;
}

// Lists what begins at s.position; returns how many bytes that took, at least one.
std::size_t ListNext(ReassemblerState& s) {
  const ByteView bytes = s.bytes;
  const std::size_t at = s.position;
  const int lead = bytes.At(at);
  if (s.textPending || MayBeginStructure(lead)) {
    if (const std::size_t taken = ListRecognised(s, lead)) return taken;
  }
  return listing_steps_detail::ListInstructionAt(s, bytes, at);
}

// Room for the lines of a listing, so that the Listing never grows: at most
// about a line per byte (random bytes give three lines in four), each of
// some 36 bytes. Room that is not written costs no memory, while growing
// copies every line into new pages.
constexpr std::size_t kBytesPerLineEstimate = 36;

}  // namespace

void ReserveListing(ReassemblerState& s, std::size_t extraLines) {
  s.out.Reserve(s.out.LineCount() + s.bytes.Size() + extraLines + 2, kBytesPerLineEstimate);
}

void ListOrigin(ReassemblerState& s) {
  s.line.Append(";ORG ");
  s.line.Append(FormatAddress(s.origin, s.umlauts));
  EmitLine(s);
  EmitSeparator(s);  // whatever SeparatorLines says
}

std::size_t listing_steps_detail::ListStructure(ReassemblerState& s, UnitKind kind) {
  switch (kind) {
    case UnitKind::Autostart: return ListAutostartSequence(s);
    case UnitKind::Text: s.textPending = true; return ListPendingText(s);
    case UnitKind::StartFrame: return ListStartFrame(s);
    case UnitKind::PaketX: return ListPaketXFrame(s);
    case UnitKind::None:
    case UnitKind::Instruction:
    case UnitKind::Undefined:
    case UnitKind::CutOff: break;
  }
  return ListInstruction(s);
}

ReassemblerState::ReassemblerState(ViewState& view, ByteView range, std::uint32_t startAddress)
    : out(view.Lines),
      bytes(range),
      umlauts(UmlautsInForce(view)),
      separators(SeparatorsOn(view)),
      origin(static_cast<std::uint16_t>(startAddress)),
      hex(umlauts) {}

void Reassemble(ViewState& state, const std::uint8_t* start, const std::uint8_t* end, std::uint32_t address) {
  ReassemblerState s(state, ByteView(start, end), address);
  ReserveListing(s, 0);
  ListOrigin(s);
  while (s.position < s.bytes.Size()) s.position += ListNext(s);
}

}  // namespace quarnel
