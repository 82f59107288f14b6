#include "z80/program_flow.h"

#include <algorithm>
#include <deque>

#include "z80/flow_step.h"

namespace quarnel {
namespace {

// The restart vectors and the NMI address, entries of a ROM at 0000h.
constexpr std::uint16_t kRomEntries[] = {0x00, 0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x66};

constexpr std::size_t kStartAddressInPaketX = 6;  // after the call lines: ROM start, ROM end, RAM start

struct Path {
  std::size_t offset;
  bool textPending;
  std::uint16_t from;
};

class Tracer {
 public:
  // A unit names at most one address, so the references never outgrow the
  // file: reserved once, they are never copied to a larger block, whose fresh
  // pages would each cost the kernel a fault.
  Tracer(ProgramFlow& flow) : flow_(flow), bytes_(flow.bytes) { refs_.reserve(flow.bytes.Size()); }

  void Add(std::uint16_t address, std::uint16_t from) {
    if (const auto offset = flow_.OffsetOf(address)) paths_.push_back({*offset, false, from});
  }

  void Run() {
    while (!paths_.empty()) {
      const Path path = paths_.front();
      paths_.pop_front();
      Follow(path);
    }
  }

  std::vector<Reference> TakeReferences() { return std::move(refs_); }

 private:
  // Follows one path until it ends, runs into code already traced, or leaves the file.
  void Follow(Path path) {
    while (path.offset < bytes_.Size()) {
      const std::size_t at = path.offset;
      if (flow_.units[at] != UnitKind::None) return;
      if (flow_.code[at]) {
        flow_.secondReadings.push_back({at, path.from});
        return;
      }
      const ProgramUnit unit = UnitAt(bytes_, at, path.textPending);
      for (std::size_t i = 1; i < unit.length; ++i) {
        if (flow_.code[at + i]) {
          // The earlier reading decides; this one is kept where they meet.
          flow_.secondReadings.push_back({at, path.from});
          return;
        }
      }
      flow_.units[at] = unit.kind;
      MarkCode(at, unit.length);
      const std::uint16_t address = flow_.AddressAt(at);
      path.offset = at + unit.length;
      path.from = address;
      switch (unit.kind) {
        case UnitKind::Instruction: {
          const FlowStep step = StepOf(bytes_, at, *unit.form, address);
          if (!Apply(step, address)) return;
          path.textPending = step.announcesText;
          break;
        }
        // The headers are not run: the path goes on at their start address,
        // unless an RST 18h stands before the sequence, whose text follows it.
        case UnitKind::Autostart:
          if (unit.length == 5) Add(static_cast<std::uint16_t>(bytes_.WordAt(at + 3)), address);
          if (!path.textPending) return;
          break;
        case UnitKind::PaketX: AddPaketXStart(at, unit.length); return;
        default: path.textPending = false; break;
      }
    }
  }

  // Nearly every unit is an instruction of one to four bytes, for which a call
  // of memset would cost more than the marks themselves.
  void MarkCode(std::size_t at, std::size_t length) {
    std::uint8_t* const code = flow_.code.data() + at;
    switch (length) {
      case 4: code[3] = 1; [[fallthrough]];
      case 3: code[2] = 1; [[fallthrough]];
      case 2: code[1] = 1; [[fallthrough]];
      case 1: code[0] = 1; return;
      default: std::fill_n(code, length, std::uint8_t{1}); return;
    }
  }

  // Records the address the step names; false when the path ends.
  bool Apply(const FlowStep& step, std::uint16_t address) {
    if (step.named == NamedAddress::Target) {
      const bool call = step.effect == FlowEffect::Calls;
      // A restart outside the file names nothing the source would write.
      if (!step.restart || flow_.OffsetOf(step.address)) {
        refs_.push_back({step.address, address, call ? ReferenceKind::Call : ReferenceKind::Jump});
      }
      Add(step.address, address);
    } else if (step.named == NamedAddress::LoadedAddress) {
      // Only a memory operand is surely an address when it lies outside.
      if (step.memoryOperand || flow_.OffsetOf(step.address)) {
        refs_.push_back({step.address, address, ReferenceKind::Load});
      }
    }
    return step.effect != FlowEffect::Jumps && step.effect != FlowEffect::Ends;
  }

  void AddPaketXStart(std::size_t at, std::size_t length) {
    std::size_t name = at + 2;
    while (name < at + length && bytes_.At(name) != 0x00) ++name;
    const std::size_t calls = name + 1;
    if (!bytes_.Contains(calls, 3)) return;
    const bool twoCalls = (bytes_.At(calls + 1) | bytes_.At(calls + 2) << 8) == 0xE006;
    const std::size_t field = calls + (twoCalls ? 6 : 3) + kStartAddressInPaketX;
    if (field + 2 <= at + length) Add(static_cast<std::uint16_t>(bytes_.WordAt(field)), flow_.AddressAt(at));
  }

