// The source of 64 KB of random bytes is some 40,000 lines; each is written
// in place into the Listing's room for a line (see Listing::LineRoom), with
// bounds that follow from the longest texts, rather than built of strings.
#include "z80/assembler_source.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "core/char_convert.h"
#include "core/view_state.h"
#include "z80/ac1_comments.h"
#include "z80/data_run.h"
#include "z80/listing_steps.h"
#include "z80/operand_format.h"
#include "z80/reassembler_state.h"
#include "z80/second_reading_walk.h"

namespace quarnel {
namespace {

constexpr std::size_t kSourceCommentColumn = 32;
constexpr std::string_view kIndent = "        ";
constexpr std::string_view kSecondReading = "; zweite Lesart: ";
constexpr std::string_view kLineComment = "; ";

// The longest operands: "0FFFFh" for a word, "L2003" for a label, a
// displacement's four characters; a byte "0FFh" and a comma.
constexpr std::size_t kLongestOperand = 6;
constexpr std::size_t kByteInList = 5;
// The longest instruction: its literals and operands, then the comment after
// the comment column or a blank.
constexpr std::size_t kLongestInstructionText =
    kIndent.size() + (kMaxOperands + 1) * kLiteralCapacity + kMaxOperands * kLongestOperand;
constexpr std::size_t kSourceInstructionCapacity =
    std::max(kLongestInstructionText + 1, kSourceCommentColumn) + kLongestAc1Comment + kLongestUserName;
// "DEFB " and at most eight bytes; a DEFM line's bytes each take at most a
// number and a comma or a character between quotes and a comma, and its
// comment repeats them converted.
constexpr std::size_t kDefbTextCapacity = kIndent.size() + 5 + kDataBytesPerLine * kByteInList;
constexpr std::size_t kDefmLineCapacity =
    std::max(kIndent.size() + 5 + kDataTextPerLine * 6 + 1 + 8, kSourceCommentColumn) + kLineComment.size() +
    5 * kDataTextPerLine;
constexpr std::size_t kShortLineCapacity = 32 + kLongestUserName;  // ORG, EQU, END, label and DEFW lines
constexpr std::size_t kWordsPerLine = 4;

std::uint8_t ByteAt(ByteView bytes, std::size_t offset) { return static_cast<std::uint8_t>(bytes.At(offset)); }

// The name of the ROM routine at an address, where the AC1 comments give it
// one that is a symbol: letters and digits, a letter first ("OUTHEX", not
// "UP Tonausgabe").
std::string_view Ac1RoutineName(std::uint16_t address) {
  const Ac1Comment comment = LookupAc1Comment(address);
  if (comment.kind != CommentKind::Address || comment.text.size() < 2) return {};
  const std::string_view name = comment.text.substr(1);
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!letter(name.front())) return {};
  for (const char c : name) {
    if (!letter(c) && !digit(c)) return {};
  }
  return name;
}

// Every byte value as pasmo reads it: most numbers of a source are bytes.
constexpr std::size_t kSourceByteSlot = 4;
struct SourceByte {
  std::array<char, kSourceByteSlot> text;
  std::uint8_t size;
};
constexpr std::array<SourceByte, 256> kSourceBytes = [] {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::array<SourceByte, 256> bytes{};
  for (unsigned b = 0; b < bytes.size(); ++b) {
    SourceByte& text = bytes[b];
    if (b >= 0xA0) text.text[text.size++] = '0';
    text.text[text.size++] = kDigits[b >> 4];
    text.text[text.size++] = kDigits[b & 0xF];
    text.text[text.size++] = 'h';
  }
  return bytes;
}();
static_assert(kSourceByteSlot + 1 <= kByteInList);

// Ø, as the AC1 character modes show a zero.
constexpr char kSlashedZero = '\330';

// A source line written in place at the Listing's room for a line of at most
// the given length; End makes it the Listing's last line.
class SourceLine {
 public:
  SourceLine(Listing& out, std::size_t most) : out_(out), begin_(out.LineRoom(most)), at_(begin_) {}

