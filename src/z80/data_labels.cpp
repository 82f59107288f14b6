#include "z80/data_labels.h"

#include <algorithm>

#include "z80/flow_step.h"
#include "z80/register_loads.h"
#include "z80/relocation.h"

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
  // How each reference's instruction reaches memory, asked once: random
  // bytes hold tens of thousands of references, most of them no loads.
  const bool moved = !flow.moved.Empty();
  std::vector<MemoryAccess> access(refs.size(), MemoryAccess::None);
  std::vector<bool> words;  // by address: reached whole; empty while none is
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (refs[i].kind != ReferenceKind::Load) continue;
    const std::optional<std::size_t> offset =
        moved ? flow.OffsetOf(refs[i].from) : std::optional<std::size_t>(refs[i].from - flow.origin);
    if (!offset) continue;
    access[i] = MemoryAccessAt(flow.bytes, static_cast<std::uint16_t>(*offset));
    if (access[i] != MemoryAccess::Word) continue;
    if (words.empty()) words.assign(0x10000, false);
    words[refs[i].target] = true;
  }
  if (words.empty()) return;
  // The bytes reached alone behind a word reached whole: few, where any.
  std::vector<bool> seconds(0x10000, false);
  bool any = false;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (access[i] == MemoryAccess::Byte && words[static_cast<std::uint16_t>(refs[i].target - 1)]) {
      seconds[refs[i].target] = true;
      any = true;
    }
  }
  if (!any) return;
  // Only where nothing else names the byte: no jump, no table word, no whole word there.
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (access[i] != MemoryAccess::Byte) seconds[refs[i].target] = false;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (!(access[i] == MemoryAccess::Byte && seconds[refs[i].target])) refs[kept++] = refs[i];
  }
  refs.resize(kept);
}

namespace {

// The code behind a load searched for its count-down, and the routine it calls.
constexpr int kCountSearch = 8;

}  // namespace

bool CountedDown(const ProgramFlow& flow, std::size_t offset) {
  const ByteView bytes = flow.bytes;
  const int load = bytes.At(offset);
  if (load != 0x01 && load != 0x11 && load != 0x21) return false;
  // The pair's field: DEC rr, and LD A,high or LD A,low, OR the other.
  const auto pair = static_cast<unsigned>(load) >> 4;
  const int dec = 0x0B | static_cast<int>(pair << 4);
  const int high = 0x78 + 2 * static_cast<int>(pair);
  const int low = high + 1;
  std::size_t at = offset + 3;
  // Most loads have no DEC of their pair nor a call close behind them: those are passed over unread.
  bool near = false;
  for (std::size_t i = at; i < at + 4 * kCountSearch && i < bytes.Size() && !near; ++i) {
    near = bytes.At(i) == dec || bytes.At(i) == 0xCD;
  }
  if (!near) return false;
  bool called = false;
  for (int n = 0; n < 2 * kCountSearch && at + 2 < bytes.Size(); ++n) {
    const int op = bytes.At(at);
    if (op == dec) {
      const int next = bytes.At(at + 1);
      const int after = bytes.At(at + 2);
      return (next == high && after == (0xB0 | (low & 7))) || (next == low && after == (0xB0 | (high & 7)));
    }
    const ProgramUnit unit = InstructionAt(bytes, at);
    if (unit.kind != UnitKind::Instruction) return false;
    const FlowStep step = StepOf(bytes, at, *unit.form, flow.AddressAt(at));
    if (step.effect == FlowEffect::Calls && !called && step.named == NamedAddress::Target && !step.restart) {
      const auto routine = flow.OffsetOf(step.address);
      if (!routine) return false;
      called = true;
      at = *routine;
      continue;
    }
    // Another value in the pair: what is counted down then is not the load's.
    PairLoads writes;
    ReadBack(bytes, at, writes);
    if ((pair == 0 && writes.bcSet) || (pair == 1 && writes.deSet) || (pair == 2 && writes.hlSet)) return false;
    if (step.effect != FlowEffect::Continues) return false;
    if (n >= kCountSearch && !called) return false;
    at += unit.length;
  }
  return false;
}

void DropFillTargets(const ProgramFlow& flow, std::vector<Reference>& refs) {
  std::vector<std::uint32_t> loads = FillTargetLoads(flow);
  if (loads.empty()) return;
  std::vector<std::uint16_t> from;
  for (const std::uint32_t load : loads) from.push_back(flow.AddressAt(load));
  std::sort(from.begin(), from.end());
  std::erase_if(refs, [&](const Reference& ref) {
    return ref.kind == ReferenceKind::Load && std::binary_search(from.begin(), from.end(), ref.from);
  });
}

void LabelCodeFields(const ProgramFlow& flow, std::vector<Reference>& refs) {
  for (Reference& ref : refs) {
    if (ref.kind != ReferenceKind::Table || ref.target != static_cast<std::uint16_t>(ref.from + 2)) continue;
    const auto field = flow.OffsetOf(ref.from);
    // A word the trace took for the bytes of an instruction after all is no code field.
    if (!field || flow.bytes.WordAt(*field) != ref.target || flow.IsCode(*field)) continue;
    ref = {ref.from, ref.from, ReferenceKind::Entry};
  }
}

void LabelModifiedInstructions(const ProgramFlow& flow, std::vector<Reference>& refs) {
  for (Reference& ref : refs) {
    if (ref.kind != ReferenceKind::Load) continue;
    const auto offset = flow.OffsetOf(ref.target);
    if (!offset || !flow.IsCode(*offset) || flow.UnitKindAt(*offset) != UnitKind::None) continue;
    for (std::size_t back = 1; back < kLongestInstruction && back <= *offset; ++back) {
      const UnitKind kind = flow.UnitKindAt(*offset - back);
      if (kind == UnitKind::None) continue;
      if (kind == UnitKind::Instruction) ref.target = flow.AddressAt(*offset - back);
      break;
    }
  }
}

void DropWordsInsideInstructions(const ProgramFlow& flow, std::vector<Reference>& refs) {
  std::erase_if(refs, [&flow](const Reference& ref) {
    if (ref.kind != ReferenceKind::Table) return false;
    const std::optional<std::size_t> offset = flow.OffsetOf(ref.from);
    return offset && flow.IsCode(*offset) && flow.UnitKindAt(*offset) == UnitKind::None;
  });
}

}  // namespace quarnel
