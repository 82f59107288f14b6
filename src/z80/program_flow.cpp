#include "z80/program_flow.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

#include "z80/code_evidence.h"
#include "z80/data_labels.h"
#include "z80/flow_sort.h"
#include "z80/flow_step.h"
#include "z80/flow_tables.h"
#include "z80/forth_words.h"
#include "z80/inline_parameters.h"
#include "z80/jump_blocks.h"
#include "z80/relocation.h"
#include "z80/value_flow.h"

namespace quarnel {
namespace {

// The restart vectors and the NMI address, entries of a ROM at 0000h.
constexpr std::uint16_t kRomEntries[] = {0x00, 0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x66};

// While tracing only: a path to the offset waits in the queue. No mark is
// left when the queue is empty, so the notes take the bit afterwards.
constexpr std::uint8_t kQueued = offset_mark::kNote;
static_assert((kQueued & (offset_mark::kUnit | offset_mark::kCode | offset_mark::kLabel | offset_mark::kReading |
                          offset_mark::kWord)) == 0);

// The rounds of rules and trace; each round finds less, and random bytes
// would go on finding a little for long.
constexpr int kMostRounds = 8;
constexpr int kMostWeakRounds = 1;

// Four bytes, since random bytes queue thousands of paths: an offset into
// at most 64 KB, and the address of the instruction that led there. A path
// is only queued to a jump, call or start address, never behind an RST 18h,
// so it begins without a text pending.
struct Path {
  std::uint16_t offset;  // into at most 64 KB
  std::uint16_t from;
};

struct TracedUnit {
  UnitKind kind;
  std::size_t length;
  const Form* form;           // of an instruction, or else
  const OperationFlow* flow;  // of an unprefixed one
};

class Tracer {
 public:
  // A unit names at most one address, so the references never outgrow the
  // file: reserved once, they are never copied to a larger block, whose fresh
  // pages would each cost the kernel a fault.
  Tracer(ProgramFlow& flow, const EvidenceRules& rules)
      : flow_(flow),
        bytes_(flow.bytes),
        plain_(UnprefixedFlow()),
        rules_(rules),
        userKinds_(flow.steering.Kinds()),
        stops_(userKinds_),
        walker_(flow, restarts_) {
    refsInFile_.reserve(flow.bytes.Size());
    loads_.reserve(flow.bytes.Size() / kBytesPerLoad);
    // What may begin a structure is left to UnitAt.
    for (unsigned op = 0; op < plain_.size(); ++op) {
      if (MayBeginStructure(static_cast<int>(op))) plain_[op].length = 0;
    }
    if (rules_.restartVectors) settable_ = SettableRestarts(bytes_);
  }

  void Add(std::uint16_t address, std::uint16_t from) {
    if (const auto offset = flow_.OffsetOf(address)) Queue(*offset, from);
  }

  // An entry that no reference names gets a label all the same.
  void AddStart(std::uint16_t address) {
    const auto offset = flow_.OffsetOf(address);
    if (!offset || StopsPaths(*offset)) return;
    if (started_.empty()) started_.assign(bytes_.Size(), false);
    if (!started_[*offset]) {
      started_[*offset] = true;
      refsInFile_.push_back({address, address, ReferenceKind::Entry});
    }
    Queue(*offset, address);
  }

  // A place that gets a label line, as an entry does, without a path.
  void AddLabel(std::uint16_t address) {
    const auto offset = flow_.OffsetOf(address);
    if (!offset || UserData(*offset)) return;
    if (started_.empty()) started_.assign(bytes_.Size(), false);
    if (!started_[*offset]) {
      started_[*offset] = true;
      refsInFile_.push_back({address, address, ReferenceKind::Entry});
    }
  }

  // A word of the user's address tables: a reference, and a path where it points into the file.
  void AddWord(std::uint16_t target, std::uint16_t from) {
    if (const auto offset = flow_.OffsetOf(target)) {
      refsInFile_.push_back({target, from, ReferenceKind::Load});
      Queue(*offset, from);
    } else {
      refsOutside_.push_back({target, from, ReferenceKind::Load});
    }
  }

  void Run() {
    while (!paths_.empty()) {
      const Path path = paths_.front();
      paths_.pop_front();
      flow_.marks[path.offset] &= static_cast<std::uint8_t>(~kQueued);
      Follow(path);
    }
  }

  // What a rule found: its table words and the code they and it point at.
  void Take(const Evidence& found) {
    for (const TableWord& word : found.words) AddTableWord(word.offset, word.target, word.code);
    for (const TableByte& byte : found.offsets) AddTableByte(byte.offset, byte.target);
    for (const std::uint16_t entry : found.entries) Add(entry, entry);
    for (const std::uint16_t start : found.starts) AddStart(start);
    for (const std::uint16_t label : found.labels) AddLabel(label);
    for (const DataSpan& span : found.data) MarkData(span);
    for (const RestartVector& restart : found.restarts) SetRestart(restart.restart, restart.target);
    flow_.notes.insert(flow_.notes.end(), found.notes.begin(), found.notes.end());
  }

  // The paths behind restarts whose vectors no rule found set go on behind
  // them, as behind any routine outside the file; false when none waited.
  bool ReleaseHeld() {
    if (held_.empty()) return false;
    for (const HeldPath& path : held_) {
      // Behind an RST 18h of the AC1's stands its text.
      const ProgramUnit text = UnitAt(bytes_, path.after, true);
      if (path.restart == 3 && text.kind == UnitKind::Text &&
          MarkOtherUnit(flow_.marks.data() + path.after, {text.kind, text.length, nullptr, nullptr})) {
        Queue(path.after + text.length, path.from);
        continue;
      }
      Queue(path.after, path.from);
    }
    held_.clear();
    settable_ = {};
    return true;
  }

