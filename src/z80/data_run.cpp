#include "z80/data_run.h"

#include "core/char_convert.h"

namespace quarnel {
namespace {

// The printable bytes from offset, counting at most up to limit.
std::size_t PrintableRun(ByteView bytes, std::size_t offset, std::size_t end, UmlautMode umlauts) {
  std::size_t at = offset;
  while (at < end && IsDataCharacter(static_cast<std::uint8_t>(bytes.At(at)), umlauts)) ++at;
  return at - offset;
}

}  // namespace

bool IsDataCharacter(std::uint8_t byte, UmlautMode umlauts) {
  if (IsControlShownAsLetter(byte, umlauts)) return true;
  if (byte < 0x20 || byte > 0x7E) return false;
  const std::uint8_t shown = ConvertChar(byte, umlauts);
  return (shown >= 0x20 && shown <= 0x7E) || shown >= 0xA0;
}

DataLine NextDataLine(ByteView bytes, std::size_t offset, std::size_t end, UmlautMode umlauts) {
  const std::size_t run = PrintableRun(bytes, offset, end, umlauts);
  if (run >= kShortestDataText) {
    if (run <= kDataTextPerLine) return {true, run};
    // A long run is cut so that its last line is a DEFM line too.
    const bool shortTail = run - kDataTextPerLine < kShortestDataText;
    return {true, shortTail ? run - kShortestDataText : kDataTextPerLine};
  }
  std::size_t count = 0;
  while (offset + count < end && count < kDataBytesPerLine) {
    if (count > 0 && PrintableRun(bytes, offset + count, end, umlauts) >= kShortestDataText) break;
    ++count;
  }
  return {false, count};
}

}  // namespace quarnel