  void Char(char c) { *at_++ = c; }
  void Text(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // A line of the reassembly, whose every Ø is a zero the character mode
  // slashed (its other bytes are ASCII or the mode's letters), with the zeros
  // as digits: a source is read by an assembler and by people who edit it.
  void ListedText(std::string_view text) {
    for (const char c : text) Char(c == kSlashedZero ? '0' : c);
  }
  // A literal of the instruction tables, its slot copied whole (a copy of a
  // fixed size costs less than one of the length); the room for an
  // instruction counts every literal at its whole slot.
  void Slot(const Literal& literal) {
    std::memcpy(at_, literal.text.data(), kLiteralCapacity);
    at_ += literal.size;
  }
  // Numbers as pasmo reads them: a leading 0 before a letter digit, then "h".
  void Word(std::uint16_t value) {
    if (Digit(value, 3) > '9') Char('0');
    for (int i = 3; i >= 0; --i) Char(Digit(value, i));
    Char('h');
  }
  // A byte's text copied as its whole slot of four, which the room for a
  // byte holds ("0FFh"; "12h" leaves one spare).
  void Byte(std::uint8_t value) {
    std::memcpy(at_, kSourceBytes[value].text.data(), kSourceByteSlot);
    at_ += kSourceBytes[value].size;
  }
  // The label of an address: the user's name, else the name the AC1
  // comments give a ROM routine, else "L" and its digits.
  void LabelName(const ProgramFlow& flow, std::uint16_t address) {
    if (const std::string_view name = flow.steering.NameOf(address); !name.empty()) {
      Text(name);
      return;
    }
    if (const std::string_view name = Ac1RoutineName(address); !name.empty()) {
      Text(name);
      return;
    }
    Char('L');
    for (int i = 3; i >= 0; --i) Char(Digit(address, i));
  }
  // From the comment column, or after a blank where the line reaches it.
  void Comment(std::string_view comment) {
    if (comment.empty()) return;
    if (Length() < kSourceCommentColumn) {
      std::memset(at_, ' ', kSourceCommentColumn - Length());
      at_ = begin_ + kSourceCommentColumn;
    } else {
      Char(' ');
    }
    Text(comment);
  }
  std::size_t Length() const { return static_cast<std::size_t>(at_ - begin_); }
  // What has been written since the given length.
  std::string_view Since(std::size_t length) const { return {begin_ + length, Length() - length}; }
  // Writes over the character at the index.
  void Put(std::size_t index, char c) { begin_[index] = c; }
  void End() { out_.EndLine(Length()); }

 private:
  static char Digit(std::uint32_t value, int place) { return "0123456789ABCDEF"[(value >> (4 * place)) & 0xF]; }

  Listing& out_;
  char* const begin_;
  char* at_;
};

// The name of an address that has one, else its number.
// The label of the traced instruction that holds the address after its
// first byte (code that changes its own operand), and the distance.
std::optional<std::pair<std::uint16_t, std::size_t>> InstructionAround(const ProgramFlow& flow, std::uint16_t value) {
  const auto offset = flow.OffsetOf(value);
  if (!offset || !flow.IsCode(*offset) || flow.UnitKindAt(*offset) != UnitKind::None) return std::nullopt;
  for (std::size_t back = 1; back < kLongestInstruction && back <= *offset; ++back) {
    const UnitKind kind = flow.UnitKindAt(*offset - back);
    if (kind == UnitKind::None) continue;
    const auto start = flow.AddressAt(*offset - back);
    if (kind != UnitKind::Instruction || flow.LabelInFile(start) == nullptr) return std::nullopt;
    return std::pair{start, back};
  }
  return std::nullopt;
}

void AddressOperand(SourceLine& line, const ProgramFlow& flow, std::uint16_t value) {
  if (flow.LabelInFile(value) != nullptr || flow.LabelOutside(value) != nullptr) {
    line.LabelName(flow, value);
  } else if (const auto around = InstructionAround(flow, value)) {
    line.LabelName(flow, around->first);
    line.Char('+');
    line.Char(static_cast<char>('0' + around->second));
  } else {
    line.Word(value);
  }
}

// pasmo's spelling of the listing's literal texts.
void SourceLiteral(SourceLine& line, const Literal& slot, bool beforeRelative) {
  const std::size_t start = line.Length();
  if (std::string_view literal = slot.View(); literal.starts_with("JP  ")) {
    line.Text("JP");
    literal.remove_prefix(3);
    line.Text(literal);
  } else {
    line.Slot(slot);
  }
  const std::string_view text = line.Since(start);
  // "EX AF/AF'", the only text with the pair, ends with it.
  if (text.ends_with("AF/AF'")) line.Put(line.Length() - 4, ',');
  // "JR NZ " becomes "JR NZ,"; "JR " and "DJNZ " stay.
  if (beforeRelative && text.size() > 3 && text.starts_with("JR ") && text.back() == ' ') {
    line.Put(line.Length() - 1, ',');
  }
}

// "$+5", "$-3", "$": a relative jump by its distance from the instruction
// itself, as an instruction of a moved block is written, which pasmo puts
// at the block's load place while it runs elsewhere.
void RelativeDistance(SourceLine& line, std::uint8_t displacement) {
  const int distance = static_cast<std::int8_t>(displacement) + 2;
  line.Char('$');
  if (distance == 0) return;
  line.Char(distance < 0 ? '-' : '+');
  const int size = distance < 0 ? -distance : distance;
  if (size >= 100) line.Char(static_cast<char>('0' + size / 100));
  if (size >= 10) line.Char(static_cast<char>('0' + size / 10 % 10));
  line.Char(static_cast<char>('0' + size % 10));
}

// The instruction with labels for its addresses, and its AC1 comment; in a
// moved block a relative jump goes by its distance, its target's name a comment.
void WriteInstructionText(SourceLine& line, const ProgramFlow& flow, std::size_t offset, const Form& form, bool moved) {
  const ByteView bytes = flow.bytes;
  Ac1Comment lookup;
  std::optional<std::uint16_t> relativeTarget;
  std::size_t at = offset + form.firstOperand;
  line.Text(kIndent);
  for (std::size_t i = 0; i <= form.operandCount; ++i) {
    const bool operand = i < form.operandCount;
    SourceLiteral(line, form.literals[i], operand && form.operands[i] == Operand::Relative);
    if (!operand) break;
    switch (form.operands[i]) {
      case Operand::Word: {
        const auto value = static_cast<std::uint16_t>(ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8);
        if (form.comment == CommentMark::Address) lookup = LookupAc1Comment(value);
        AddressOperand(line, flow, value);
        at += 2;
        break;
      }
      case Operand::Byte:
        if (form.comment == CommentMark::Port) lookup = LookupAc1Comment(ByteAt(bytes, at));
        line.Byte(ByteAt(bytes, at));
        at += 1;
        break;
      case Operand::Relative:
        if (moved) {
          RelativeDistance(line, ByteAt(bytes, at));
          relativeTarget = RelativeTarget(flow.AddressAt(offset), ByteAt(bytes, at));
        } else {
          line.LabelName(flow, RelativeTarget(flow.AddressAt(offset), ByteAt(bytes, at)));
        }
        at += 1;
        break;
      case Operand::Displacement: {
        char text[4];
        line.Text(
            {text, FormatDisplacementInto(text, ByteAt(bytes, at), DisplacementMode::Index, UmlautMode::OemUmlauts)});
        at += 1;
        break;
      }
      case Operand::BitNumber: line.Char(static_cast<char>('0' + form.y)); break;
      case Operand::RstVector: line.Byte(static_cast<std::uint8_t>(form.y * 8u)); break;
    }
  }
  switch (form.comment) {
    case CommentMark::Address:
      if (lookup.kind == CommentKind::Address) line.Comment(lookup.text);
      break;
    case CommentMark::Port:
      if (lookup.kind == CommentKind::Port) line.Comment(lookup.text);
      break;
    case CommentMark::Restart: line.Comment(RestartCommentFor(form.y).text); break;
    case CommentMark::None: break;
  }
  if (relativeTarget) {
    line.Comment(";");
    AddressOperand(line, flow, *relativeTarget);
  }
}

void WriteDefbText(SourceLine& line, ByteView bytes, std::size_t offset, std::size_t count) {
  line.Text(kIndent);
  line.Text("DEFB ");
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) line.Char(',');
    line.Byte(ByteAt(bytes, offset + i));
  }
}