  const std::vector<LoadedImmediate>& Loads() const { return loads_; }
  // The traced instructions that load a register pair: where the walks of the values begin.
  const std::vector<std::uint32_t>& WalkStarts() const { return walkStarts_; }
  ValueWalker& Walker() { return walker_; }

  // By offset: a reference of traced code or a loaded value names the place
  // (a table ends where the next named place begins). Grows with the trace.
  const std::vector<bool>& Referenced() {
    if (referenced_.empty()) referenced_.assign(bytes_.Size(), false);
    for (; refsNamed_ < refsInFile_.size(); ++refsNamed_) {
      if (const auto offset = flow_.OffsetOf(refsInFile_[refsNamed_].target)) referenced_[*offset] = true;
    }
    for (; loadsNamed_ < loads_.size(); ++loadsNamed_) {
      if (const auto offset = flow_.OffsetOf(loads_[loadsNamed_].value)) referenced_[*offset] = true;
    }
    return referenced_;
  }

  // The loaded values that are addresses get their references: not the
  // counts, nor a value whose use is unknown that is a small number or
  // points inside an instruction.
  void ResolveLoads() {
    for (const LoadedImmediate& load : loads_) {
      const auto address = flow_.AddressAt(load.offset);
      if (rules_.countsAreNoAddresses) {
        const LoadUse use = load.use;
        if (use == LoadUse::Count) continue;
        const std::size_t target = *flow_.OffsetOf(load.value);
        const bool insideUnit = flow_.IsCode(target) && flow_.UnitKindAt(target) == UnitKind::None;
        if (use == LoadUse::Unknown && (load.value < kSmallestUnusedAddress || insideUnit)) continue;
        if (use == LoadUse::Unknown && rules_.dataLabels && CountedDown(flow_, load.offset)) continue;
      }
      refsInFile_.push_back({load.value, address, ReferenceKind::Load});
    }
  }

  std::vector<Reference> TakeReferencesInFile() { return std::move(refsInFile_); }
  // The references of traced code so far: where the jumps into a walk come from.
  const std::vector<Reference>& ReferencesInFile() const { return refsInFile_; }
  std::vector<Reference> TakeReferencesOutside() { return std::move(refsOutside_); }

 private:
  static constexpr std::uint16_t kSmallestUnusedAddress = 0x0100;
  // Random bytes hold an LD rr,nn with nn in the file every hundred bytes or so.
  static constexpr std::size_t kBytesPerLoad = 64;

  // The user's data, text and tables: no rule makes them code, nor gives them words or labels of its own.
  bool UserData(std::size_t offset) const {
    return userKinds_ != nullptr && userKinds_[offset] > static_cast<std::uint8_t>(BlockKind::Code);
  }

  // No path goes into the user's data, nor into what a rule found to be data.
  bool StopsPaths(std::size_t offset) const {
    return stops_ != nullptr && stops_[offset] > static_cast<std::uint8_t>(BlockKind::Code);
  }

  // Bytes a rule found to be data, such as a FORTH's names: the trace keeps
  // out of them as out of the user's data, in a copy of the user's kinds.
  void MarkData(const DataSpan& span) {
    if (ownStops_.empty()) {
      ownStops_.assign(bytes_.Size(), 0);
      if (userKinds_ != nullptr) std::copy(userKinds_, userKinds_ + bytes_.Size(), ownStops_.begin());
      stops_ = ownStops_.data();
    }
    for (std::size_t at = span.begin; at < span.end && at < ownStops_.size(); ++at) {
      if (ownStops_[at] == 0) ownStops_[at] = static_cast<std::uint8_t>(BlockKind::Data);
    }
  }

  // A byte of a table of offsets: a reference from it to the code it names, once.
  void AddTableByte(std::size_t offset, std::uint16_t target) {
    if (UserData(offset) || (flow_.marks[offset] & (offset_mark::kCode | offset_mark::kWord)) != 0) return;
    if (tableBytes_.empty()) tableBytes_.assign(bytes_.Size(), false);
    if (tableBytes_[offset]) return;
    tableBytes_[offset] = true;
    if (const auto to = flow_.OffsetOf(target)) {
      refsInFile_.push_back({target, flow_.AddressAt(offset), ReferenceKind::Table});
      Queue(*to, flow_.AddressAt(offset));
    }
  }

  // A restart the program points at a routine of its own: the routine is
  // code, called, and the paths held behind the restart go on as behind a
  // call of it.
  void SetRestart(std::uint8_t restart, std::uint16_t target) {
    if (restart >= restarts_.size() || restarts_[restart]) return;
    restarts_[restart] = target;
    Add(target, target);
    std::vector<HeldPath> waiting;
    std::swap(waiting, held_);
    for (const HeldPath& path : waiting) {
      if (path.restart != restart) {
        held_.push_back(path);
        continue;
      }
      CallThroughRestart(path.from, target, path.after);
    }
  }

  void CallThroughRestart(std::uint16_t from, std::uint16_t target, std::size_t after) {
    refsInFile_.push_back({target, from, ReferenceKind::Call});
    const std::optional<std::size_t> skipped = StepOverInline(target, after, from);
    if (skipped) Queue(after + *skipped, from);
  }

  void AddTableWord(std::size_t offset, std::uint16_t target, bool code) {
    if (UserData(offset) || (flow_.marks[offset] & (offset_mark::kCode | offset_mark::kWord)) != 0) return;
    flow_.marks[offset] |= offset_mark::kWord;
    const auto from = flow_.AddressAt(offset);
    if (const auto to = flow_.OffsetOf(target)) {
      refsInFile_.push_back({target, from, ReferenceKind::Table});
      if (code) Queue(*to, from);
    } else {
      refsOutside_.push_back({target, from, ReferenceKind::Table});
    }
  }

