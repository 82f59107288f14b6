#include "z80/register_loads.h"

#include <utility>

namespace quarnel {
namespace {

// The straight code before an instruction searched for its loads.
constexpr int kLoadSearch = 12;

}  // namespace

std::optional<std::size_t> InstructionBefore(const ProgramFlow& flow, std::size_t offset) {
  if ((flow.marks[offset] & offset_mark::kLabel) != 0) return std::nullopt;
  for (std::size_t back = 1; back <= kLongestInstruction && back <= offset; ++back) {
    const std::size_t start = offset - back;
    const UnitKind kind = flow.UnitKindAt(start);
    if (kind == UnitKind::None) continue;
    if (kind != UnitKind::Instruction) return std::nullopt;
    if (start + InstructionAt(flow.bytes, start).length != offset) return std::nullopt;
    return start;
  }
  return std::nullopt;
}

void ReadBack(ByteView bytes, std::size_t at, PairLoads& r) {
  const int op = bytes.At(at);
  const auto word = static_cast<std::uint16_t>(bytes.WordAt(at + 1));
  const auto set = [](bool& decided, std::optional<std::uint16_t>& value, std::optional<std::uint16_t> v) {
    if (decided) return;
    decided = true;
    value = v;
  };
  const unsigned x = static_cast<unsigned>(op) >> 6;
  const unsigned y = (static_cast<unsigned>(op) >> 3) & 7;
  const unsigned z = static_cast<unsigned>(op) & 7;
  // The registers B, C, D, E, H, L as the y field names them.
  const auto writesRegister = [&](unsigned reg) {
    if (reg == 0 || reg == 1) set(r.bcSet, r.bc, std::nullopt);
    if (reg == 2 || reg == 3) set(r.deSet, r.de, std::nullopt);
    if (reg == 4 || reg == 5) set(r.hlSet, r.hl, std::nullopt);
  };
  switch (op) {
    case 0x01: set(r.bcSet, r.bc, word); return;
    case 0x11:
      if (!r.deSet) r.deAt = at;
      set(r.deSet, r.de, word);
      return;
    case 0x21:
      if (!r.hlSet) r.hlAt = at;
      set(r.hlSet, r.hl, word);
      return;
    case 0xEB:
      std::swap(r.hl, r.de);
      std::swap(r.hlSet, r.deSet);
      std::swap(r.hlAt, r.deAt);
      return;
    case 0xD9:  // EXX: the pairs before it are others
    case 0xE3:  // EX (SP),HL
    case 0x2A:  // LD HL,(nn)
      if (op == 0xD9) {
        set(r.bcSet, r.bc, std::nullopt);
        set(r.deSet, r.de, std::nullopt);
      }
      set(r.hlSet, r.hl, std::nullopt);
      return;
    case 0xED: {
      const int second = bytes.At(at + 1);
      if ((second & 0xCF) == 0x4B) writesRegister(((static_cast<unsigned>(second) >> 4) & 3) * 2);  // LD rr,(nn)
      if ((second & 0xC7) == 0x42) set(r.hlSet, r.hl, std::nullopt);                                // ADC/SBC HL,rr
      if ((second & 0xC7) == 0x40) writesRegister((static_cast<unsigned>(second) >> 3) & 7);        // IN r,(C)
      if ((second & 0xF4) == 0xA0 || (second & 0xF4) == 0xB0) {  // block moves and searches, in and out
        set(r.bcSet, r.bc, std::nullopt);
        set(r.deSet, r.de, std::nullopt);
        set(r.hlSet, r.hl, std::nullopt);
      }
      return;
    }
    case 0xDD:
    case 0xFD: {
      const int second = bytes.At(at + 1);
      // LD r,(IX+d) and the undocumented forms write their y register.
      if ((second & 0xC0) == 0x40 && second != 0x76) writesRegister((static_cast<unsigned>(second) >> 3) & 7);
      if ((second & 0xC7) == 0x06 && ((static_cast<unsigned>(second) >> 3) & 7) < 6)
        writesRegister((static_cast<unsigned>(second) >> 3) & 7);
      return;
    }
    default: break;
  }
  if (x == 0 && z == 3 && (y >> 1) < 3) writesRegister((y >> 1) * 2);      // INC rr, DEC rr
  if (x == 0 && z == 1 && (y & 1) == 1) set(r.hlSet, r.hl, std::nullopt);  // ADD HL,rr
  if (x == 3 && (z == 4 || op == 0xCD || z == 7)) {                        // a call may change them all
    set(r.bcSet, r.bc, std::nullopt);
    set(r.deSet, r.de, std::nullopt);
    set(r.hlSet, r.hl, std::nullopt);
  }
  if (x == 0 && (z == 4 || z == 5 || z == 6) && y < 6) writesRegister(y);  // INC r, DEC r, LD r,n
  if (x == 1 && y < 6 && op != 0x76) writesRegister(y);                    // LD r,r'
  if (x == 3 && z == 1 && (y & 1) == 0 && y < 6) writesRegister(y);        // POP rr
  if (op == 0xCB) {
    const int second = bytes.At(at + 1);
    if ((second >> 6) != 1 && (second & 7) < 6) writesRegister(static_cast<unsigned>(second) & 7);
  }
}

PairLoads LoadsBefore(const ProgramFlow& flow, std::size_t offset) {
  PairLoads r;
  std::size_t at = offset;
  for (int n = 0; n < kLoadSearch && !r.AllSet(); ++n) {
    const std::optional<std::size_t> before = InstructionBefore(flow, at);
    if (!before) break;
    at = *before;
    ReadBack(flow.bytes, at, r);
  }
  return r;
}

}  // namespace quarnel
