#include "z80/analysed_listing.h"

#include <cstring>
#include <string_view>

#include "core/char_convert.h"
#include "core/constant_texts.h"
#include "z80/ac1_comments.h"
#include "z80/data_run.h"
#include "z80/instruction_line.h"
#include "z80/line_layout.h"
#include "z80/listing_steps.h"
#include "z80/second_reading_walk.h"

namespace quarnel {
namespace {

constexpr std::size_t kMostCallersNamed = 8;
constexpr std::size_t kUsersPerLine = 8;
constexpr std::size_t kUserColumn = 8;
constexpr char kSubroutine[] = "; Unterprogramm";
constexpr char kCalledFrom[] = ", aufgerufen von ";
constexpr char kCrossReferences[] = ";Querverweise:";
constexpr char kOutsideTargets[] = ";Ziele au\337erhalb der Datei:";

void AppendAddress(ReassemblerState& s, std::uint16_t address) {
  AppendHexByte(s, static_cast<std::uint8_t>(address >> 8));
  AppendHexByte(s, static_cast<std::uint8_t>(address));
  s.line.Append('h');
}

void AppendLabelName(ReassemblerState& s, std::uint16_t address) {
  s.line.Append('L');
  AppendHexByte(s, static_cast<std::uint8_t>(address >> 8));
  AppendHexByte(s, static_cast<std::uint8_t>(address));
}

// "L2050:", for a subroutine with its callers; an address that the AC1
// tables name keeps its name.
void ListLabelLine(ReassemblerState& s, const ProgramFlow& flow, const Label& label) {
  s.line.Clear();
  AppendLabelName(s, label.address);
  s.line.Append(':');
  const Ac1Comment named = LookupAc1Comment(label.address);
  const bool hasName = named.kind == CommentKind::Address;
  if (hasName || label.called) PadLine(s.line, kCommentColumn, hasName ? named.text : kSubroutine);
  if (label.called) {
    s.line.Append(kCalledFrom);
    std::size_t callersShown = 0;
    std::uint16_t last = 0;
    for (std::size_t i = label.first; i < label.first + label.count; ++i) {
      const Reference& r = flow.refs[i];
      if (r.kind != ReferenceKind::Call || (callersShown > 0 && r.from == last)) continue;
      if (callersShown == kMostCallersNamed) {
        s.line.Append(", ...");
        break;
      }
      if (callersShown > 0) s.line.Append(", ");
      AppendAddress(s, r.from);
      last = r.from;
      ++callersShown;
    }
  }
  EmitLine(s);
}

// The longest data line: the address padded to the mnemonic column, "DEFM '",
// the text and its quote, or "DEFB " and the bytes as "XXh" with commas.
constexpr std::size_t kDataLineCapacity = kMnemonicColumn + 6 + kDataTextPerLine + 1;
static_assert(kMnemonicColumn + 5 + 4 * kDataBytesPerLine <= kDataLineCapacity);

char* WriteHexByte(const ReassemblerState& s, char* at, std::uint8_t byte) {
  at[0] = s.hex[byte].high;
  at[1] = s.hex[byte].low;
  return at + 2;
}

// Data lines are a fifth of the analysed listing of random bytes, so they too
// are written in place into the Listing's room for a line.
void ListDataLine(ReassemblerState& s, std::size_t offset, const DataLine& data) {
  char* const begin = s.out.LineRoom(kDataLineCapacity);
  const std::uint16_t address = s.AddressAt(offset);
  char* at = WriteHexByte(s, begin, static_cast<std::uint8_t>(address >> 8));
  at = WriteHexByte(s, at, static_cast<std::uint8_t>(address));
  *at++ = 'h';
  std::memset(at, ' ', static_cast<std::size_t>(begin + kMnemonicColumn - at));
  at = begin + kMnemonicColumn;
  const std::uint8_t* const bytes = s.bytes.From(offset).Data();
  if (data.text) {
    std::memcpy(at, "DEFM '", 6);
    at += 6;
    for (std::size_t i = 0; i < data.count; ++i) {
      // A text ends at a zero byte, as in every other line (see LineBuffer::AppendChar).
      if (bytes[i] != 0) *at++ = static_cast<char>(ConvertChar(bytes[i], s.umlauts));
    }
    *at++ = '\'';
  } else {
    std::memcpy(at, "DEFB ", 5);
    at += 5;
    for (std::size_t i = 0; i < data.count; ++i) {
      if (i > 0) *at++ = ',';
      at = WriteHexByte(s, at, bytes[i]);
      *at++ = 'h';
    }
  }
  s.out.EndLine(static_cast<std::size_t>(at - begin));
}

// The offset of the unit that the earlier reading lists where the second one begins.
std::size_t EarlierUnit(const ProgramFlow& flow, std::size_t offset) {
  std::size_t at = offset;
  while (at < flow.code.size() && !flow.code[at]) ++at;
  while (at > 0 && flow.units[at] == UnitKind::None) --at;
  return at;
}

// The line the second reading's first instruction would have, made in a
// reassembly of its own (one for the whole listing: random bytes meet
// themselves thousands of times).
class SecondReadings {
 public:
  SecondReadings(const ReassemblerState& s) : scratch_(Scratch(s.umlauts)), other_(scratch_, s.bytes, s.origin) {}