  void Queue(std::size_t offset, std::uint16_t from) {
    if (StopsPaths(offset)) return;
    // A path to where a unit begins already would end there at once; called
    // subroutines are met again and again. A path to where one waits already
    // would find, when its turn comes, what the first left there: the unit
    // it traced, or the reading it kept, and would change nothing.
    if ((flow_.marks[offset] & (offset_mark::kUnit | kQueued)) != 0) return;
    flow_.marks[offset] |= kQueued;
    paths_.push_back({static_cast<std::uint16_t>(offset), from});
  }

  // Follows one path until it ends, runs into code already traced, or leaves the file.
  void Follow(const Path& path) {
    // Locals, since the marks are bytes: a store into them may change any
    // member as far as the compiler knows, which would be loaded anew.
    std::uint8_t* const marks = flow_.marks.data();
    const std::uint8_t* const data = bytes_.Data();
    const std::size_t size = bytes_.Size();
    std::uint16_t origin = flow_.origin;
    std::size_t at = path.offset;
    std::uint16_t from = path.from;
    bool textPending = false;
    const std::uint8_t* const stops = stops_;  // a local: the marks' stores would have it loaded anew
    // A moved block's bytes run at its addresses, and a path that leaves
    // them, or the bytes between blocks, goes on where its next address is.
    std::size_t stop = size;
    if (!flow_.moved.Empty()) [[unlikely]] {
      origin = flow_.moved.BaseAt(at);
      stop = flow_.moved.StretchEnd(at);
    }
    while (at < stop) {
      if ((marks[at] & (offset_mark::kCode | offset_mark::kWord)) != 0) [[unlikely]] {
        if ((marks[at] & (offset_mark::kUnit | offset_mark::kWord)) == 0) AddSecondReading(at, from);
        return;
      }
      const TracedUnit unit = UnitTracedAt(at, textPending, plain_[data[at]], size);
      if (stops != nullptr && EntersData(at, unit.length)) [[unlikely]]
        return;
      if (!(unit.flow != nullptr ? MarkInstruction(marks + at, unit.length) : MarkOtherUnit(marks + at, unit))) {
        // The earlier reading decides; this one is kept where they meet.
        AddSecondReading(at, from);
        return;
      }
      const auto address = static_cast<std::uint16_t>(origin + at);
      switch (unit.kind) {
        case UnitKind::Instruction: {
          if (unit.flow != nullptr && unit.flow->goesOn) {
            textPending = false;  // the common case: an instruction that only goes on
            break;
          }
          const FlowStep step =
              unit.form == nullptr ? StepFrom(*unit.flow, data + at, address) : StepOf(bytes_, at, *unit.form, address);
          if (!Apply(step, address, at)) {
            ContinueInUserCode(at + unit.length, address);
            return;
          }
          textPending = step.announcesText;
          if (step.restart && rules_.restartVectors && (!textPending || settable_[3] || restarts_[3])) [[unlikely]] {
            // A restart outside the file whose vector the program sets: through it, or held until
            // known; RST 18h too, whose bytes behind are then no text of the AC1's.
            const unsigned restart = step.address / 8;
            const std::size_t after = at + unit.length;
            if (restarts_[restart] && !flow_.OffsetOf(step.address)) {
              CallThroughRestart(address, *restarts_[restart], after);
              return;
            }
            if (settable_[restart] && !flow_.OffsetOf(step.address) && after < size) {
              held_.push_back({after, address, static_cast<std::uint8_t>(restart)});
              return;
            }
          }
          if (step.effect == FlowEffect::Calls && rules_.inlineParameters) {
            const std::size_t after = at + unit.length;
            const std::optional<std::size_t> skipped = StepOverInline(step.address, after, address);
            if (!skipped) {
              ContinueInUserCode(after, address);
              return;
            }
            if (*skipped > 0) {
              textPending = false;
              at = after + *skipped;
              from = address;
              continue;
            }
          }
          break;
        }
        // The headers are not run: the path goes on at their start address.
        case UnitKind::Autostart:
          if (unit.length == 5) AddStart(static_cast<std::uint16_t>(bytes_.WordAt(at + 3)));
          return;
        case UnitKind::PaketX:
          if (const std::optional<std::uint16_t> start = ReadPaketXHeader(bytes_, at).start) AddStart(*start);
          return;
        case UnitKind::StartFrame:
          // The code goes on behind the frame, or behind the title that follows it.
          textPending = false;
          if (const std::size_t code = CodeBehindFrame(bytes_, at); code != at + unit.length) {
            AddStart(flow_.AddressAt(code));
            return;
          }
          break;
        default: textPending = false; break;
      }
      at += unit.length;
      from = address;
    }
    if (!flow_.moved.Empty()) Add(static_cast<std::uint16_t>(origin + at), from);
  }

  // The user's data, text and tables are never traced, nor a unit that runs into them.
  bool EntersData(std::size_t at, std::size_t length) const {
    for (std::size_t i = at; i < at + length; ++i) {
      if (stops_[i] > static_cast<std::uint8_t>(BlockKind::Code)) return true;
    }
    return false;
  }

  // The user's code goes on behind a jump or a return, to the block's end.
  void ContinueInUserCode(std::size_t next, std::uint16_t from) {
    if (userKinds_ != nullptr && next < bytes_.Size() &&
        userKinds_[next] == static_cast<std::uint8_t>(BlockKind::Code)) {
      Queue(next, from);
    }
  }

