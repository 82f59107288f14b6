// Every line of the analysed listing is written in place into the Listing's
// room for a line, as the instruction lines are: the label lines, data lines,
// second readings and the cross-reference table are a third of the lines of
// random bytes, and building each in a buffer first and copying it would cost
// as much again as writing it.
#include "z80/analysed_listing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/constant_texts.h"
#include "z80/ac1_comments.h"
#include "z80/data_run.h"
#include "z80/line_layout.h"
#include "z80/line_writer.h"
#include "z80/listing_steps.h"
#include "z80/second_reading_walk.h"
#include "z80/steering_plan.h"

namespace quarnel {
namespace {

constexpr std::size_t kMostCallersNamed = 8;
constexpr std::size_t kUsersPerLine = 8;
constexpr std::size_t kUserColumn = 8;
constexpr std::string_view kSubroutine = "; Unterprogramm";
constexpr std::string_view kCalledFrom = ", aufgerufen von ";
constexpr std::string_view kMoreCallers = ", ...";
constexpr std::string_view kCrossReferences = ";Querverweise:";
constexpr std::string_view kOutsideTargets = ";Ziele au\337erhalb der Datei:";
constexpr std::string_view kSecondReading = ";zweite Lesart ab ";
constexpr std::string_view kSecondReadingFrom = " (von ";
constexpr std::string_view kEarlierReading = "), es gilt die ab ";
constexpr std::string_view kMovedBlock = ";Block ";
constexpr std::string_view kMovedBlockRuns = " l\344uft ab ";
constexpr std::string_view kMovedBlockEnd = ";Ende des Blocks ab ";

// "2003h" and "L2003" are five characters; a list of n of them has n - 1 ", ".
constexpr std::size_t kNameLength = 5;
constexpr std::size_t ListLength(std::size_t names) { return names * kNameLength + (names - 1) * 2; }

// The longest label line: "L2003:", the name or kSubroutine at the comment
// column, the callers and kMoreCallers.
constexpr std::size_t kLongestLabelName = kLongestAc1Comment > kSubroutine.size() ? kLongestAc1Comment
                                                                                  : kSubroutine.size();
constexpr std::size_t kLabelLineCapacity = kCommentColumn + kLongestLabelName + kCalledFrom.size() +
                                           ListLength(kMostCallersNamed) + kMoreCallers.size() + kLongestUserName;
static_assert(kNameLength + 1 <= kCommentColumn);

// The longest table line: the label at 1, the users from kUserColumn and a comma.
constexpr std::size_t kUsersLineCapacity = kUserColumn + ListLength(kUsersPerLine) + 1 + kLongestUserName;
static_assert(1 + kNameLength <= kUserColumn);

// The longest data line: the address padded to the mnemonic column, "DEFM "
// and the text, each byte at most as ",XXh," or a character between quotes,
// the end mark as "'X'+80h"; or "DEFB " and the bytes as "XXh" with commas.
constexpr std::size_t kDataLineCapacity = kMnemonicColumn + 5 + 5 * kDataTextPerLine + 8;
static_assert(kMnemonicColumn + 5 + 4 * kDataBytesPerLine <= kDataLineCapacity);
// "DEFW " and up to four names of five characters with commas.
constexpr std::size_t kWordsPerLine = 4;
constexpr std::size_t kWordLineCapacity = kMnemonicColumn + 5 + kWordsPerLine * (kLongestUserName + 1);

constexpr std::size_t kReadingLineCapacity =
    kSecondReading.size() + kSecondReadingFrom.size() + kEarlierReading.size() + 3 * kNameLength + 1;

// The room asked of the Listing: a line and the blanks that LineWriter::PadTo copies whole.
constexpr std::size_t RoomFor(std::size_t longestLine) { return longestLine + kCommentColumn; }

// "L2003": label names render an address like every address of the listing;
// a name of the user's stands instead.
void LabelName(LineWriter& line, const ProgramFlow& flow, std::uint16_t address) {
  if (const std::string_view name = flow.steering.NameOf(address); !name.empty()) [[unlikely]] {
    line.Text(name);
    return;
  }
  line.Char('L');
  line.Hex(static_cast<std::uint8_t>(address >> 8));
  line.Hex(static_cast<std::uint8_t>(address));
}

// "L2050:", for a subroutine with its callers; an address that the AC1
// tables name keeps its name. The label at offset is looked up only for what
// the address does not give: its name and line are begun meanwhile.
void ListLabelLine(ReassemblerState& s, const ProgramFlow& flow, std::size_t offset) {
  const std::uint16_t address = s.AddressAt(offset);
  LineWriter line(s, RoomFor(kLabelLineCapacity));
  LabelName(line, flow, address);
  line.Char(':');
  const Ac1Comment named = LookupAc1Comment(address);
  const Label& label = flow.labels[flow.labelRanks.IndexAt(offset)];
  if (label.insideUnit) return;  // its line is never ended
  const bool hasName = named.kind == CommentKind::Address;
  if (hasName) {
    line.PadTo<kCommentColumn>();
    line.Text(named.text);
  } else if (label.called) {
    line.PadTo<kCommentColumn>();
    line.Text(kSubroutine);
  }
  if (label.called) {
    line.Text(kCalledFrom);
    std::size_t callersShown = 0;
    std::uint16_t last = 0;
    const Reference* const refs = flow.refs.data();
    for (std::size_t i = label.first; i < label.first + label.count; ++i) {
      const Reference& r = refs[i];
      if (r.kind != ReferenceKind::Call || (callersShown > 0 && r.from == last)) continue;
      if (callersShown == kMostCallersNamed) {
        line.Text(kMoreCallers);
        break;
      }
      if (callersShown > 0) line.Text(", ");
      line.Word(r.from);
      last = r.from;
      ++callersShown;
    }
  }
  line.Emit();
}

// "XXh," of every byte value in the listing's umlaut mode: a DEFB line
// copies four bytes per byte of data.
class DefbTexts {
 public:
  explicit DefbTexts(const ByteTexts& hex) {
    for (unsigned b = 0; b < texts_.size(); ++b) {
      const ByteText& digits = hex[static_cast<std::uint8_t>(b)];
      texts_[b] = {digits.high, digits.low, 'h', ','};
    }
  }
  const std::array<char, 4>& operator[](std::uint8_t byte) const { return texts_[byte]; }