// A byte as a comment of the source shows it: as the character mode shows it, but a zero as a zero.
char ShownInSource(std::uint8_t byte, UmlautMode umlauts) {
  return byte == '0' ? '0' : static_cast<char>(ConvertChar(byte, umlauts));
}

// Only printable ASCII goes into a string; a quote and a backslash mean
// something to pasmo there. The rest goes as numbers.
bool Quotable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\'; }

// The bytes as DEFM, an end mark as its character plus 80h; where the
// character mode shows one of them as another character, the text as shown
// follows as a comment.
void WriteDefmLine(Listing& out, ByteView bytes, std::size_t offset, const DataLine& data, UmlautMode umlauts) {
  SourceLine line(out, kDefmLineCapacity);
  line.Text(kIndent);
  line.Text("DEFM ");
  bool inString = false;
  bool converted = false;
  const std::size_t count = data.count;
  const std::size_t characters = data.endMark ? count - 1 : count;
  for (std::size_t i = 0; i < characters; ++i) {
    const std::uint8_t byte = ByteAt(bytes, offset + i);
    converted = converted || ShownInSource(byte, umlauts) != static_cast<char>(byte);
    if (Quotable(byte)) {
      if (!inString) {
        if (i > 0) line.Char(',');
        line.Char('"');
        inString = true;
      }
      line.Char(static_cast<char>(byte));
    } else {
      if (inString) line.Char('"');
      inString = false;
      if (i > 0) line.Char(',');
      line.Byte(byte);
    }
  }
  if (inString) line.Char('"');
  if (data.endMark) {
    const std::uint8_t mark = ByteAt(bytes, offset + characters);
    const auto character = static_cast<std::uint8_t>(mark & 0x7F);
    if (characters > 0) line.Char(',');
    if (Quotable(character)) {
      line.Char('"');
      line.Char(static_cast<char>(character));
      line.Text("\"+80h");
    } else {
      line.Byte(mark);
    }
    converted = converted || ShownInSource(character, umlauts) != static_cast<char>(character);
  }
  if (converted) {
    line.Comment(kLineComment);
    for (std::size_t i = 0; i < count; ++i) {
      const auto byte = static_cast<std::uint8_t>(ByteAt(bytes, offset + i) & (i < characters ? 0xFF : 0x7F));
      const char shown = ShownInSource(byte, umlauts);
      // A byte that the mode shows as no character (a later ROM's letter in
      // another mode) stands as its hex value in angle brackets.
      if (static_cast<unsigned char>(shown) < 0x20) {
        line.Char('<');
        line.Char("0123456789ABCDEF"[byte >> 4]);
        line.Char("0123456789ABCDEF"[byte & 0xF]);
        line.Text("h>");
      } else {
        line.Char(shown);
      }
    }
  }
  line.End();
}