  // The unit at offset: an unprefixed instruction, the most common unit, by
  // the flow of its operation byte, anything else as the listing finds it.
  TracedUnit UnitTracedAt(std::size_t at, bool textPending, const OperationFlow& flow, std::size_t size) const {
    if (!textPending && flow.length != 0 && at + flow.length <= size) {
      return {UnitKind::Instruction, flow.length, nullptr, &flow};
    }
    // What an RST 18h prints is a text, "SCHACH" too: no autostart sequence.
    const ProgramUnit unit = textPending ? PendingTextAt(bytes_, at) : UnitAt(bytes_, at, false);
    return {unit.kind, unit.length, unit.form, nullptr};
  }

  // One reading per place: the first path that met it. Paths meet the same
  // place many times in repeated code, so the later ones are not kept at all.
  void AddSecondReading(std::size_t at, std::uint16_t from) {
    if ((flow_.marks[at] & offset_mark::kReading) != 0) return;
    flow_.marks[at] |= offset_mark::kReading;
    flow_.secondReadings.push_back({static_cast<std::uint32_t>(at), from});
  }

  // Marks an unprefixed instruction (at most four bytes) unless one of its
  // bytes after the first is code already; false then. No branch on the
  // length, which random bytes would guess wrong again and again: three
  // marks are written, at its second, third and last byte, or where it is
  // shorter at its last byte instead. Nothing is written behind it, where
  // the next unit would have to wait for the store to read the mark back.
  static bool MarkInstruction(std::uint8_t* marks, std::size_t length) {
    const std::size_t last = length - 1;
    std::uint8_t* const following[3] = {marks + std::min<std::size_t>(1, last), marks + std::min<std::size_t>(2, last),
                                        marks + last};
    const std::uint8_t before[3] = {*following[0], *following[1], *following[2]};
    if (((before[0] | before[1] | before[2]) & offset_mark::kCode) != 0) return false;
    for (std::size_t i = 0; i < 3; ++i) *following[i] = before[i] | offset_mark::kCode;
    marks[0] |= offset_mark::kCode | static_cast<std::uint8_t>(UnitKind::Instruction);
    return true;
  }

  // The same for any other unit: a structure, or an instruction the decoder
  // measured.
  static bool MarkOtherUnit(std::uint8_t* marks, const TracedUnit& unit) {
    for (std::size_t i = 1; i < unit.length; ++i) {
      if ((marks[i] & offset_mark::kCode) != 0) return false;
    }
    MarkUnit(marks, unit.kind, unit.length);
    return true;
  }

  // Nearly every unit is an instruction of one to four bytes, for which a call
  // of memset would cost more than the marks themselves. Marks are added, not
  // set: a second reading may have begun at one of the bytes.
  static void MarkUnit(std::uint8_t* marks, UnitKind kind, std::size_t length) {
    constexpr std::uint8_t code = offset_mark::kCode;
    switch (length) {
      case 4: marks[3] |= code; [[fallthrough]];
      case 3: marks[2] |= code; [[fallthrough]];
      case 2: marks[1] |= code; [[fallthrough]];
      case 1: break;
      default:
        for (std::size_t i = 1; i < length; ++i) marks[i] |= code;
        break;
    }
    marks[0] |= code | static_cast<std::uint8_t>(kind);
  }

  // The bytes behind a call at `after` that the routine called steps over:
  // 0 when it steps over none, nothing when the path ends behind the call.
  std::optional<std::size_t> StepOverInline(std::uint16_t target, std::size_t after, std::uint16_t address) {
    const auto routine = flow_.OffsetOf(target);
    if (!routine) return 0;
    // Whether a routine may take its return address is asked once per routine.
    if (mayTake_.empty()) mayTake_.assign(2 * bytes_.Size(), false);
    if (!mayTake_[2 * *routine]) {
      mayTake_[2 * *routine] = true;
      mayTake_[2 * *routine + 1] = MayTakeReturnAddress(bytes_, *routine);
    }
    if (!mayTake_[2 * *routine + 1]) return 0;
    // The few routines that may are walked once each.
    auto [cached, fresh] = inlineUses_.try_emplace(target);
    if (fresh) cached->second = InlineUseOf(bytes_, flow_.origin, *routine);
    const InlineUse use = cached->second;
    if (use.kind == InlineKind::None) return 0;
    if (use.kind == InlineKind::JumpsToWord) {
      if (bytes_.Contains(after, 2)) AddTableWord(after, static_cast<std::uint16_t>(bytes_.WordAt(after)), true);
      return std::nullopt;
    }
    std::optional<std::size_t> length = InlineLength(bytes_, after, use);
    // Only a routine that reads the bytes behind its call is walked for it.
    const bool reads = use.kind != InlineKind::Unknown || use.readsBehind;
    if (!length && after < bytes_.Size() && rules_.inlineWalks && reads) {
      const std::optional<std::optional<std::size_t>> walked = WalkCall(*routine, after, address);
      if (walked) return *walked;
      // Still the routine's shape: it tests for an end mark, and behind the
      // call stands a text through that mark, and code behind it.
      auto [mark, unseen] = endMarks_.try_emplace(target);
      if (unseen) mark->second = EndMarkTested(bytes_, *routine);
      const std::optional<std::size_t> text = TextThroughMark(bytes_, after, mark->second);
      if (text && LooksLikeCode(flow_, after + *text)) return text;
    }
    if (!length && after < bytes_.Size())
      flow_.notes.push_back({static_cast<std::uint32_t>(after), NoteKind::UnclearCall, target});
    return length;
  }

