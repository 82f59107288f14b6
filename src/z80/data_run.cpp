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

// IsDataCharacter of every byte value in one mode.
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

constexpr std::uint8_t kLaterRomLetters = 0x14;
constexpr std::uint8_t kLaterRomLettersEnd = 0x1F;

constexpr bool IsAscii(unsigned byte) { return byte >= 0x20 && byte <= 0x7E; }

// What a byte is to the cut, as bits: a text byte, printable ASCII, an end mark.
constexpr std::uint8_t kText = 1;
constexpr std::uint8_t kAscii = 2;
constexpr std::uint8_t kEndMark = 4;
constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (unsigned b = 0; b < classes.size(); ++b) {
    if (IsAscii(b)) classes[b] = kText | kAscii;
    if (b >= kLaterRomLetters && b < kLaterRomLettersEnd) classes[b] = kText;
    if (b >= 0x80 && IsAscii(b & 0x7F)) classes[b] = kEndMark;
  }
  return classes;
}();

// The text bytes from offset, counted up to end but no further than most:
// the caller asks only whether a run is long enough, or how a long one is cut.
std::size_t TextRun(const std::uint8_t* bytes, std::size_t offset, std::size_t end, std::size_t most) {
  const std::size_t last = end - offset > most ? offset + most : end;
  std::size_t at = offset;
  while (at < last && (kByteClasses[bytes[at]] & kText) != 0) ++at;
  return at - offset;
}

// The bytes whose classes decide a data line: a DEFM needs its first four,
// a DEFB ends before a text that begins within its eight bytes.
constexpr std::size_t kDecidingBytes = kDataBytesPerLine + kShortestDataText - 1;
static_assert(kDecidingBytes < 16);

// Per class, bit i set where byte i, of the first kDecidingBytes and before
// `count`, is of the class. Random bytes give one DEFB line after another,
// each decided by where its characters lie; asked byte by byte, with a branch
// each, they cost a mispredicted branch every few bytes. The bytes past
// `count` that lie in the file (`available` from `from`) are read, not counted.
struct Window {
  std::uint32_t text = 0;
  std::uint32_t ascii = 0;
  std::uint32_t endMark = 0;
};

// The classes of a byte as bit 0 of three lanes of 16 bits, so that the
// three windows are made in one pass of a shift and an or per byte.
constexpr std::array<std::uint64_t, 256> kClassLanes = [] {
  std::array<std::uint64_t, 256> lanes{};
  for (unsigned b = 0; b < lanes.size(); ++b) {
    const std::uint64_t c = kByteClasses[b];
    lanes[b] = (c & kText) | ((c & kAscii) >> 1) << 16 | ((c & kEndMark) >> 2) << 32;
  }
  return lanes;
}();

Window DecidingClasses(const std::uint8_t* from, std::size_t available, std::size_t count) {
  std::uint64_t lanes = 0;
  if (available >= kDecidingBytes) [[likely]] {
    for (std::size_t i = 0; i < kDecidingBytes; ++i) lanes |= kClassLanes[from[i]] << i;
  } else {
    for (std::size_t i = 0; i < available; ++i) lanes |= kClassLanes[from[i]] << i;
  }
  Window w;
  w.text = static_cast<std::uint32_t>(lanes & 0xFFFF);
  w.ascii = static_cast<std::uint32_t>((lanes >> 16) & 0xFFFF);
  w.endMark = static_cast<std::uint32_t>((lanes >> 32) & 0xFFFF);
  if (count < kDecidingBytes) {
    const std::uint32_t inside = (1U << count) - 1;
    w.text &= inside;
    w.ascii &= inside;
    w.endMark &= inside;
  }
  return w;
}

// Where a DEFM may begin: four text bytes, one of them ASCII; or two or
// three ASCII characters and an end mark.
std::uint32_t LongTextStarts(const Window& w) {
  const std::uint32_t t = w.text;
  const std::uint32_t a = w.ascii;
  return t & (t >> 1) & (t >> 2) & (t >> 3) & (a | (a >> 1) | (a >> 2) | (a >> 3));
}
std::uint32_t MarkedTextStarts(const Window& w) {
  const std::uint32_t a = w.ascii;
  const std::uint32_t h = w.endMark;
  return (a & (a >> 1) & (h >> 2)) | (a & (a >> 1) & (a >> 2) & (h >> 3));
}

}  // namespace

bool IsDataCharacter(std::uint8_t byte, UmlautMode umlauts) { return DataCharactersFor(umlauts)[byte]; }

bool IsTextByte(std::uint8_t byte) { return (kByteClasses[byte] & kText) != 0; }

DataLine NextDataLine(ByteView bytes, std::size_t offset, std::size_t end) {
  if (end > bytes.Size()) end = bytes.Size();
  if (offset >= end) return {false, 0};
  const std::uint8_t* const data = bytes.Data();
  const Window window = DecidingClasses(data + offset, bytes.Size() - offset, end - offset);
  if ((LongTextStarts(window) & 1U) != 0) [[unlikely]] {
    const std::size_t run = TextRun(data, offset, end, kDataTextPerLine + kShortestDataText);
    if (run <= kDataTextPerLine) {
      const bool marked = offset + run < end && (kByteClasses[data[offset + run]] & kEndMark) != 0;
      return {true, run + (marked ? 1 : 0), marked};
    }
    // A long run is cut so that its last line is a DEFM line too.
    const bool shortTail = run - kDataTextPerLine < kShortestDataText;
    return {true, shortTail ? run - kShortestDataText : kDataTextPerLine};
  }
  if ((MarkedTextStarts(window) & 1U) != 0) [[unlikely]] {
    const std::size_t length = (window.endMark & 4U) != 0 ? 3 : 4;
    return {true, length, true};
  }
  // A DEFB line ends before the first of its bytes after the first where a
  // text begins; that text may reach past its eight bytes. None counts as
  // 32, more than a line holds.
  const std::uint32_t runStarts = (LongTextStarts(window) | MarkedTextStarts(window)) & ~1U;
  const std::size_t runStart = static_cast<std::size_t>(std::countr_zero(runStarts));
  return {false, std::min({runStart, end - offset, kDataBytesPerLine})};
}

}  // namespace quarnel