// The listing lines of one unit, as the reassembly makes them, for the comments.
class UnitLines {
 public:
  UnitLines(const ProgramFlow& flow, UmlautMode umlauts) : flow_(flow), state_(), s_(MakeState(flow, umlauts)) {}

  const Listing& Of(std::size_t offset, UnitKind kind) {
    state_.Lines.Clear();
    s_.position = offset;
    s_.origin = static_cast<std::uint16_t>(flow_.AddressAt(offset) - offset);  // a moved block's address
    ListUnit(s_, kind);
    return state_.Lines;
  }

 private:
  ReassemblerState MakeState(const ProgramFlow& flow, UmlautMode umlauts) {
    state_.Prefs.Umlauts = umlauts;
    state_.SeparatorLines = 0;
    return ReassemblerState(state_, flow.bytes, flow.origin);
  }

  const ProgramFlow& flow_;
  ViewState state_;
  ReassemblerState s_;
};

// A control byte in a line of the listing (a frame's letter, a name, a cursor
// position) would end the comment for pasmo or change what it reads: each
// stands as its hex value in angle brackets, as the listing shows LF and CR.
void WriteCommentLine(Listing& out, std::string_view lead, std::string_view text) {
  constexpr std::size_t kControlForm = 5;
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
  const auto controls = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isControl));
  SourceLine line(out, lead.size() + text.size() + controls * (kControlForm - 1));
  line.Text(lead);
  if (controls == 0) [[likely]] {
    line.ListedText(text);
  } else {
    for (const char c : text) {
      if (!isControl(c)) {
        line.Char(c == kSlashedZero ? '0' : c);
        continue;
      }
      const auto byte = static_cast<unsigned char>(c);
      line.Char('<');
      line.Char("0123456789ABCDEF"[byte >> 4]);
      line.Char("0123456789ABCDEF"[byte & 0xF]);
      line.Char('h');
      line.Char('>');
    }
  }
  line.End();
}

