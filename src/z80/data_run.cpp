#include "z80/data_run.h"

#include <algorithm>
#include <array>

#include "core/char_convert.h"

namespace quarnel {
namespace {

constexpr bool IsDataCharacterIn(std::uint8_t byte, UmlautMode umlauts) {
  if (IsControlShownAsLetter(byte, umlauts)) return true;
  if (byte < 0x20 || byte > 0x7E) return false;
  const std::uint8_t shown = ConvertChar(byte, umlauts);
  return (shown >= 0x20 && shown <= 0x7E) || shown >= 0xA0;
}

// IsDataCharacter of every byte value in one mode: the data of random bytes
// is cut into lines by asking it of each byte up to five times.
using DataCharacters = std::array<bool, 256>;

constexpr DataCharacters DataCharactersIn(UmlautMode umlauts) {
  DataCharacters characters{};
  for (unsigned b = 0; b < characters.size(); ++b)
    characters[b] = IsDataCharacterIn(static_cast<std::uint8_t>(b), umlauts);
  return characters;
}

constexpr DataCharacters kAc1DataCharacters = DataCharactersIn(UmlautMode::Ac1Umlauts);
constexpr DataCharacters kAc1Umlauts17hDataCharacters = DataCharactersIn(UmlautMode::Ac1Umlauts17h);
// Every other mode converts nothing (see ConvertChar).
constexpr DataCharacters kUnconvertedDataCharacters = DataCharactersIn(UmlautMode::OemUmlauts);

const DataCharacters& DataCharactersFor(UmlautMode umlauts) {
  if (umlauts == UmlautMode::Ac1Umlauts) return kAc1DataCharacters;
  if (umlauts == UmlautMode::Ac1Umlauts17h) return kAc1Umlauts17hDataCharacters;
  return kUnconvertedDataCharacters;
}

// The printable bytes from offset, counted up to end but no further than most:
// the caller asks only whether a run is long enough, or how a long one is cut.
std::size_t PrintableRun(const std::uint8_t* bytes, std::size_t offset, std::size_t end, std::size_t most,
                         const DataCharacters& isData) {
  const std::size_t last = end - offset > most ? offset + most : end;
  std::size_t at = offset;
  while (at < last && isData[bytes[at]]) ++at;
  return at - offset;
}

}  // namespace

bool IsDataCharacter(std::uint8_t byte, UmlautMode umlauts) { return DataCharactersFor(umlauts)[byte]; }

DataLine NextDataLine(ByteView bytes, std::size_t offset, std::size_t end, UmlautMode umlauts) {
  if (end > bytes.Size()) end = bytes.Size();
  if (offset >= end) return {false, 0};
  const std::uint8_t* const data = bytes.Data();
  const DataCharacters& isData = DataCharactersFor(umlauts);
  const std::size_t run = PrintableRun(data, offset, end, kDataTextPerLine + kShortestDataText, isData);
  if (run >= kShortestDataText) {
    if (run <= kDataTextPerLine) return {true, run};
    // A long run is cut so that its last line is a DEFM line too.
    const bool shortTail = run - kDataTextPerLine < kShortestDataText;
    return {true, shortTail ? run - kShortestDataText : kDataTextPerLine};
  }
  // A DEFB line ends before the first of its bytes after the first that
  // begins a run long enough for a DEFM; that run may reach past its eight
  // bytes. One pass follows the runs instead of measuring one at each byte.
  const std::size_t last = std::min(end, offset + kDataBytesPerLine + kShortestDataText - 1);
  std::size_t runStart = offset;
  std::size_t runLength = 0;
  for (std::size_t at = offset + 1; at < last; ++at) {
    if (!isData[data[at]]) {
      runLength = 0;
      continue;
    }
    if (runLength++ == 0) runStart = at;
    if (runLength == kShortestDataText) return {false, runStart - offset};
  }
  return {false, std::min(end - offset, kDataBytesPerLine)};
}

}  // namespace quarnel
