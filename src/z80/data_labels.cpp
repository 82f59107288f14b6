#include "z80/data_labels.h"

#include <algorithm>

namespace quarnel {

MemoryAccess MemoryAccessAt(ByteView bytes, std::size_t offset) {
  const int op = bytes.At(offset);
  switch (op) {
    case 0x3A:  // LD A,(nn)
    case 0x32:  // LD (nn),A
      return MemoryAccess::Byte;
    case 0x2A:  // LD HL,(nn)
    case 0x22:  // LD (nn),HL
      return MemoryAccess::Word;
    case 0xDD:
    case 0xFD: {
      const int second = bytes.At(offset + 1);
      return second == 0x2A || second == 0x22 ? MemoryAccess::Word : MemoryAccess::None;
    }
    case 0xED: {
      // LD rr,(nn) and LD (nn),rr: ED 4B/5B/6B/7B and ED 43/53/63/73.
      const int second = bytes.At(offset + 1);
      return (second & 0xC7) == 0x43 ? MemoryAccess::Word : MemoryAccess::None;
    }
    default: return MemoryAccess::None;
  }
}

void DropSecondBytesOfWords(const ProgramFlow& flow, std::vector<Reference>& refs) {
  const auto accessOf = [&flow](const Reference& ref) {
    if (ref.kind != ReferenceKind::Load) return MemoryAccess::None;
    const auto offset = flow.OffsetOf(ref.from);
    return offset ? MemoryAccessAt(flow.bytes, *offset) : MemoryAccess::None;
  };
  std::vector<std::uint16_t> words;
  for (const Reference& ref : refs) {
    if (accessOf(ref) == MemoryAccess::Word) words.push_back(ref.target);
  }
  if (words.empty()) return;
  std::sort(words.begin(), words.end());
  const auto isWord = [&words](std::uint16_t address) {
    return std::binary_search(words.begin(), words.end(), address);
  };
  // Only where nothing else names the byte: no jump, no table word, no whole word there.
  std::vector<std::uint16_t> named;
  for (const Reference& ref : refs) {
    if (accessOf(ref) != MemoryAccess::Byte) named.push_back(ref.target);
  }
  std::sort(named.begin(), named.end());
  std::erase_if(refs, [&](const Reference& ref) {
    const auto before = static_cast<std::uint16_t>(ref.target - 1);
    return accessOf(ref) == MemoryAccess::Byte && isWord(before) &&
           !std::binary_search(named.begin(), named.end(), ref.target);
  });
}

void LabelCodeFields(const ProgramFlow& flow, std::vector<Reference>& refs) {
  for (Reference& ref : refs) {
    if (ref.kind != ReferenceKind::Table || ref.target != static_cast<std::uint16_t>(ref.from + 2)) continue;
    const auto field = flow.OffsetOf(ref.from);
    if (!field || flow.bytes.WordAt(*field) != ref.target) continue;
    ref = {ref.from, ref.from, ReferenceKind::Entry};
  }
}

}  // namespace quarnel