class SourceWriter {
 public:
  SourceWriter(const ProgramFlow& flow, UmlautMode umlauts, Listing& out)
      : flow_(flow), umlauts_(umlauts), out_(out), units_(flow, umlauts), walk_(flow) {}

  void Run() {
    // About a line a byte, and a label line each label.
    out_.Reserve(out_.LineCount() + flow_.bytes.Size() + flow_.labels.size() + 8, kBytesPerLineEstimate);
    WriteHead();
    const std::size_t size = flow_.bytes.Size();
    std::size_t at = 0;
    // Where the data that the last data line began in ends: the lines of one
    // run of data share it.
    std::size_t dataEnd = 0;
    while (at < size) {
      if (at >= stretchEnd_) [[unlikely]]
        EnterStretch(at);
      // The readings that begin inside a unit are due at the offset after it.
      WriteReadingsBefore(at + 1);
      // A file holds at most 64 KB, so an offset's label is the one of its address.
      if (const auto label = flow_.LabelIndexAt(at); label != 0 && !flow_.labels[label - 1].insideUnit) {
        SourceLine line(out_, kShortLineCapacity);
        line.LabelName(flow_, flow_.labels[label - 1].address);
        if (inMovedBlock_) {
          // pasmo puts the block at its load place: the name holds the address it runs at.
          line.Text(" EQU ");
          line.Word(flow_.labels[label - 1].address);
        } else {
          line.Char(':');
        }
        line.End();
      }
      if (flow_.IsTableWord(at)) {
        if (const std::size_t words = WordsAt(at); words > 0) {
          WriteUserComments(at + 2 * words);
          WriteWords(at, words);
          at += 2 * words;
          continue;
        }
      }
      const ProgramUnit unit = flow_.UnitStartingAt(at);
      if (unit.kind == UnitKind::Instruction) {
        WriteUserComments(at + unit.length);
        WriteInstruction(at, *unit.form);
        at += unit.length;
      } else if (unit.kind != UnitKind::None) {
        WriteUserComments(at + unit.length);
        WriteUnitAsData(at, unit);
        at += unit.length;
      } else if (flow_.steering.KindAt(at) == 0) {
        if (at >= dataEnd) dataEnd = std::min({walk_.DataEnd(at), flow_.steering.BlockEnd(at), stretchEnd_});
        const DataLine data = NextDataLine(flow_.bytes, at, dataEnd);
        WriteUserComments(at + data.count);
        WriteData(at, data);
        at += data.count;
      } else {
        const std::size_t end = std::min({walk_.DataEnd(at), flow_.steering.BlockEnd(at), stretchEnd_});
        const UserDataLine data = NextUserDataLine(flow_.steering, flow_.bytes, at, end, umlauts_);
        WriteUserComments(at + data.line.count);
        if (data.word) {
          WriteWord(at);
        } else {
          WriteData(at, data.line);
        }
        at += data.line.count;
      }
    }
    WriteReadingsBefore(size + 1);
    if (inMovedBlock_) WriteMovedBlockEnd();
    SourceLine end(out_, kShortLineCapacity);
    end.Text(kIndent);
    end.Text("END");
    end.End();
  }