  // The routine walked as this call enters it, where the rules for its use
  // of the return address found no answer: where the caller goes on (the
  // first way back; any other is queued), nothing inside when it never
  // returns, nothing at all when the walk found no answer either. A routine
  // whose walks fail again and again is not walked any more.
  std::optional<std::optional<std::size_t>> WalkCall(std::size_t routine, std::size_t after, std::uint16_t from) {
    constexpr int kMostFailures = 1;
    if (walkFailures_.empty()) walkFailures_.assign(bytes_.Size(), 0);
    std::uint8_t& failures = walkFailures_[routine];
    if (failures >= kMostFailures) return std::nullopt;
    const CallReturns returns = walker_.ReturnsOfCall(routine, after);
    std::vector<std::uint32_t> behind;
    for (const std::uint32_t offset : returns.offsets) {
      if (offset >= after) behind.push_back(offset);
    }
    if (!returns.known || (behind.empty() && !returns.offsets.empty())) {
      ++failures;
      return std::nullopt;
    }
    failures = 0;
    for (const std::uint16_t target : returns.targets) AddStart(target);
    if (behind.empty()) return std::optional<std::size_t>{};
    std::sort(behind.begin(), behind.end());
    for (std::size_t i = 1; i < behind.size(); ++i) {
      refsInFile_.push_back({flow_.AddressAt(behind[i]), from, ReferenceKind::Jump});
      Queue(behind[i], from);
    }
    return std::optional<std::size_t>{behind.front() - after};
  }

  // Records the address the step names; false when the path ends.
  bool Apply(const FlowStep& step, std::uint16_t address, std::size_t at) {
    if (step.named == NamedAddress::Target) {
      const bool call = step.effect == FlowEffect::Calls;
      const auto offset = flow_.OffsetOf(step.address);
      if (offset) {
        refsInFile_.push_back({step.address, address, call ? ReferenceKind::Call : ReferenceKind::Jump});
        Queue(*offset, address);
      } else if (!step.restart) {
        // A restart outside the file names nothing the source would write.
        refsOutside_.push_back({step.address, address, call ? ReferenceKind::Call : ReferenceKind::Jump});
      }
    } else if (step.named == NamedAddress::LoadedAddress) {
      // Only a memory operand is surely an address when it lies outside; a
      // value loaded is one when the code uses it as one, which is decided
      // when the trace is done.
      if (flow_.OffsetOf(step.address)) {
        if (step.memoryOperand) {
          refsInFile_.push_back({step.address, address, ReferenceKind::Load});
        } else {
          loads_.push_back({static_cast<std::uint32_t>(at), step.address, UseOfLoad(bytes_, at)});
          walkStarts_.push_back(static_cast<std::uint32_t>(at));
        }
      } else if (step.memoryOperand) {
        refsOutside_.push_back({step.address, address, ReferenceKind::Load});
      } else if (BeforeTheFile(step.address)) {
        // The base of a table less the first index, which lies before the file (LD HL,table-2*80h).
        walkStarts_.push_back(static_cast<std::uint32_t>(at));
      }
      if (step.memoryOperand && ReadsPair(at)) walkStarts_.push_back(static_cast<std::uint32_t>(at));
    }
    return step.effect != FlowEffect::Jumps && step.effect != FlowEffect::Ends;
  }

  // A little before the file's first byte: where an index counted from a
  // token's number or from 1 puts a table's base.
  bool BeforeTheFile(std::uint16_t address) const {
    constexpr std::uint16_t kIndexReach = 0x200;
    const auto before = static_cast<std::uint16_t>(flow_.origin - address);
    return flow_.moved.Empty() && before != 0 && before <= kIndexReach;
  }

  // LD HL,(nn), LD rr,(nn), LD IX,(nn), LD IY,(nn): a word read from a fixed place.
  bool ReadsPair(std::size_t at) const {
    const int op = bytes_.At(at);
    const int second = bytes_.At(at + 1);
    return op == 0x2A || (op == 0xED && (second & 0xCF) == 0x4B) || ((op == 0xDD || op == 0xFD) && second == 0x2A);
  }

  // The restarts whose vectors in RAM the program may set: an address of
  // one of them stands behind a store or a load of a pair in its bytes. The
  // paths behind those restarts wait until the rules know whether it does.
  static std::array<bool, 8> SettableRestarts(ByteView bytes) {
    std::array<bool, 8> settable{};
    constexpr std::uint8_t kStoresAndPointers[] = {0x22, 0x32, 0x11, 0x21, 0x43, 0x53, 0x63, 0x73};
    // The high byte 18h is rare in code: the search leaps from one to the next.
    const std::uint8_t* const data = bytes.Data();
    for (std::size_t at = 2; at < bytes.Size(); ++at) {
      const void* const hit = std::memchr(data + at, 0x18, bytes.Size() - at);
      if (hit == nullptr) break;
      at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
      const int low = bytes.At(at - 1);
      const int op = bytes.At(at - 2);
      const int restart = RestartOfVectorCell(static_cast<std::uint16_t>(0x1800 | low));
      const int jump = RestartOfVectorCell(static_cast<std::uint16_t>(0x1801 + low));
      const int first = restart >= 0 ? restart : jump;
      if (first < 0 ||
          std::find(std::begin(kStoresAndPointers), std::end(kStoresAndPointers), op) == std::end(kStoresAndPointers))
        continue;
      // From a block move's target on, all of them.
      for (int r = first; r < static_cast<int>(settable.size()); ++r) settable[static_cast<std::size_t>(r)] = true;
    }
    return settable;
  }

  struct HeldPath {
    std::size_t after;  // behind the restart
    std::uint16_t from;
    std::uint8_t restart;
  };