 private:
  std::array<std::array<char, 4>, 256> texts_{};
};

// A DEFM's bytes: runs of what the mode shows as characters between quotes,
// the others as numbers, the end mark as its character plus 80h.
void ListDefmText(ReassemblerState& s, LineWriter& line, const std::uint8_t* bytes, const DataLine& data) {
  const std::size_t characters = data.endMark ? data.count - 1 : data.count;
  bool quoted = false;
  bool first = true;
  for (std::size_t i = 0; i < characters; ++i) {
    const std::uint8_t byte = bytes[i];
    if (IsDataCharacter(byte, s.umlauts)) {
      if (!quoted) {
        if (!first) line.Char(',');
        line.Char('\'');
        quoted = true;
      }
      line.ConvertedChar(byte);
    } else {
      if (quoted) line.Char('\'');
      quoted = false;
      if (!first) line.Char(',');
      line.Hex(byte);
      line.Char('h');
    }
    first = false;
  }
  if (quoted) line.Char('\'');
  if (!data.endMark) return;
  const auto mark = static_cast<std::uint8_t>(bytes[characters] & 0x7F);
  if (!first) line.Char(',');
  if (IsDataCharacter(mark, s.umlauts)) {
    line.Char('\'');
    line.ConvertedChar(mark);
    line.Text("'+");
    line.Hex(0x80);
    line.Char('h');
  } else {
    line.Hex(bytes[characters]);
    line.Char('h');
  }
}

void ListDataLine(ReassemblerState& s, std::size_t offset, const DataLine& data, const DefbTexts& defb) {
  LineWriter line(s, RoomFor(kDataLineCapacity));
  line.Word(s.AddressAt(offset));
  line.PadTo<kMnemonicColumn>();
  const std::uint8_t* const bytes = s.bytes.From(offset).Data();
  if (data.text) {
    line.Text("DEFM ");
    ListDefmText(s, line, bytes, data);
    line.Emit();
    return;
  }
  line.Text("DEFB ");
  char* const first = line.At();
  // Where the file holds them, all eight bytes are written and the line ends
  // behind the last "h" of its own: a loop of the line's length would
  // mispredict its end at nearly every line of random bytes.
  if (s.bytes.Size() - offset >= kDataBytesPerLine) [[likely]] {
    for (std::size_t i = 0; i < kDataBytesPerLine; ++i) line.Slot(defb[bytes[i]], 4);
  } else {
    for (std::size_t i = 0; i < data.count; ++i) line.Slot(defb[bytes[i]], 4);
  }
  LineWriter(s, line.Begin(), first + 4 * data.count - 1).Emit();
}

// The words of a table from offset, as many as one line takes: each one a
// word of its own, with no label, note or code on its second byte.
std::size_t WordsAt(const ProgramFlow& flow, std::size_t offset) {
  constexpr std::uint8_t kStops = offset_mark::kCode | offset_mark::kLabel | offset_mark::kNote | offset_mark::kWord;
  std::size_t words = 0;
  for (std::size_t at = offset; words < kWordsPerLine && at + 1 < flow.marks.size(); at += 2) {
    if (!flow.IsTableWord(at) || (flow.marks[at + 1] & kStops) != 0) break;
    if (words > 0 && (flow.marks[at] & (offset_mark::kLabel | offset_mark::kNote | offset_mark::kCode)) != 0) break;
    ++words;
  }
  return words;
}

// "DEFW L2014,L201A": the words of a table, their targets by their labels.
void ListTableWords(ReassemblerState& s, const ProgramFlow& flow, std::size_t offset, std::size_t words) {
  LineWriter line(s, RoomFor(kWordLineCapacity));
  line.Word(s.AddressAt(offset));
  line.PadTo<kMnemonicColumn>();
  line.Text("DEFW ");
  for (std::size_t i = 0; i < words; ++i) {
    if (i > 0) line.Char(',');
    const auto target = static_cast<std::uint16_t>(flow.bytes.WordAt(offset + 2 * i));
    if (flow.LabelInFile(target) != nullptr) {
      LabelName(line, flow, target);
    } else {
      line.Word(target);
    }
  }
  line.Emit();
}

constexpr std::string_view kUnusedTable = ";Tabelle? ";
constexpr std::string_view kUnusedTableEnd = " Worte ins Programm, nicht benutzt gefunden";
constexpr std::string_view kUnclearCall = ";Aufruf von ";
constexpr std::string_view kUnclearCallEnd = " nimmt seine R\374ckkehradresse: was hier folgt, ist unklar";
constexpr std::size_t kNoteLineCapacity =
    kUnclearCall.size() + kLongestUserName + kUnclearCallEnd.size() + kUnusedTable.size() + kUnusedTableEnd.size() + 5;

// Why the bytes that follow stay data.
void ListNoteLine(ReassemblerState& s, const ProgramFlow& flow, std::size_t offset) {
  const auto note = std::lower_bound(flow.notes.begin(), flow.notes.end(), offset,
                                     [](const FlowNote& n, std::size_t at) { return n.offset < at; });
  if (note == flow.notes.end() || note->offset != offset) return;
  LineWriter line(s, kNoteLineCapacity);
  switch (note->kind) {
    case NoteKind::UnusedTable: {
      line.Text(kUnusedTable);
      const std::string count = std::to_string(note->value);
      line.Text(count);
      line.Text(kUnusedTableEnd);
      break;
    }
    case NoteKind::UnclearCall:
      line.Text(kUnclearCall);
      if (flow.LabelInFile(note->value) != nullptr) {
        LabelName(line, flow, note->value);
      } else {
        line.Word(note->value);
      }
      line.Text(kUnclearCallEnd);
      break;
  }
  line.Emit();
}

// The offset of the unit that the earlier reading lists where the second one begins.
std::size_t EarlierUnit(const ProgramFlow& flow, std::size_t offset) {
  std::size_t at = offset;
  while (at < flow.marks.size() && !flow.IsCode(at)) ++at;
  while (at > 0 && flow.UnitKindAt(at) == UnitKind::None) --at;
  return at;
}

// The line the second reading's first instruction would have, made in a
// reassembly of its own (one for the whole listing: random bytes meet
// themselves thousands of times).
class SecondReadings {
 public:
  SecondReadings(const ReassemblerState& s) : scratch_(Scratch(s.umlauts)), other_(scratch_, s.bytes, s.origin) {}