 private:
  // Some 20 characters a line: an instruction, a DEFB of a few bytes.
  static constexpr std::size_t kBytesPerLineEstimate = 24;

  // The bytes from at on, to where their addresses next change; a moved
  // block's comment lines name its load place and where it runs.
  void EnterStretch(std::size_t at) {
    WriteReadingsBefore(at);
    if (inMovedBlock_) WriteMovedBlockEnd();
    stretchEnd_ = flow_.moved.StretchEnd(at);
    const MovedStretch* block = flow_.moved.BlockAt(at);
    inMovedBlock_ = block != nullptr;
    if (block == nullptr) return;
    movedRunAt_ = block->runAt;
    SourceLine line(out_, kShortLineCapacity + 16);
    line.Text("        ; Block ");
    line.Word(static_cast<std::uint16_t>(flow_.origin + block->begin));
    line.Char('-');
    line.Word(static_cast<std::uint16_t>(flow_.origin + block->end - 1));
    line.Text(" l\344uft ab ");
    line.Word(block->runAt);
    line.End();
  }

  void WriteMovedBlockEnd() {
    SourceLine line(out_, kShortLineCapacity);
    line.Text("        ; Ende des Blocks ab ");
    line.Word(movedRunAt_);
    line.End();
    inMovedBlock_ = false;
  }

  void WriteHead() {
    if (flow_.origin + flow_.bytes.Size() > 0x10000) {
      out_.AppendLine("; Die Datei l\344uft \374ber FFFFh hinaus und geht bei 0000h weiter;");
      out_.AppendLine("; so setzt ein Assembler sie nicht wieder zusammen.");
    }
    SourceLine origin(out_, kShortLineCapacity);
    origin.Text(kIndent);
    origin.Text("ORG ");
    origin.Word(flow_.origin);
    origin.End();
    // Names for the targets outside the file and for those in the middle of something traced.
    for (const Label& label : flow_.labels) {
      // The names in the file stand at their places, in a moved block as EQU lines there.
      if (label.inFile && !label.insideUnit) continue;
      SourceLine line(out_, kShortLineCapacity);
      line.LabelName(flow_, label.address);
      line.Text(" EQU ");
      line.Word(label.address);
      line.End();
    }
  }

  // The user's comments on what begins before end, each a comment line of its own before it.
  void WriteUserComments(std::size_t end) {
    const std::vector<OffsetComment>& comments = flow_.steering.Comments();
    for (; nextComment_ < comments.size() && comments[nextComment_].offset < end; ++nextComment_) {
      WriteCommentLine(out_, "        ; ", comments[nextComment_].text);
    }
  }

  void WriteWord(std::size_t offset) {
    SourceLine line(out_, kShortLineCapacity);
    line.Text(kIndent);
    line.Text("DEFW ");
    AddressOperand(line, flow_, static_cast<std::uint16_t>(flow_.bytes.WordAt(offset)));
    line.End();
  }

  void WriteReadingsBefore(std::size_t end) {
    if (!walk_.DueBefore(end)) [[likely]]
      return;
    while (const SecondReading* next = walk_.NextBefore(end)) {
      const SecondReading& reading = *next;
      const ProgramUnit unit = InstructionAt(flow_.bytes, reading.offset);
      const Listing& lines = units_.Of(reading.offset, unit.kind);
      if (lines.LineCount() > 0) WriteCommentLine(out_, kSecondReading, lines.LineAt(0));
    }
  }

