#include "z80/reassembler.h"

#include "core/constant_texts.h"
#include "z80/decoder.h"
#include "z80/frames.h"
#include "z80/line_layout.h"
#include "z80/reassembler_state.h"
#include "z80/separator_rule.h"
#include "z80/text_block.h"

namespace quarnel {
namespace {

// What is tried at every instruction start before the bytes are decoded, in
// this order; the first that applies lists its lines.
using Recognition = std::size_t (*)(ReassemblerState&);
constexpr Recognition kRecognitions[] = {
    ListAutostartSequence,  // 53h 43h 48h "SCH"
    ListPendingText,        // the text after RST 18h
    ListStartFrame,         // 00h 09h letter 0Dh
    ListPaketXFrame,        // 8Dh 00h
};

std::size_t ListInstruction(ReassemblerState& s) {
  const std::size_t at = s.position;
  const Decoded decoded = DecodeInstruction(s, at);
  if (decoded.outcome == DecodeOutcome::CutOff) return ListRestAsCutOff(s, at);
  EmitInstructionLine(s, at, decoded.length);
  if (decoded.outcome == DecodeOutcome::Instruction && s.separators && EndsRoutine(s.bytes, at)) EmitSeparator(s);
  return decoded.length;
}

// Lists what begins at s.position; returns how many bytes that took, at least one.
std::size_t ListNext(ReassemblerState& s) {
  for (const Recognition recognise : kRecognitions) {
    if (const std::size_t taken = recognise(s)) return taken;
  }
  return ListInstruction(s);
}

// OperandText holds a mnemonic, its operands and one comment.
constexpr std::size_t kOperandTextReserve = 128;

// Room for the lines of a typical listing, so the Listing grows once.
constexpr std::size_t kBytesPerLineEstimate = 36;

}  // namespace

ReassemblerState::ReassemblerState(ViewState& view, ByteView range, std::uint32_t startAddress)
    : out(view.Lines),
      bytes(range),
      umlauts(view.Prefs.Umlauts),
      separators(view.SeparatorLines == 1),
      origin(static_cast<std::uint16_t>(startAddress)) {
  operandText.reserve(kOperandTextReserve);
  for (unsigned b = 0; b < 256; ++b) hex[b] = FormatByte(static_cast<std::uint8_t>(b), umlauts);
}

void Reassemble(ViewState& state, const std::uint8_t* start, const std::uint8_t* end, std::uint32_t address) {
  ReassemblerState s(state, ByteView(start, end), address);
  s.out.Reserve(s.out.LineCount() + s.bytes.Size() / 2 + 2, kBytesPerLineEstimate);
  s.line.Append(";ORG ");
  s.line.Append(FormatAddress(s.origin, s.umlauts));
  EmitLine(s);
  EmitSeparator(s);  // whatever SeparatorLines says
  while (s.position < s.bytes.Size()) s.position += ListNext(s);
}

}  // namespace quarnel
