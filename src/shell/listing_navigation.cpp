#include "shell/listing_navigation.h"

#include <algorithm>
#include <cctype>

#include "core/number_format.h"
#include "views/program_analysis.h"
#include "z80/decoder.h"
#include "z80/moved_block.h"
#include "z80/operand_format.h"

namespace quarnel {
namespace {

constexpr std::size_t kMnemonicColumn = 20;

// A hex digit as a listing shows it: the AC1 modes show the zero as "Ø".
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c == '\330') return 0;
  return -1;
}

std::optional<std::uint16_t> HexWord(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  unsigned value = 0;
  for (const char c : text) {
    const int digit = DigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<std::uint16_t>(value);
}

// ";Block 200Eh-201Fh läuft ab 4000h", the line before a moved block's:
// the offsets of its first and last byte and the address the first runs at.
struct MovedBlockHead {
  std::uint16_t loadedAt;
  std::uint16_t lastAt;
  std::uint16_t runAt;
};
std::optional<MovedBlockHead> MovedBlockHeadIn(std::string_view line) {
  constexpr std::string_view kHead = ";Block ";
  constexpr std::string_view kRuns = " l\344uft ab ";
  constexpr std::size_t kRange = 11;  // "200Eh-201Fh"
  if (!line.starts_with(kHead) || line.size() != kHead.size() + kRange + kRuns.size() + 5) return std::nullopt;
  const std::optional<std::uint16_t> loadedAt = HexWord(line.substr(kHead.size(), 4));
  const std::optional<std::uint16_t> lastAt = HexWord(line.substr(kHead.size() + 6, 4));
  const std::optional<std::uint16_t> runAt = HexWord(line.substr(kHead.size() + kRange + kRuns.size(), 4));
  if (!loadedAt || !lastAt || !runAt || line.substr(kHead.size() + kRange, kRuns.size()) != kRuns) return std::nullopt;
  return MovedBlockHead{*loadedAt, *lastAt, *runAt};
}

// The blocks whose lines show the addresses they run at: those whose head
// lines the analysed listing shows, the user's and those the analysis found
// copied elsewhere and run there; none in any other listing.
MovedBlocks ShownMovedBlocks(const ViewState& state) {
  if (!state.AnalyseFlow || state.CurrentView != ViewMode::TextView) return {};
  std::vector<MovedBlock> blocks;
  for (std::size_t i = 0; i < state.Lines.LineCount(); ++i) {
    if (const std::optional<MovedBlockHead> head = MovedBlockHeadIn(state.Lines.LineAt(i)))
      blocks.push_back({head->runAt, head->loadedAt, head->lastAt});
  }
  if (blocks.empty()) return {};
  return MovedBlocks(blocks, ReassemblyOrigin(state), state.File.Data().Size());
}

// The offset of the byte that runs at a listing address: the one the
// analysis means by it where blocks are moved, else the file's byte there.
std::optional<std::size_t> OffsetInFile(const ViewState& state, std::uint16_t address) {
  if (const MovedBlocks moved = ShownMovedBlocks(state); !moved.Empty()) return moved.OffsetOf(address);
  const std::size_t offset = static_cast<std::uint16_t>(address - ReassemblyOrigin(state));
  if (offset < state.File.Data().Size()) return offset;
  return std::nullopt;
}

// The file offsets of the lines that show an address, in the listing's
// order, which is theirs. Between a moved block's head line and its end line
// the lines show the addresses the block runs at.
struct LineOffset {
  std::size_t line;
  std::size_t offset;
};
std::vector<LineOffset> LineOffsets(const ViewState& state) {
  const std::uint16_t origin = ReassemblyOrigin(state);
  const std::size_t size = state.File.Data().Size();
  const bool moved = !ShownMovedBlocks(state).Empty();
  std::optional<MovedBlockHead> block;
  std::vector<LineOffset> offsets;
  for (std::size_t i = 0; i < state.Lines.LineCount(); ++i) {
    const std::string_view text = state.Lines.LineAt(i);
    if (moved && text.starts_with(";")) {
      if (const std::optional<MovedBlockHead> head = MovedBlockHeadIn(text)) block = head;
      if (text.starts_with(";Ende des Blocks ab ")) block.reset();
      continue;
    }
    const std::optional<std::uint16_t> address = LineAddress(text);
    if (!address) continue;
    const std::uint16_t loadedAt =
        block ? static_cast<std::uint16_t>(block->loadedAt + (*address - block->runAt)) : *address;
    const std::size_t offset = static_cast<std::uint16_t>(loadedAt - origin);
    if (offset < size) offsets.push_back({i, offset});
  }
  return offsets;
}

// The line that shows the byte at offset: the one that begins with it, else
// the one whose unit holds it (the last line before it with a smaller offset).
std::optional<std::size_t> LineOfOffset(const ViewState& state, std::size_t offset) {
  std::optional<std::size_t> before;
  for (const LineOffset& shown : LineOffsets(state)) {
    if (shown.offset > offset) break;
    before = shown.line;
    if (shown.offset == offset) break;
  }
  return before;
}

// The file offset of the byte a line shows first, where it shows an address in the file.
std::optional<std::size_t> OffsetOfLine(const ViewState& state, std::size_t line) {
  for (const LineOffset& shown : LineOffsets(state)) {
    if (shown.line == line) return shown.offset;
    if (shown.line > line) break;
  }
  return std::nullopt;
}

// The label a cross-reference row names: "L2007", a name of the user's; a
// row that goes on names the one of the row it goes on from.
std::optional<std::uint16_t> CrossReferenceTarget(const ViewState& state, std::size_t line) {
  for (std::size_t at = line + 1; at-- > 0;) {
    const std::string_view text = state.Lines.LineAt(at);
    if (text.size() < 2 || text[0] != ';' || text.starts_with(";Querverweise") || text.starts_with(";Ziele")) {
      return std::nullopt;
    }
    if (text[1] == ' ') continue;
    const std::string_view name =
        text.substr(1, text.find(' ') == std::string_view::npos ? std::string_view::npos : text.find(' ') - 1);
    if (name.size() == 5 && name[0] == 'L') return HexWord(name.substr(1));
    for (const UserLabel& label : state.Steering.labels) {
      if (label.name == name) return label.address;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// Only the lines of the listing's last part, the cross-reference table, begin with ";L".
bool InCrossReferences(const Listing& listing, std::size_t line) {
  for (std::size_t at = line + 1; at-- > 0;) {
    const std::string_view text = listing.LineAt(at);
    if (text == ";Querverweise:") return true;
    if (text.empty() || text[0] != ';') return false;
  }
  return false;
}

}  // namespace

std::optional<std::uint16_t> LineAddress(std::string_view line) {
  if (line.size() < 5 || line[4] != 'h') return std::nullopt;
  return HexWord(line.substr(0, 4));
}

std::optional<std::uint16_t> SelectedAddress(const ViewState& state) {
  const int selected = state.Lines.SelectedLine();
  if (selected == Listing::kNoSelection) return std::nullopt;
  return LineAddress(state.Lines.LineAt(static_cast<std::size_t>(selected)));
}

std::optional<std::size_t> LineOfAddress(const Listing& listing, std::uint16_t address) {
  std::optional<std::size_t> before;
  std::uint16_t beforeAddress = 0;
  for (std::size_t i = 0; i < listing.LineCount(); ++i) {
    const std::optional<std::uint16_t> shown = LineAddress(listing.LineAt(i));
    if (!shown) continue;
    if (*shown == address) return i;
    if (*shown < address && (!before || *shown > beforeAddress)) {
      before = i;
      beforeAddress = *shown;
    }
  }
  return before;
}

std::optional<std::uint16_t> FollowTarget(const ViewState& state, std::size_t line) {
  if (state.CurrentView != ViewMode::TextView || line >= state.Lines.LineCount()) return std::nullopt;
  const std::string_view text = state.Lines.LineAt(line);
  std::optional<std::uint16_t> target;
  if (InCrossReferences(state.Lines, line)) {
    target = CrossReferenceTarget(state, line);
  } else if (const std::optional<std::uint16_t> address = LineAddress(text)) {
    // A moved block's line shows where it runs: its bytes are found by the line.
    const std::optional<std::size_t> offset =
        ShownMovedBlocks(state).Empty() ? OffsetInFile(state, *address) : OffsetOfLine(state, line);
    if (!offset) return std::nullopt;
    const ByteView data = state.File.Data();
    const std::string_view mnemonic = text.size() > kMnemonicColumn ? text.substr(kMnemonicColumn) : "";
    if (mnemonic.starts_with("DEFW ")) {
      if (data.Contains(*offset, 2)) target = static_cast<std::uint16_t>(data.WordAt(*offset));
    } else if (!mnemonic.starts_with("DEF")) {
      const Decoded decoded = DecodeInstruction(data, *offset);
      if (decoded.outcome != DecodeOutcome::Instruction) return std::nullopt;
      const Form& form = *decoded.form;
      std::size_t at = *offset + form.firstOperand;
      for (std::size_t i = 0; i < form.operandCount && !target; ++i) {
        switch (form.operands[i]) {
          case Operand::Word: target = static_cast<std::uint16_t>(data.WordAt(at)); break;
          case Operand::Relative: target = RelativeTarget(*address, static_cast<std::uint8_t>(data.At(at))); break;
          case Operand::Byte:
          case Operand::Displacement: ++at; break;
          case Operand::BitNumber:
          case Operand::RstVector: break;
        }
      }
    }
  }
  // A moved block's load place is in the file too: its line is the block's first.
  const bool loadPlace =
      target && static_cast<std::uint16_t>(*target - ReassemblyOrigin(state)) < state.File.Data().Size();
  if (!target || (!OffsetInFile(state, *target) && !loadPlace)) return std::nullopt;
  return target;
}

std::optional<std::size_t> LineOfAddress(const ViewState& state, std::uint16_t address) {
  const MovedBlocks moved = ShownMovedBlocks(state);
  if (moved.Empty()) return LineOfAddress(state.Lines, address);
  std::optional<std::size_t> offset = moved.OffsetOf(address);
  // An address of a moved block's load place: the line of the byte the file holds there.
  if (const std::size_t place = static_cast<std::uint16_t>(address - ReassemblyOrigin(state));
      !offset && place < state.File.Data().Size()) {
    offset = place;
  }
  if (!offset) return LineOfAddress(state.Lines, address);
  return LineOfOffset(state, *offset);
}

// With moved blocks the lines' addresses do not go the way their bytes do:
// the span is measured in offsets.
std::optional<AddressSpan> SpanOfMovedLines(const ViewState& state, std::size_t first, std::size_t last) {
  std::optional<std::size_t> begin;
  std::size_t end = state.File.Data().Size();
  std::size_t shownLast = 0;
  for (const LineOffset& shown : LineOffsets(state)) {
    if (shown.line < first) continue;
    if (shown.line <= last) {
      if (!begin) begin = shown.offset;
      shownLast = shown.offset;
    } else if (shown.offset > shownLast) {
      end = shown.offset;
      break;
    }
  }
  if (!begin) return std::nullopt;
  const std::uint16_t origin = ReassemblyOrigin(state);
  return AddressSpan{static_cast<std::uint16_t>(origin + *begin), static_cast<std::uint16_t>(origin + end - 1)};
}

std::optional<AddressSpan> SpanOfLines(const ViewState& state, std::size_t first, std::size_t last) {
  if (!ShownMovedBlocks(state).Empty()) return SpanOfMovedLines(state, first, last);
  std::optional<std::uint16_t> begin;
  std::uint16_t shownLast = 0;
  for (std::size_t i = first; i <= last && i < state.Lines.LineCount(); ++i) {
    if (const std::optional<std::uint16_t> address = LineAddress(state.Lines.LineAt(i))) {
      if (!begin) begin = address;
      shownLast = *address;
    }
  }
  if (!begin) return std::nullopt;
  const std::uint16_t origin = ReassemblyOrigin(state);
  std::uint16_t end = static_cast<std::uint16_t>(origin + state.File.Data().Size() - 1);
  for (std::size_t i = last + 1; i < state.Lines.LineCount(); ++i) {
    const std::optional<std::uint16_t> address = LineAddress(state.Lines.LineAt(i));
    if (address && *address > shownLast) {
      end = static_cast<std::uint16_t>(*address - 1);
      break;
    }
  }
  if (end < *begin) end = *begin;
  return AddressSpan{*begin, end};
}

void PlaceHistory::Left(Place from) {
  back_.push_back(from);
  forward_.clear();
}

// Back and forward are the same step between the two stacks, in opposite directions.
std::optional<PlaceHistory::Place> PlaceHistory::Step(std::vector<Place>& from, std::vector<Place>& to, Place current) {
  if (from.empty()) return std::nullopt;
  const Place place = from.back();
  from.pop_back();
  to.push_back(current);
  return place;
}

std::optional<PlaceHistory::Place> PlaceHistory::Back(Place current) { return Step(back_, forward_, current); }

std::optional<PlaceHistory::Place> PlaceHistory::Forward(Place current) { return Step(forward_, back_, current); }

void PlaceHistory::Clear() {
  back_.clear();
  forward_.clear();
}

PlaceHistory::Place PlaceOf(const Listing& listing, std::size_t line) {
  return {LineAddress(listing.LineAt(line)), line};
}

std::optional<std::size_t> LineOfPlace(const ViewState& state, const PlaceHistory::Place& place) {
  if (place.address) return LineOfAddress(state, *place.address);
  if (place.line < state.Lines.LineCount()) return place.line;
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadHexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == ',') {
      if (high >= 0) return std::nullopt;  // "C D" is no byte
      continue;
    }
    const int digit = DigitValue(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (digit < 0) return std::nullopt;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0 || bytes.empty()) return std::nullopt;
  return bytes;
}

std::optional<FindHit> FindBytes(const ViewState& state, const std::vector<std::uint8_t>& bytes,
                                 std::optional<std::size_t> currentLine, FindDirection direction, bool includeCurrent) {
  const ByteView data = state.File.Data();
  if (bytes.empty() || bytes.size() > data.Size() || state.Lines.LineCount() == 0) return std::nullopt;
  const std::uint16_t origin = ReassemblyOrigin(state);
  const std::size_t last = data.Size() - bytes.size();  // the last offset a hit may begin at
  // The search begins at the selected line's first byte; a hit there counts for a new search only.
  const bool moved = !ShownMovedBlocks(state).Empty();
  std::optional<std::size_t> from;
  if (currentLine && moved) {
    from = OffsetOfLine(state, *currentLine);
  } else if (currentLine) {
    if (const std::optional<std::uint16_t> address = LineAddress(state.Lines.LineAt(*currentLine))) {
      from = static_cast<std::uint16_t>(*address - origin);
      if (*from >= data.Size()) from.reset();
    }
  }
  const bool forward = direction == FindDirection::Forward;
  const auto hitAt = [&](std::size_t offset) { return std::equal(bytes.begin(), bytes.end(), data.Data() + offset); };
  const std::size_t count = last + 1;
  std::size_t start = 0;
  if (from) {
    start = forward ? (includeCurrent ? *from : *from + 1) : (includeCurrent ? *from : *from + count - 1);
  } else {
    start = forward ? 0 : last;
  }
  start %= count;
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t offset = forward ? (start + step) % count : (start + count - step) % count;
    if (!hitAt(offset)) continue;
    const auto address = static_cast<std::uint16_t>(origin + offset);
    const std::optional<std::size_t> line = moved ? LineOfOffset(state, offset) : LineOfAddress(state.Lines, address);
    if (!line) return std::nullopt;
    const bool wrapped = from && (forward ? offset < start : offset > start);
    return FindHit{*line, wrapped};
  }
  return std::nullopt;
}

std::string LineAddressText(const ViewState& state) {
  const std::optional<std::uint16_t> address = SelectedAddress(state);
  if (!address) return {};
  return "Adresse " + FormatHex4(*address) + "h";
}

}  // namespace quarnel