  void WriteInstruction(std::size_t offset, const Form& form) {
    // pasmo assembles each byte at its load place.
    const auto address = static_cast<std::uint16_t>(flow_.origin + offset);
    if (PasmoCannotAssemble(flow_.bytes, offset, form, address)) {
      const Listing& lines = units_.Of(offset, UnitKind::Instruction);
      std::string_view text = lines.LineAt(0);
      text.remove_prefix(text.size() > 20 ? 20 : text.size());
      SourceLine line(out_, std::max(kDefbTextCapacity + 1, kSourceCommentColumn) + kLineComment.size() + text.size());
      WriteDefbText(line, flow_.bytes, offset, form.length);
      line.Comment(kLineComment);
      line.ListedText(text);
      line.End();
      return;
    }
    SourceLine line(out_, kSourceInstructionCapacity);
    WriteInstructionText(line, flow_, offset, form, inMovedBlock_);
    line.End();
  }

  // Frames, the autostart sequence and texts: the reassembly's lines as
  // comments, then the bytes.
  void WriteUnitAsData(std::size_t offset, const ProgramUnit& unit) {
    const Listing& lines = units_.Of(offset, unit.kind);
    for (std::size_t i = 0; i < lines.LineCount(); ++i) WriteCommentLine(out_, kLineComment, lines.LineAt(i));
    const std::size_t end = offset + unit.length;
    for (std::size_t at = offset; at < end;) {
      const DataLine data = NextDataLine(flow_.bytes, at, end);
      WriteData(at, data);
      at += data.count;
    }
  }

  // The words of a table that one line takes: four at most, each with
  // nothing on its second byte that needs a line of its own.
  std::size_t WordsAt(std::size_t offset) const {
    constexpr std::uint8_t kStops = offset_mark::kCode | offset_mark::kLabel | offset_mark::kWord;
    std::size_t words = 0;
    for (std::size_t at = offset; words < kWordsPerLine && at + 1 < flow_.marks.size(); at += 2) {
      if (!flow_.IsTableWord(at) || (flow_.marks[at + 1] & kStops) != 0) break;
      if (words > 0 && (flow_.marks[at] & (offset_mark::kLabel | offset_mark::kCode)) != 0) break;
      ++words;
    }
    return words;
  }

  void WriteWords(std::size_t offset, std::size_t words) {
    SourceLine line(out_, kIndent.size() + 5 + kWordsPerLine * (kLongestOperand + 1));
    line.Text(kIndent);
    line.Text("DEFW ");
    for (std::size_t i = 0; i < words; ++i) {
      if (i > 0) line.Char(',');
      AddressOperand(line, flow_, static_cast<std::uint16_t>(flow_.bytes.WordAt(offset + 2 * i)));
    }
    line.End();
  }

  void WriteData(std::size_t offset, const DataLine& data) {
    if (data.text) {
      WriteDefmLine(out_, flow_.bytes, offset, data, umlauts_);
      return;
    }
    SourceLine line(out_, kDefbTextCapacity);
    WriteDefbText(line, flow_.bytes, offset, data.count);
    line.End();
  }

  const ProgramFlow& flow_;
  UmlautMode umlauts_;
  Listing& out_;
  UnitLines units_;
  SecondReadingWalk walk_;
  std::size_t nextComment_ = 0;  // the index of the user's comment written next
  // Where the addresses next change: at once where blocks are moved, else never.
  std::size_t stretchEnd_ = flow_.moved.Empty() ? static_cast<std::size_t>(-1) : 0;
  bool inMovedBlock_ = false;
  std::uint16_t movedRunAt_ = 0;
};

// A JR or DJNZ whose target lies beyond FFFFh or below 0000h: pasmo finds it out of range.
bool RelativeWraps(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t address) {
  for (std::size_t i = 0; i < form.operandCount; ++i) {
    if (form.operands[i] != Operand::Relative) continue;
    const int d = static_cast<std::int8_t>(ByteAt(bytes, offset + form.firstOperand));
    const int target = address + 2 + d;
    return target < 0 || target > 0xFFFF;
  }
  return false;
}