  void List(ReassemblerState& s, const ProgramFlow& flow, const SecondReading& reading) {
    LineWriter heading(s, kReadingLineCapacity);
    heading.Text(kSecondReading);
    heading.Word(flow.AddressAt(reading.offset));
    heading.Text(kSecondReadingFrom);
    heading.Word(reading.from);
    heading.Text(kEarlierReading);
    heading.Word(flow.AddressAt(EarlierUnit(flow, reading.offset)));
    heading.Char(':');
    heading.Emit();
    scratch_.Lines.Clear();
    // In a moved block the instruction runs at the block's addresses.
    other_.origin = static_cast<std::uint16_t>(flow.AddressAt(reading.offset) - reading.offset);
    listing_steps_detail::ListInstructionAt(other_, other_.bytes, reading.offset);
    const std::string_view instruction = scratch_.Lines.LineAt(0);
    LineWriter line(s, 1 + instruction.size());
    line.Char(';');
    line.Text(instruction);
    line.Emit();
  }

 private:
  static ViewState Scratch(UmlautMode umlauts) {
    ViewState scratch;
    scratch.Prefs.Umlauts = umlauts;
    scratch.SeparatorLines = 0;
    return scratch;
  }

  ViewState scratch_;
  ReassemblerState other_;
};

// ";" and the label's name on its first table line, blanks for it on a later
// one. Inline, so that the line's end stays in a register: a call would
// have every character written through memory.
[[gnu::always_inline]] inline void BeginUsersLine(LineWriter& line, const ProgramFlow& flow, const Label& label,
                                                  bool firstLine) {
  constexpr std::string_view kNoName = "     ";
  static_assert(kNoName.size() == kNameLength);
  line.Char(';');
  if (!firstLine) {
    line.Text(kNoName);
  } else if (label.inFile || !flow.steering.NameOf(label.address).empty()) {
    LabelName(line, flow, label.address);
  } else {
    line.Word(label.address);
  }
}

// One table line per label, its users eight to a line, a line that goes on
// ending with a comma and the next beginning with ";"; a user that uses the
// label twice is named once. Every user is written as ", XXXXh", the first
// of a line then given the blanks up to kUserColumn in place of its comma:
// the name, or the blanks for it, ends two columns before.
void ListUserLines(ReassemblerState& s, const ProgramFlow& flow, const Label& label, const Reference* next,
                   const Reference* end) {
  static_assert(1 + kNameLength + 2 == kUserColumn);
  // Nearly every label of random bytes has one user: its line goes straight.
  if (end - next == 1) [[likely]] {
    LineWriter line(s, RoomFor(kUsersLineCapacity));
    BeginUsersLine(line, flow, label, true);
    line.Text("  ");
    line.Word(next->from);
    line.Emit();
    return;
  }
  std::uint32_t last = 0x10000;  // no user's address
  bool firstLine = true;
  do {
    LineWriter line(s, RoomFor(kUsersLineCapacity));
    BeginUsersLine(line, flow, label, firstLine);
    firstLine = false;
    char* const firstUser = line.At();
    std::size_t onLine = 0;
    for (; next != end; ++next) {
      if (next->from == last) continue;
      if (onLine == kUsersPerLine) break;
      last = next->from;
      line.Text(", ");
      line.Word(next->from);
      ++onLine;
    }
    if (onLine != 0) std::memcpy(firstUser, "  ", 2);
    if (next != end) line.Char(',');
    line.Emit();
  } while (next != end);
}

// An entry names itself, no user: a label that only an entry gives has no
// table line, and the entry is no user of the others.
void ListUsers(ReassemblerState& s, const ProgramFlow& flow, const Label& label) {
  const Reference* const first = flow.refs.data() + label.first;
  const Reference* const end = first + label.count;
  if (!label.inFile || std::none_of(first, end, [](const Reference& r) { return r.kind == ReferenceKind::Entry; }))
      [[likely]] {
    ListUserLines(s, flow, label, first, end);
    return;
  }
  std::vector<Reference> users;
  std::copy_if(first, end, std::back_inserter(users),
               [](const Reference& r) { return r.kind != ReferenceKind::Entry; });
  if (!users.empty()) ListUserLines(s, flow, label, users.data(), users.data() + users.size());
}

void ListCrossReferences(ReassemblerState& s, const ProgramFlow& flow) {
  if (s.out.LastLine() != SeparatorLine()) EmitSeparator(s);
  s.out.AppendLine(kCrossReferences);
  bool outsideBegun = false;
  for (const Label& label : flow.labels) {
    if (!label.inFile && !outsideBegun) {
      s.out.AppendLine(kOutsideTargets);
      outsideBegun = true;
    }
    // A name of the user's that nothing refers to has its line, but no users.
    if (label.count != 0) ListUsers(s, flow, label);
  }
}

// The walk through the file: at each offset the second readings due, a label
// line, then the unit that begins there or a data line. The readings that
// begin inside a unit are due at the offset after it, before its label line.
class AnalysedLister {
 public:
  AnalysedLister(ReassemblerState& s, const ProgramFlow& flow)
      : s_(s), flow_(flow), readings_(s), walk_(flow), defb_(s.hex) {}

