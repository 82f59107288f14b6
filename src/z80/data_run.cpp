#include "z80/data_run.h"

#include <algorithm>
#include <array>
#include <bit>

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

// The bytes whose characters decide a data line: a DEFM needs its first
// four, a DEFB ends before a run of four that begins within its eight bytes.
constexpr std::size_t kDecidingBytes = kDataBytesPerLine + kShortestDataText - 1;
constexpr std::uint32_t kShortestTextBits = (1U << kShortestDataText) - 1;
static_assert(kDecidingBytes < 32);

// Bit i set where byte i, of the first kDecidingBytes and before `count`, is
// a data character. Random bytes give one DEFB line after another, each
// decided by where its characters lie; asked byte by byte, with a branch
// each, they cost a mispredicted branch every few bytes. The bytes past
// `count` that lie in the file (`available` from `from`) are read, not counted.
std::uint32_t DecidingCharacters(const std::uint8_t* from, std::size_t available, std::size_t count,
                                 const DataCharacters& isData) {
  std::uint32_t bits = 0;
  if (available >= kDecidingBytes) [[likely]] {
    for (std::size_t i = 0; i < kDecidingBytes; ++i) bits |= static_cast<std::uint32_t>(isData[from[i]]) << i;
  } else {
    for (std::size_t i = 0; i < available; ++i) bits |= static_cast<std::uint32_t>(isData[from[i]]) << i;
  }
  return count < kDecidingBytes ? bits & ((1U << count) - 1) : bits;
}

}  // namespace

bool IsDataCharacter(std::uint8_t byte, UmlautMode umlauts) { return DataCharactersFor(umlauts)[byte]; }

DataLine NextDataLine(ByteView bytes, std::size_t offset, std::size_t end, UmlautMode umlauts) {
  if (end > bytes.Size()) end = bytes.Size();
  if (offset >= end) return {false, 0};
  const std::uint8_t* const data = bytes.Data();
  const DataCharacters& isData = DataCharactersFor(umlauts);
  const std::uint32_t window = DecidingCharacters(data + offset, bytes.Size() - offset, end - offset, isData);
  if ((window & kShortestTextBits) == kShortestTextBits) [[unlikely]] {
    const std::size_t run = PrintableRun(data, offset, end, kDataTextPerLine + kShortestDataText, isData);
    if (run <= kDataTextPerLine) return {true, run};
    // A long run is cut so that its last line is a DEFM line too.
    const bool shortTail = run - kDataTextPerLine < kShortestDataText;
    return {true, shortTail ? run - kShortestDataText : kDataTextPerLine};
  }
  // A DEFB line ends before the first of its bytes after the first that
  // begins a run long enough for a DEFM; that run may reach past its eight
  // bytes. The lowest bit where four characters begin is the start of the
  // first such run, as the bit before it would be one too otherwise; none
  // counts as 32, more than a line holds.
  const std::uint32_t later = window & ~1U;
  const std::uint32_t runStarts = later & (later >> 1) & (later >> 2) & (later >> 3);
  const std::size_t runStart = static_cast<std::size_t>(std::countr_zero(runStarts));
  return {false, std::min({runStart, end - offset, kDataBytesPerLine})};
}

}  // namespace quarnel
