#include "z80/flow_step.h"

#include "z80/decode_tables.h"

namespace quarnel {
namespace {

// The address of LD rr,nn and of the LD (nn) forms: the literal before a
// word operand ends in "(" for the memory forms.
OperationFlow LoadFlow(const Form& form) {
  for (std::size_t i = 0; i < form.operandCount; ++i) {
    if (form.operands[i] != Operand::Word) continue;
    const std::string_view before = form.literals[i].View();
    return OperationFlow{.source = AddressSource::LoadedWord,
                         .operandAt = form.firstOperand,
                         .memoryOperand = !before.empty() && before.back() == '('};
  }
  return {};
}

// The unprefixed operation bytes that change the flow, by their fields; any
// other may load an address.
OperationFlow UnprefixedOperationFlow(std::uint8_t op, const Form& form) {
  const unsigned x = op >> 6;
  const unsigned z = op & 7;
  const auto to = [](FlowEffect effect, AddressSource source) {
    return OperationFlow{.effect = effect, .source = source};
  };
  if (op == 0x10) return to(FlowEffect::Branches, AddressSource::RelativeAfter);                      // DJNZ
  if (op == 0x18) return to(FlowEffect::Jumps, AddressSource::RelativeAfter);                         // JR
  if (x == 0 && z == 0 && op >= 0x20) return to(FlowEffect::Branches, AddressSource::RelativeAfter);  // JR cc
  if (op == 0xC3) return to(FlowEffect::Jumps, AddressSource::WordAfter);
  if (op == 0xCD) return to(FlowEffect::Calls, AddressSource::WordAfter);
  if (op == 0xC9 || op == 0xE9) return to(FlowEffect::Ends, AddressSource::None);   // RET, JP (HL)
  if (x == 3 && z == 2) return to(FlowEffect::Branches, AddressSource::WordAfter);  // JP cc,nn
  if (x == 3 && z == 4) return to(FlowEffect::Calls, AddressSource::WordAfter);     // CALL cc,nn
  if (x == 3 && z == 7) return to(FlowEffect::Calls, AddressSource::Vector);        // RST
  return LoadFlow(form);  // the rest, RET cc among them, goes on behind itself
}

OperationFlowTable MakeUnprefixedFlow() {
  OperationFlowTable table;
  for (unsigned op = 0; op < table.size(); ++op) {
    const Form& form = UnprefixedForms()[op];
    table[op] = UnprefixedOperationFlow(static_cast<std::uint8_t>(op), form);
    table[op].length = form.kind == RowKind::Instruction ? form.length : 0;
    table[op].goesOn = table[op].source == AddressSource::None && table[op].effect == FlowEffect::Continues;
  }
  return table;
}

FlowStep LoadStep(const std::uint8_t* code, const Form& form) { return StepFrom(LoadFlow(form), code, 0); }

}  // namespace

const OperationFlowTable& UnprefixedFlow() {
  static const OperationFlowTable table = MakeUnprefixedFlow();
  return table;
}

FlowStep StepOf(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t instructionAddress) {
  const std::uint8_t* const code = bytes.From(offset).Data();
  switch (code[0]) {
    case 0xCB: return {};  // shifts, rotations and bits
    case 0xED:
      if ((code[1] & 0xC7) == 0x45) return FlowStep{.effect = FlowEffect::Ends};  // RETN, RETI
      return LoadStep(code, form);
    case 0xDD:
    case 0xFD:
      if (code[1] == 0xE9) return FlowStep{.effect = FlowEffect::Ends};  // JP (IX), JP (IY)
      return LoadStep(code, form);
    default: return StepFrom(UnprefixedFlow()[code[0]], code, instructionAddress);
  }
}

}  // namespace quarnel