  void Run() {
    // The per-offset marks through a pointer of their own: a pointer in a
    // register outlives the calls of ListUnit, a vector's would be loaded anew.
    const std::uint8_t* const marks = flow_.marks.data();
    const ByteView bytes = s_.bytes;
    const std::size_t size = bytes.Size();
    std::size_t at = 0;
    // Where the data that the last data line began in ends: the lines of one
    // run of data share it.
    std::size_t dataEnd = 0;
    while (at < size) {
      if (at >= stretchEnd_) [[unlikely]]
        EnterStretch(at);
      ListReadingsBefore(at + 1);
      const std::uint8_t mark = marks[at];
      if ((mark & offset_mark::kLabel) != 0) [[unlikely]]
        ListLabelLine(s_, flow_, at);
      // Only the user's comments need the unit's first line: without any,
      // nextComment_ never falls behind and the count is not read.
      const std::size_t unitLine = nextComment_ != kNoComment ? s_.out.LineCount() : 0;
      const std::size_t unitStart = at;
      const auto kind = static_cast<UnitKind>(mark & offset_mark::kUnit);
      if (kind == UnitKind::Instruction) [[likely]] {
        // The offset handed on in a register: through s_.position, a store
        // and a load would lie on the chain from one instruction's length
        // to the next one's first byte, which every line waits for.
        at += listing_steps_detail::ListInstructionAt(s_, bytes, at);
      } else if (kind != UnitKind::None) {
        s_.position = at;
        at += ListUnit(s_, kind);
      } else if (flow_.steering.KindAt(at) == 0) [[likely]] {
        if ((mark & offset_mark::kNote) != 0) [[unlikely]]
          ListNoteLine(s_, flow_, at);
        const std::size_t words = (mark & offset_mark::kWord) != 0 ? WordsAt(flow_, at) : 0;
        if (words > 0) [[unlikely]] {
          ListTableWords(s_, flow_, at, words);
          at += 2 * words;
        } else {
          if (at >= dataEnd) dataEnd = std::min({walk_.DataEnd(at), flow_.steering.BlockEnd(at), stretchEnd_});
          const DataLine data = NextDataLine(s_.bytes, at, dataEnd);
          ListDataLine(s_, at, data, defb_);
          at += data.count;
        }
      } else {
        at += ListUserData(at);
      }
      if (nextComment_ < at) [[unlikely]]
        AttachComments(unitLine, unitStart, at);
    }
    ListReadingsBefore(size + 1);
    if (inMovedBlock_) ListMovedBlockEnd();
    s_.origin = flow_.origin;
  }

