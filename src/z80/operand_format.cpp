/*
 * Turns a displacement byte into signed decimal text or a jump target, both through Distance, so
 * that the number shown and the address agree.
 */
#include "z80/operand_format.h"

#include "core/char_convert.h"

namespace quarnel {
namespace {

// The signed distance a displacement stands for.
int Distance(std::uint8_t d, DisplacementMode mode) {
  const int signedD = d < 0x80 ? d : d - 0x100;
  // The jump counts from behind the two-byte instruction: d = FEh is -2 and gives 0, a jump to
  // itself.
  return mode == DisplacementMode::Relative ? signedD + 2 : signedD;
}

}  // namespace

std::size_t FormatDisplacementInto(char* out, std::uint8_t d, DisplacementMode mode, UmlautMode umlauts) {
  const auto digit = [umlauts](int value) {
    return static_cast<char>(ConvertChar(static_cast<std::uint8_t>('0' + value), umlauts));
  };
  const int distance = Distance(d, mode);
  const int magnitude = distance < 0 ? -distance : distance;  // at most 129
  std::size_t size = 0;
  out[size++] = distance < 0 ? '-' : '+';
  if (magnitude >= 100) out[size++] = digit(magnitude / 100);
  // Tests the whole magnitude, not the digit, so 105 keeps its middle zero: 1, 0, 5.
  if (magnitude >= 10) out[size++] = digit(magnitude / 10 % 10);
  out[size++] = digit(magnitude % 10);
  return size;
}

std::string FormatDisplacement(std::uint8_t d, DisplacementMode mode, UmlautMode umlauts) {
  char text[4];
  return std::string(text, FormatDisplacementInto(text, d, mode, umlauts));
}

std::uint16_t RelativeTarget(std::uint16_t address, std::uint8_t d) {
  // The cast wraps the sum: FFFFh with d = 00h gives 10001h, cut to 0001h.
  return static_cast<std::uint16_t>(address + Distance(d, DisplacementMode::Relative));
}

}  // namespace quarnel