  ProgramFlow& flow_;
  ByteView bytes_;
  std::deque<Path> paths_;
  std::vector<Reference> refs_;
};

// Groups the references by target into labels: those in the file by
// address, then those outside by address.
void MakeLabels(ProgramFlow& flow, std::vector<Reference> refs) {
  const auto outside = [&](const Reference& r) { return !flow.OffsetOf(r.target).has_value(); };
  // One key per reference, so that the sort compares numbers: outside, target, user, kind.
  const auto key = [&](const Reference& r) {
    return static_cast<std::uint64_t>(outside(r)) << 40 | static_cast<std::uint64_t>(r.target) << 24 |
           static_cast<std::uint64_t>(r.from) << 8 | static_cast<std::uint64_t>(r.kind);
  };
  std::vector<std::uint64_t> keys(refs.size());
  for (std::size_t i = 0; i < refs.size(); ++i) keys[i] = key(refs[i]);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  refs.resize(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    refs[i] = {static_cast<std::uint16_t>(keys[i] >> 24), static_cast<std::uint16_t>(keys[i] >> 8),
               static_cast<ReferenceKind>(keys[i] & 0xFF)};
  }
  flow.refs = std::move(refs);
  flow.labels.reserve(flow.refs.size());  // never more labels than references
  for (std::size_t i = 0; i < flow.refs.size();) {
    const Reference& r = flow.refs[i];
    std::size_t end = i;
    bool called = false;
    while (end < flow.refs.size() && flow.refs[end].target == r.target && outside(flow.refs[end]) == outside(r)) {
      called = called || flow.refs[end].kind == ReferenceKind::Call;
      ++end;
    }
    const auto offset = flow.OffsetOf(r.target);
    const bool insideUnit = offset && flow.code[*offset] && flow.units[*offset] == UnitKind::None;
    flow.labels.push_back({r.target, offset.has_value(), called, insideUnit, i, end - i});
    if (offset) flow.labelAt[*offset] = static_cast<std::uint32_t>(flow.labels.size());
    i = end;
  }
  flow.firstOutside = static_cast<std::size_t>(
      std::find_if(flow.labels.begin(), flow.labels.end(), [](const Label& l) { return !l.inFile; }) -
      flow.labels.begin());
}

}  // namespace

ProgramUnit ProgramFlow::UnitStartingAt(std::size_t offset) const {
  if (units[offset] == UnitKind::None) return {};
  return UnitAt(bytes, offset, units[offset] == UnitKind::Text);
}

std::optional<std::size_t> ProgramFlow::OffsetOf(std::uint16_t address) const {
  const std::size_t offset = static_cast<std::uint16_t>(address - origin);
  if (offset < bytes.Size()) return offset;
  return std::nullopt;
}

const Label* ProgramFlow::LabelInFile(std::uint16_t address) const {
  const auto offset = OffsetOf(address);
  if (!offset || labelAt[*offset] == 0) return nullptr;
  return &labels[labelAt[*offset] - 1];
}

const Label* ProgramFlow::LabelOutside(std::uint16_t address) const {
  const auto first = labels.begin() + static_cast<std::ptrdiff_t>(firstOutside);
  const auto found =
      std::lower_bound(first, labels.end(), address, [](const Label& l, std::uint16_t a) { return l.address < a; });
  return found != labels.end() && found->address == address ? &*found : nullptr;
}

std::vector<std::uint16_t> ProgramEntries(ByteView bytes, std::uint16_t origin, std::optional<std::uint16_t> start) {
  std::vector<std::uint16_t> entries;
  entries.push_back(start.value_or(origin));
  if (bytes.Matches(0, {0x53, 0x43, 0x48}) || bytes.Matches(0, {0x8D, 0x00})) entries.push_back(origin);
  // Every start frame, found as the kind detection finds them; the trace
  // passes through the frame to the code behind it.
  for (std::size_t p = 0; p < bytes.Size();) {
    if (bytes.At(p) != 0x00) {
      p += 1;
    } else if (bytes.At(p + 1) != 0x09) {
      p += 2;
    } else if (bytes.At(p + 3) == 0x0D) {
      entries.push_back(static_cast<std::uint16_t>(origin + p));
      p += 4;
    } else {
      p += 4;
    }
  }
  if (origin == 0) {
    for (const std::uint16_t vector : kRomEntries) {
      if (vector < bytes.Size()) entries.push_back(vector);
    }
  }
  return entries;
}

ProgramFlow AnalyseProgramFlow(ByteView bytes, std::uint16_t origin, const std::vector<std::uint16_t>& entries) {
  ProgramFlow flow;
  flow.bytes = bytes;
  flow.origin = origin;
  flow.units.assign(bytes.Size(), UnitKind::None);
  flow.code.assign(bytes.Size(), 0);
  flow.labelAt.assign(bytes.Size(), 0);
  Tracer tracer(flow);
  for (const std::uint16_t entry : entries) tracer.Add(entry, entry);
  tracer.Run();
  MakeLabels(flow, tracer.TakeReferences());
  // One reading per place: the first path that met it.
  std::stable_sort(flow.secondReadings.begin(), flow.secondReadings.end(),
                   [](const SecondReading& a, const SecondReading& b) { return a.offset < b.offset; });
  flow.secondReadings.erase(
      std::unique(flow.secondReadings.begin(), flow.secondReadings.end(),
                  [](const SecondReading& a, const SecondReading& b) { return a.offset == b.offset; }),
      flow.secondReadings.end());
  return flow;
}

}  // namespace quarnel