  ProgramFlow& flow_;
  ByteView bytes_;
  OperationFlowTable plain_;  // unprefixed instructions that begin no structure; length 0 for the rest
  EvidenceRules rules_;
  std::deque<Path> paths_;
  std::vector<Reference> refsInFile_;
  std::vector<Reference> refsOutside_;
  std::vector<LoadedImmediate> loads_;
  std::vector<bool> started_;  // by offset: an entry given a label; empty before the first
  std::unordered_map<std::uint16_t, InlineUse> inlineUses_;  // by routine address, those that may take it
  std::vector<bool> mayTake_;      // by routine offset: asked, and may take its return address; empty before a call
  const std::uint8_t* userKinds_;  // the user's block kind per offset, nullptr without blocks
  const std::uint8_t* stops_;      // the same with the data the rules found: userKinds_ or ownStops_
  std::vector<std::uint8_t> ownStops_;  // empty until a rule finds data
  std::vector<std::uint32_t> walkStarts_;
  std::vector<bool> tableBytes_;  // by offset: a byte of a table of offsets taken; empty before the first
  RestartTargets restarts_{};     // the routines of the file that the program's restart vectors point at
  std::array<bool, 8> settable_{};
  std::vector<HeldPath> held_;
  std::vector<std::uint8_t> walkFailures_;                  // by routine offset; empty before the first walk
  std::unordered_map<std::uint16_t, InlineKind> endMarks_;  // by routine address: the end mark its shape tests
  std::vector<bool> referenced_;                            // see Referenced
  std::size_t refsNamed_ = 0;
  std::size_t loadsNamed_ = 0;
  ValueWalker walker_;  // reads restarts_
};

// One label per target of the references refs[begin, end), which are
// sorted and all in the file or all outside.
void AddLabels(ProgramFlow& flow, std::size_t begin, std::size_t end, bool inFile) {
  const Reference* const refs = flow.refs.data();
  for (std::size_t i = begin; i < end;) {
    const std::uint16_t target = refs[i].target;
    std::size_t groupEnd = i;
    bool called = false;
    for (; groupEnd < end && refs[groupEnd].target == target; ++groupEnd) {
      called = called || refs[groupEnd].kind == ReferenceKind::Call;
    }
    const auto first = static_cast<std::uint16_t>(i);
    const auto count = static_cast<std::uint32_t>(groupEnd - i);
    if (inFile) {
      const std::size_t offset = *flow.OffsetOf(target);
      const bool insideUnit = flow.IsCode(offset) && flow.UnitKindAt(offset) == UnitKind::None;
      flow.labels.push_back({count, first, target, true, called, insideUnit});
      flow.marks[offset] |= offset_mark::kLabel;
      flow.labelRanks.Mark(offset);
    } else {
      flow.labels.push_back({count, first, target, false, called, false});
    }
    i = groupEnd;
  }
}

// Where blocks are moved, the addresses of the labels in the file do not go
// the way their offsets go: the label ranks count by offset, so the labels
// are put in that order.
void OrderByOffset(ProgramFlow& flow) {
  const auto inFileEnd = flow.labels.begin() + static_cast<std::ptrdiff_t>(flow.firstOutside);
  std::stable_sort(flow.labels.begin(), inFileEnd, [&flow](const Label& a, const Label& b) {
    return *flow.OffsetOf(a.address) < *flow.OffsetOf(b.address);
  });
  flow.labelRanks.Count(0);
}

// The targets of the sorted references refs[begin, end).
std::size_t CountTargets(const std::vector<Reference>& refs, std::size_t begin, std::size_t end) {
  std::size_t targets = begin < end ? 1 : 0;
  for (std::size_t i = begin + 1; i < end; ++i) targets += refs[i].target != refs[i - 1].target ? 1U : 0U;
  return targets;
}

// Groups the references by target into labels: those in the file by
// address, then those outside by address.
void MakeLabels(ProgramFlow& flow, std::vector<Reference> inFile, std::vector<Reference> outside) {
  SortReferences(inFile);
  SortReferences(outside);
  const std::size_t inFileCount = inFile.size();
  flow.refs = std::move(inFile);
  flow.refs.insert(flow.refs.end(), outside.begin(), outside.end());
  // Exactly as many as there are targets: the labels come where the sort's
  // scratch was, and what they leave of its pages, already faulted in, goes
  // to what is allocated next. A reserve for one label per reference would
  // hold those pages idle, and the listing would fault in fresh ones.
  flow.labels.reserve(CountTargets(flow.refs, 0, inFileCount) + CountTargets(flow.refs, inFileCount, flow.refs.size()));
  AddLabels(flow, 0, inFileCount, true);
  flow.firstOutside = flow.labels.size();
  if (!flow.moved.Empty()) {
    OrderByOffset(flow);
  } else {
    // The labels are by address: those below the origin come first.
    const std::uint16_t origin = flow.origin;
    const auto wrapped = std::partition_point(flow.labels.begin(), flow.labels.end(),
                                              [origin](const Label& l) { return l.address < origin; });
    flow.labelRanks.Count(static_cast<std::size_t>(wrapped - flow.labels.begin()));
  }
  AddLabels(flow, inFileCount, flow.refs.size(), false);
}

// Every name of the user's in the file stands on a label line, referred to or not.
void AddNamedLabels(ProgramFlow& flow) {
  bool added = false;
  for (const UserLabel& name : flow.steering.Names()) {
    const auto offset = flow.OffsetOf(name.address);
    if (!offset || (flow.marks[*offset] & offset_mark::kLabel) != 0) continue;
    const bool insideUnit = flow.IsCode(*offset) && flow.UnitKindAt(*offset) == UnitKind::None;
    flow.labels.insert(flow.labels.begin() + static_cast<std::ptrdiff_t>(flow.firstOutside),
                       {0, 0, name.address, true, false, insideUnit});
    ++flow.firstOutside;
    flow.marks[*offset] |= offset_mark::kLabel;
    added = true;
  }
  if (!added) return;
  const auto inFileEnd = flow.labels.begin() + static_cast<std::ptrdiff_t>(flow.firstOutside);
  flow.labelRanks = LabelRanks(flow.bytes.Size());
  for (auto label = flow.labels.begin(); label != inFileEnd; ++label)
    flow.labelRanks.Mark(*flow.OffsetOf(label->address));
  if (!flow.moved.Empty()) {
    OrderByOffset(flow);
    return;
  }
  std::stable_sort(flow.labels.begin(), inFileEnd,
                   [](const Label& a, const Label& b) { return a.address < b.address; });
  const std::uint16_t origin = flow.origin;
  const auto wrapped =
      std::partition_point(flow.labels.begin(), inFileEnd, [origin](const Label& l) { return l.address < origin; });
  flow.labelRanks.Count(static_cast<std::size_t>(wrapped - flow.labels.begin()));
}

}  // namespace

const Label* ProgramFlow::LabelInFile(std::uint16_t address) const {
  const auto offset = OffsetOf(address);
  if (!offset || (marks[*offset] & offset_mark::kLabel) == 0) return nullptr;
  return &labels[labelRanks.IndexAt(*offset)];
}

const Label* ProgramFlow::LabelOutside(std::uint16_t address) const {
  const auto first = labels.begin() + static_cast<std::ptrdiff_t>(firstOutside);
  const auto found =
      std::lower_bound(first, labels.end(), address, [](const Label& l, std::uint16_t a) { return l.address < a; });
  return found != labels.end() && found->address == address ? &*found : nullptr;
}

namespace {

// The zero bytes before a start frame (00h 09h letter 0Dh) fill the space
// to it; an entry on them is the frame's, not a run of NOPs.
constexpr std::size_t kMostZerosBeforeFrame = 16;

std::uint16_t PastZerosToFrame(ByteView bytes, std::uint16_t origin, std::uint16_t entry) {
  const std::size_t offset = static_cast<std::uint16_t>(entry - origin);
  std::size_t at = offset;
  while (at < bytes.Size() && at - offset < kMostZerosBeforeFrame && bytes.At(at) == 0x00) {
    if (bytes.At(at + 1) == 0x09 && bytes.At(at + 3) == 0x0D) return static_cast<std::uint16_t>(origin + at);
    ++at;
  }
  return entry;
}

}  // namespace

std::vector<std::uint16_t> ProgramEntries(ByteView bytes, std::uint16_t origin, std::optional<std::uint16_t> start) {
  std::vector<std::uint16_t> entries;
  entries.push_back(PastZerosToFrame(bytes, origin, start.value_or(origin)));
  if (bytes.Matches(0, {0x53, 0x43, 0x48}) || bytes.Matches(0, {0x8D, 0x00})) entries.push_back(origin);
  // Every start frame, at any zero byte: a frame may follow an odd number of
  // zeros, which the kind detection steps over two at a time. Frames are
  // rare, so the search leaps from one zero byte to the next.
  const std::uint8_t* const data = bytes.Data();
  for (std::size_t p = 0; p < bytes.Size();) {
    const void* const zero = std::memchr(data + p, 0x00, bytes.Size() - p);
    if (zero == nullptr) break;
    p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - data);
    if (bytes.At(p + 1) == 0x09 && bytes.At(p + 3) == 0x0D) {
      entries.push_back(static_cast<std::uint16_t>(origin + p));
      p += 4;
    } else {
      p += 1;
    }
  }
  if (origin == 0) {
    // A vector that holds padding is no entry: a ROM leaves unused restarts empty.
    for (const std::uint16_t vector : kRomEntries) {
      if (vector < bytes.Size() && bytes.At(vector) != 0x00 && bytes.At(vector) != 0xFF) entries.push_back(vector);
    }
  }
  // Each entry once, in the order found: the start moved past its zeros, or
  // a header at the origin, is also a frame's place or the origin itself.
  std::vector<bool> seen(0x10000, false);
  std::erase_if(entries, [&seen](std::uint16_t entry) {
    const bool again = seen[entry];
    seen[entry] = true;
    return again;
  });
  return entries;
}