 private:
  // The bytes from at on, to where their addresses next change: a moved
  // block's lines show the addresses it runs at, between a line that names
  // its load place and one that ends it.
  void EnterStretch(std::size_t at) {
    ListReadingsBefore(at);
    if (inMovedBlock_) ListMovedBlockEnd();
    stretchEnd_ = flow_.moved.StretchEnd(at);
    s_.origin = flow_.moved.BaseAt(at);
    const MovedStretch* block = flow_.moved.BlockAt(at);
    inMovedBlock_ = block != nullptr;
    if (block == nullptr) return;
    movedRunAt_ = block->runAt;
    LineWriter line(s_, kMovedBlock.size() + kMovedBlockRuns.size() + 3 * kNameLength + 1);
    line.Text(kMovedBlock);
    line.Word(static_cast<std::uint16_t>(flow_.origin + block->begin));
    line.Char('-');
    line.Word(static_cast<std::uint16_t>(flow_.origin + block->end - 1));
    line.Text(kMovedBlockRuns);
    line.Word(block->runAt);
    line.Emit();
  }

  void ListMovedBlockEnd() {
    LineWriter line(s_, kMovedBlockEnd.size() + kNameLength);
    line.Text(kMovedBlockEnd);
    line.Word(movedRunAt_);
    line.Emit();
    inMovedBlock_ = false;
  }