bool NamesAnIndexRegister(const Form& form) {
  for (std::size_t i = 0; i <= form.operandCount; ++i) {
    const std::string_view text = form.literals[i].View();
    if (text.find("IX") != std::string_view::npos || text.find("IY") != std::string_view::npos) return true;
  }
  return false;
}

// The ED codes whose text pasmo assembles to another code: the second and
// further codes of NEG, RETN and IM, IM 0/1, IN (C), OUT (C),0, the ED NOPs,
// and the long forms of LD (nn),HL and LD HL,(nn).
constexpr std::uint8_t kEdCodesNotBack[] = {0x4C, 0x4E, 0x54, 0x55, 0x5C, 0x5D, 0x63, 0x64, 0x65, 0x66, 0x6B, 0x6C,
                                            0x6D, 0x6E, 0x70, 0x71, 0x74, 0x75, 0x76, 0x77, 0x7C, 0x7D, 0x7E, 0x7F};

// The first byte of the instructions a rule is about: asked of every
// instruction of the source, the rules of the prefixes are skipped for the
// others.
enum class RuleLead : std::uint8_t {
  IndexPrefix,  // DD or FD
  EdPrefix,     // ED
  Any,
};

struct NotBackRule {
  RuleLead lead;
  bool (*applies)(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t address);
};

RuleLead LeadOf(std::uint8_t first) {
  if (first == 0xDD || first == 0xFD) return RuleLead::IndexPrefix;
  return first == 0xED ? RuleLead::EdPrefix : RuleLead::Any;
}

// Found by assembling every opcode (the test over every opcode), in this order:
constexpr NotBackRule kNotBack[] = {
    // DD CB d op and FD CB d op other than on (IX+d) alone: the copies to a
    // register and the second codes of BIT.
    {RuleLead::IndexPrefix,
     [](ByteView bytes, std::size_t offset, const Form&, std::uint16_t) {
       return ByteAt(bytes, offset + 1) == 0xCB && (ByteAt(bytes, offset + 3) & 7) != 6;
     }},
    // A DD or FD in front of an instruction that uses no index register.
    {RuleLead::IndexPrefix,
     [](ByteView, std::size_t, const Form& form, std::uint16_t) { return !NamesAnIndexRegister(form); }},
    // The second codes of LD (nn),IX and LD IX,(nn).
    {RuleLead::IndexPrefix,
     [](ByteView bytes, std::size_t offset, const Form&, std::uint16_t) {
       const std::uint8_t op = ByteAt(bytes, offset + 1);
       return (op & 0xC7) == 0x02 && (op & 0x30) != 0x20;
     }},
    // LD (IX+d),(IX): the code of HALT.
    {RuleLead::IndexPrefix,
     [](ByteView bytes, std::size_t offset, const Form&, std::uint16_t) { return ByteAt(bytes, offset + 1) == 0x76; }},
    {RuleLead::EdPrefix,
     [](ByteView bytes, std::size_t offset, const Form&, std::uint16_t) {
       const std::uint8_t op = ByteAt(bytes, offset + 1);
       return std::find(std::begin(kEdCodesNotBack), std::end(kEdCodesNotBack), op) != std::end(kEdCodesNotBack);
     }},
    // A JR or DJNZ across FFFFh/0000h.
    {RuleLead::Any, RelativeWraps},
};

}  // namespace

bool PasmoCannotAssemble(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t address) {
  const RuleLead lead = LeadOf(ByteAt(bytes, offset));
  for (const NotBackRule& rule : kNotBack) {
    if ((rule.lead == RuleLead::Any || rule.lead == lead) && rule.applies(bytes, offset, form, address)) return true;
  }
  return false;
}

void AppendSourceComment(Listing& out, std::string_view lead, std::string_view text) {
  WriteCommentLine(out, lead, text);
}

void WriteAssemblerSource(const ProgramFlow& flow, UmlautMode umlauts, Listing& out) {
  SourceWriter(flow, umlauts, out).Run();
}

}  // namespace quarnel