namespace {

// The code behind a start frame is the entry the frame gives, and gets its label.
std::uint16_t FrameCode(ByteView bytes, std::uint16_t origin, std::uint16_t entry) {
  const std::size_t offset = static_cast<std::uint16_t>(entry - origin);
  if (offset >= bytes.Size()) return entry;
  if (UnitTriedInOrder(bytes, offset, false).kind == UnitKind::StartFrame && offset + 4 < bytes.Size()) {
    return static_cast<std::uint16_t>(origin + CodeBehindFrame(bytes, offset));
  }
  return entry;
}

// The rules, strongest first: the strong ones each round until they find
// nothing more, the weak ones, which scan the whole file, only then; what
// they find is traced, and the strong rules go on from there.
Evidence StrongEvidence(const ProgramFlow& flow, Tracer& tracer, const EvidenceRules& rules,
                        const EvidenceCandidates& candidates, const std::vector<std::uint32_t>& blockStarts,
                        LoadCursors& cursors, FlowTables& flowTables) {
  Evidence found;
  // The program's entries first: the other rules see them traced.
  if (rules.startJumpBlocks) {
    FindStartJumpBlocks(flow, blockStarts, tracer.Referenced(), found);
    FindRomRoutines(flow, found);
  }
  if (!found.Empty()) return found;
  const std::vector<LoadedImmediate>& loads = tracer.Loads();
  if (rules.loadedTables) FindLoadedTables(flow, loads, cursors.tables, found);
  if (rules.valueFlow || rules.restartVectors)
    flowTables.Find(flow, tracer.Walker(), tracer.WalkStarts(), tracer.Referenced(), tracer.ReferencesInFile(), found);
  if (rules.codeAddresses) FindLoadedCodeAddresses(flow, loads, cursors.codeAddresses, found);
  if (rules.jumpBlocks) FindJumpBlocks(flow, candidates, found);
  if (rules.codeFields) FindCodeFields(flow, candidates, found);
  if (rules.forthWords) FindForthWords(flow, candidates, found);
  if (rules.interruptTables) FindInterruptTables(flow, candidates, loads, found);
  if (found.Empty() && rules.pointerTables)
    FindLoadedPointerTables(flow, loads, cursors.pointers, flowTables.ByteTables(), found);
  return found;
}

Evidence WeakEvidence(const ProgramFlow& flow, const EvidenceRules& rules) {
  Evidence found;
  if (rules.unreachedRoutines) FindUnreachedRoutines(flow, found);
  if (found.Empty() && rules.unnamedTables) FindUnnamedTables(flow, found);
  return found;
}

void SortNotes(ProgramFlow& flow) {
  std::stable_sort(flow.notes.begin(), flow.notes.end(),
                   [](const FlowNote& a, const FlowNote& b) { return a.offset < b.offset; });
  const auto same = [](const FlowNote& a, const FlowNote& b) { return a.offset == b.offset; };
  flow.notes.erase(std::unique(flow.notes.begin(), flow.notes.end(), same), flow.notes.end());
  for (const FlowNote& note : flow.notes) flow.marks[note.offset] |= offset_mark::kNote;
}

}  // namespace