  // A data line of the user's blocks, which end it as the code, the labels and the readings do.
  std::size_t ListUserData(std::size_t at) {
    const std::size_t end = std::min({walk_.DataEnd(at), flow_.steering.BlockEnd(at), stretchEnd_});
    const UserDataLine data = NextUserDataLine(flow_.steering, s_.bytes, at, end, s_.umlauts);
    if (data.word) {
      ListWordLine(at);
    } else {
      ListDataLine(s_, at, data.line, defb_);
    }
    return data.line.count;
  }

  // "2100h               DEFW 2010h          ;L2010": the name of the word's address where it has one.
  void ListWordLine(std::size_t at) {
    LineWriter line(s_, RoomFor(kMnemonicColumn + 10 + kCommentColumn + kLongestUserName));
    line.Word(s_.AddressAt(at));
    line.PadTo<kMnemonicColumn>();
    line.Text("DEFW ");
    const auto value = static_cast<std::uint16_t>(s_.bytes.WordAt(at));
    line.Word(value);
    const Label* label = flow_.LabelInFile(value);
    if ((label != nullptr && !label->insideUnit) || !flow_.steering.NameOf(value).empty()) {
      line.PadTo<kCommentColumn>();
      line.Char(';');
      LabelName(line, flow_, value);
    }
    line.Emit();
  }

  // The user's comments on the unit at [begin, end) follow the own comment
  // of its first line, or stand at the comment column.
  void AttachComments(std::size_t unitLine, std::size_t begin, std::size_t end) {
    const std::vector<OffsetComment>& comments = flow_.steering.Comments();
    for (; commentIndex_ < comments.size() && comments[commentIndex_].offset < end; ++commentIndex_) {
      const OffsetComment& comment = comments[commentIndex_];
      if (comment.offset < begin || unitLine >= s_.out.LineCount()) continue;
      const std::size_t length = s_.out.LineAt(unitLine).size();
      std::string tail = length < kCommentColumn ? std::string(kCommentColumn - length, ' ') : std::string(" ");
      tail += ';';
      tail += comment.text;
      s_.out.ExtendLine(unitLine, tail);
    }
    nextComment_ = commentIndex_ < comments.size() ? comments[commentIndex_].offset : kNoComment;
  }

  void ListReadingsBefore(std::size_t end) {
    if (walk_.DueBefore(end)) [[unlikely]]
      ListReadings(end);
  }
  void ListReadings(std::size_t end) {
    while (const SecondReading* reading = walk_.NextBefore(end)) readings_.List(s_, flow_, *reading);
  }

  ReassemblerState& s_;
  const ProgramFlow& flow_;
  SecondReadings readings_;
  SecondReadingWalk walk_;
  const DefbTexts defb_;
  static constexpr std::size_t kNoComment = static_cast<std::size_t>(-1);
  std::size_t commentIndex_ = 0;
  // Where the addresses next change: at once where blocks are moved, else never.
  std::size_t stretchEnd_ = flow_.moved.Empty() ? static_cast<std::size_t>(-1) : 0;
  bool inMovedBlock_ = false;
  std::uint16_t movedRunAt_ = 0;
  std::size_t nextComment_ = flow_.steering.Comments().empty() ? kNoComment : flow_.steering.Comments().front().offset;
};

}  // namespace

void ReassembleAnalysed(ViewState& state, const ProgramFlow& flow) {
  ReassemblerState s(state, flow.bytes, flow.origin);
  s.flow = &flow;
  // A label line each, two lines each second reading, the table.
  ReserveListing(s, 2 * flow.labels.size() + 2 * flow.secondReadings.size() + 4);
  ListOrigin(s);
  AnalysedLister(s, flow).Run();
  ListCrossReferences(s, flow);
}

}  // namespace quarnel