  void List(ReassemblerState& s, const ProgramFlow& flow, const SecondReading& reading) {
    s.line.Clear();
    s.line.Append(";zweite Lesart ab ");
    AppendAddress(s, flow.AddressAt(reading.offset));
    s.line.Append(" (von ");
    AppendAddress(s, reading.from);
    s.line.Append("), es gilt die ab ");
    AppendAddress(s, flow.AddressAt(EarlierUnit(flow, reading.offset)));
    s.line.Append(':');
    EmitLine(s);
    scratch_.Lines.Clear();
    other_.position = reading.offset;
    ListInstruction(other_);
    s.line.Clear();
    s.line.Append(';');
    s.line.Append(scratch_.Lines.LineAt(0));
    EmitLine(s);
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

// One table line per label, its users eight to a line.
void ListUsers(ReassemblerState& s, const ProgramFlow& flow, const Label& label) {
  s.line.Clear();
  s.line.Append(';');
  if (label.inFile) {
    AppendLabelName(s, label.address);
  } else {
    AppendAddress(s, label.address);
  }
  std::size_t onLine = 0;
  std::uint16_t last = 0;
  for (std::size_t i = label.first; i < label.first + label.count; ++i) {
    const std::uint16_t from = flow.refs[i].from;
    if (i > label.first && from == last) continue;
    last = from;
    if (onLine == kUsersPerLine) {
      s.line.Append(',');
      EmitLine(s);
      s.line.Clear();
      s.line.Append(';');
      onLine = 0;
    }
    if (onLine == 0) {
      PadLine(s.line, kUserColumn);
    } else {
      s.line.Append(", ");
    }
    AppendAddress(s, from);
    ++onLine;
  }
  EmitLine(s);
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
    ListUsers(s, flow, label);
  }
}

class AnalysedLister {
 public:
  AnalysedLister(ReassemblerState& s, const ProgramFlow& flow) : s_(s), flow_(flow), readings_(s), walk_(flow) {}

  void Run() {
    const std::size_t size = s_.bytes.Size();
    std::size_t at = 0;
    while (at < size) {
      ListReadingsBefore(at + 1);
      if (const std::uint32_t label = flow_.labelAt[at]; label != 0 && !flow_.labels[label - 1].insideUnit) {
        ListLabelLine(s_, flow_, flow_.labels[label - 1]);
      }
      const UnitKind kind = flow_.units[at];
      if (kind != UnitKind::None) {
        s_.position = at;
        at += ListUnit(s_, kind);
        ListReadingsBefore(at);
      } else {
        const DataLine data = NextDataLine(s_.bytes, at, walk_.DataEnd(at), s_.umlauts);
        ListDataLine(s_, at, data);
        at += data.count;
      }
    }
    ListReadingsBefore(size + 1);
  }

 private:
  void ListReadingsBefore(std::size_t end) {
    while (const SecondReading* reading = walk_.NextBefore(end)) readings_.List(s_, flow_, *reading);
  }

  ReassemblerState& s_;
  const ProgramFlow& flow_;
  SecondReadings readings_;
  SecondReadingWalk walk_;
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