ProgramFlow AnalyseProgramFlow(ByteView bytes, std::uint16_t origin, const std::vector<std::uint16_t>& entries) {
  return AnalyseProgramFlow(bytes, origin, entries, UserSteering{});
}

namespace {

ProgramFlow AnalyseOnce(ByteView bytes, std::uint16_t origin, const std::vector<std::uint16_t>& entries,
                        const UserSteering& steering, const EvidenceRules& rules) {
  ProgramFlow flow;
  flow.bytes = bytes;
  flow.origin = origin;
  flow.marks.assign(bytes.Size(), 0);
  flow.labelRanks = LabelRanks(bytes.Size());
  flow.moved = MovedBlocks(steering.moved, origin, bytes.Size());
  flow.steering = SteeringPlan(steering, bytes, origin, flow.moved);
  Tracer tracer(flow, rules);
  for (const std::uint16_t entry : entries) {
    tracer.Add(entry, entry);
    tracer.AddStart(FrameCode(bytes, origin, entry));
  }
  for (const std::uint16_t entry : steering.entries) tracer.AddStart(entry);
  for (const WordReference& word : flow.steering.Words()) tracer.AddWord(word.target, word.from);
  // The user's code is traced from its first byte, and each block from there to its end.
  for (const UserBlock& block : steering.blocks) {
    if (block.kind == BlockKind::Code) tracer.AddStart(block.first);
  }
  tracer.Run();
  const EvidenceCandidates candidates = FindCandidates(flow);
  // The code behind a frame is where the program begins, as its start is.
  std::vector<std::uint16_t> starts = entries;
  for (const std::uint16_t entry : entries) starts.push_back(FrameCode(bytes, origin, entry));
  const std::vector<std::uint32_t> blockStarts = JumpBlockStarts(flow, starts);
  LoadCursors cursors;
  FlowTables flowTables;
  for (int weakRound = 0; weakRound <= kMostWeakRounds; ++weakRound) {
    for (int round = 0; round < kMostRounds; ++round) {
      const Evidence found = StrongEvidence(flow, tracer, rules, candidates, blockStarts, cursors, flowTables);
      if (found.Empty()) {
        if (!tracer.ReleaseHeld()) break;
        tracer.Run();
        continue;
      }
      tracer.Take(found);
      tracer.Run();
    }
    if (weakRound == kMostWeakRounds) break;
    const Evidence found = WeakEvidence(flow, rules);
    tracer.Take(found);
    if (found.Empty()) break;
    tracer.Run();
  }
  // Paths still held behind a restart go on behind it.
  while (tracer.ReleaseHeld()) tracer.Run();
  tracer.ResolveLoads();
  std::vector<Reference> inFile = tracer.TakeReferencesInFile();
  if (rules.dataLabels) {
    DropSecondBytesOfWords(flow, inFile);
    DropFillTargets(flow, inFile);
    DropWordsInsideInstructions(flow, inFile);
    LabelModifiedInstructions(flow, inFile);
  }
  if (rules.forthWords) LabelCodeFields(flow, inFile);
  MakeLabels(flow, std::move(inFile), tracer.TakeReferencesOutside());
  AddNamedLabels(flow);
  SortReadings(flow.secondReadings);
  SortNotes(flow);
  return flow;
}

// A block copied and run elsewhere may copy another in its turn.
constexpr int kMostRelocationPasses = 3;

}  // namespace

ProgramFlow AnalyseProgramFlow(ByteView bytes, std::uint16_t origin, const std::vector<std::uint16_t>& entries,
                               const UserSteering& steering, const EvidenceRules& rules) {
  ProgramFlow flow = AnalyseOnce(bytes, origin, entries, steering, rules);
  if (!rules.relocatedBlocks) return flow;
  // The blocks found are moved after the user's, which beat them where they meet.
  std::optional<UserSteering> moving;
  for (int pass = 0; pass < kMostRelocationPasses; ++pass) {
    const std::vector<MovedBlock> found = FindRelocatedBlocks(flow);
    if (found.empty()) break;
    if (!moving) moving = steering;
    moving->moved.insert(moving->moved.end(), found.begin(), found.end());
    flow = AnalyseOnce(bytes, origin, entries, *moving, rules);
  }
  return flow;
}

}  // namespace quarnel
