#include "z80/flow_step.h"

#include <string_view>

#include "z80/operand_format.h"

namespace quarnel {
namespace {

std::uint8_t ByteAt(ByteView bytes, std::size_t offset) { return static_cast<std::uint8_t>(bytes.At(offset)); }

std::uint16_t WordAt(ByteView bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(ByteAt(bytes, offset) | ByteAt(bytes, offset + 1) << 8);
}

// The unprefixed operation bytes that change the flow, by their fields.
FlowStep UnprefixedStep(ByteView bytes, std::size_t offset, std::uint16_t address) {
  const std::uint8_t op = ByteAt(bytes, offset);
  const unsigned x = op >> 6;
  const unsigned z = op & 7;
  const auto target = [&](FlowEffect effect) {
    return FlowStep{.effect = effect, .named = NamedAddress::Target, .address = WordAt(bytes, offset + 1)};
  };
  const auto relative = [&](FlowEffect effect) {
    return FlowStep{
        .effect = effect, .named = NamedAddress::Target, .address = RelativeTarget(address, ByteAt(bytes, offset + 1))};
  };
  if (op == 0x10) return relative(FlowEffect::Branches);                      // DJNZ
  if (op == 0x18) return relative(FlowEffect::Jumps);                         // JR
  if (x == 0 && z == 0 && op >= 0x20) return relative(FlowEffect::Branches);  // JR cc
  if (op == 0xC3) return target(FlowEffect::Jumps);
  if (op == 0xCD) return target(FlowEffect::Calls);
  if (op == 0xC9 || op == 0xE9) return FlowStep{.effect = FlowEffect::Ends};  // RET, JP (HL)
  if (x != 3) return {};
  switch (z) {
    case 0: return {};                            // RET cc goes on behind itself
    case 2: return target(FlowEffect::Branches);  // JP cc,nn
    case 4: return target(FlowEffect::Calls);     // CALL cc,nn
    case 7: {
      const auto vector = static_cast<std::uint16_t>(op & 0x38);
      return FlowStep{.effect = FlowEffect::Calls,
                      .named = NamedAddress::Target,
                      .address = vector,
                      .announcesText = vector == 0x18,
                      .restart = true};
    }
    default: return {};
  }
}

// The address of LD rr,nn and of the LD (nn) forms: the literal before a
// word operand ends in "(" for the memory forms.
FlowStep LoadStep(ByteView bytes, std::size_t offset, const Form& form) {
  for (std::size_t i = 0; i < form.operandCount; ++i) {
    if (form.operands[i] != Operand::Word) continue;
    const std::string_view before = form.literals[i].View();
    const bool memory = !before.empty() && before.back() == '(';
    return FlowStep{.effect = FlowEffect::Continues,
                    .named = NamedAddress::LoadedAddress,
                    .address = WordAt(bytes, offset + form.firstOperand),
                    .memoryOperand = memory};
  }
  return {};
}

}  // namespace

FlowStep StepOf(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t instructionAddress) {
  const std::uint8_t first = ByteAt(bytes, offset);
  if (first == 0xED) {
    const std::uint8_t op = ByteAt(bytes, offset + 1);
    if ((op & 0xC7) == 0x45) return FlowStep{.effect = FlowEffect::Ends};  // RETN, RETI
    return LoadStep(bytes, offset, form);
  }
  if (first == 0xDD || first == 0xFD) {
    if (ByteAt(bytes, offset + 1) == 0xE9) return FlowStep{.effect = FlowEffect::Ends};  // JP (IX), JP (IY)
    return LoadStep(bytes, offset, form);
  }
  if (first == 0xCB) return {};
  const FlowStep step = UnprefixedStep(bytes, offset, instructionAddress);
  if (step.effect != FlowEffect::Continues || step.named != NamedAddress::None) return step;
  return LoadStep(bytes, offset, form);
}

}  // namespace quarnel
