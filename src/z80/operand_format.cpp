#include "z80/operand_format.h"

#include "core/char_convert.h"

namespace quarnel {
namespace {

// The signed distance a displacement stands for.
int Distance(std::uint8_t d, DisplacementMode mode) {
  const int signedD = d < 0x80 ? d : d - 0x100;
  return mode == DisplacementMode::Relative ? signedD + 2 : signedD;
}

}  // namespace

void AppendDisplacement(std::string& text, std::uint8_t d, DisplacementMode mode, std::int32_t umlauts) {
  const int distance = Distance(d, mode);
  text.push_back(distance < 0 ? '-' : '+');
  const int magnitude = distance < 0 ? -distance : distance;  // at most 129
  if (magnitude >= 100) AppendChar(text, static_cast<std::uint8_t>('0' + magnitude / 100), umlauts);
  if (magnitude >= 10) AppendChar(text, static_cast<std::uint8_t>('0' + magnitude / 10 % 10), umlauts);
  AppendChar(text, static_cast<std::uint8_t>('0' + magnitude % 10), umlauts);
}

std::string FormatDisplacement(std::uint8_t d, DisplacementMode mode, std::int32_t umlauts) {
  std::string text;
  AppendDisplacement(text, d, mode, umlauts);
  return text;
}

std::uint16_t RelativeTarget(std::uint16_t address, std::uint8_t d) {
  return static_cast<std::uint16_t>(address + Distance(d, DisplacementMode::Relative));
}

}  // namespace quarnel
