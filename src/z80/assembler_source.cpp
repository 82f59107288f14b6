#include "z80/assembler_source.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "core/char_convert.h"
#include "core/number_format.h"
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
constexpr char kIndent[] = "        ";

// Hex as pasmo reads it: a leading 0 before a letter digit, then "h".
// Values have at most the given two or four digits.
std::string Hex(std::uint32_t value, int digits) {
  std::string text = FormatHex4(value).substr(static_cast<std::size_t>(4 - digits));
  if (text[0] > '9') text.insert(text.begin(), '0');
  return text + "h";
}

std::string LabelName(std::uint16_t address) { return "L" + FormatHex4(address); }

std::uint8_t ByteAt(ByteView bytes, std::size_t offset) { return static_cast<std::uint8_t>(bytes.At(offset)); }

// The name of an address that has one, else its number.
std::string AddressOperand(const ProgramFlow& flow, std::uint16_t value) {
  if (flow.LabelInFile(value) != nullptr || flow.LabelOutside(value) != nullptr) return LabelName(value);
  return Hex(value, 4);
}

std::string WithComment(std::string line, std::string_view comment) {
  if (comment.empty()) return line;
  if (line.size() < kSourceCommentColumn) {
    line.resize(kSourceCommentColumn, ' ');
  } else {
    line.push_back(' ');
  }
  line.append(comment);
  return line;
}

// pasmo's spelling of the listing's literal texts.
std::string SourceLiteral(std::string_view literal, bool beforeRelative) {
  std::string text(literal);
  if (const std::size_t at = text.find("AF/AF'"); at != std::string::npos) text.replace(at, 6, "AF,AF'");
  if (text.rfind("JP  ", 0) == 0) text.erase(2, 1);
  // "JR NZ " becomes "JR NZ,"; "JR " and "DJNZ " stay.
  if (beforeRelative && text.size() > 3 && text.rfind("JR ", 0) == 0 && text.back() == ' ') text.back() = ',';
  return text;
}

struct SourceInstruction {
  std::string text;
  std::string_view comment;
};

SourceInstruction InstructionText(const ProgramFlow& flow, std::size_t offset, const Form& form) {
  const ByteView bytes = flow.bytes;
  SourceInstruction out;
  Ac1Comment lookup;
  std::size_t at = offset + form.firstOperand;
  for (std::size_t i = 0; i <= form.operandCount; ++i) {
    const bool operand = i < form.operandCount;
    out.text += SourceLiteral(form.literals[i].View(), operand && form.operands[i] == Operand::Relative);
    if (!operand) break;
    switch (form.operands[i]) {
      case Operand::Word: {
        const auto value = static_cast<std::uint16_t>(ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8);
        if (form.comment == CommentMark::Address) lookup = LookupAc1Comment(value);
        out.text += AddressOperand(flow, value);
        at += 2;
        break;
      }
      case Operand::Byte:
        if (form.comment == CommentMark::Port) lookup = LookupAc1Comment(ByteAt(bytes, at));
        out.text += Hex(ByteAt(bytes, at), 2);
        at += 1;
        break;
      case Operand::Relative:
        out.text += LabelName(RelativeTarget(flow.AddressAt(offset), ByteAt(bytes, at)));
        at += 1;
        break;
      case Operand::Displacement: {
        char text[4];
        out.text.append(
            text, FormatDisplacementInto(text, ByteAt(bytes, at), DisplacementMode::Index, UmlautMode::OemUmlauts));
        at += 1;
        break;
      }
      case Operand::BitNumber: out.text.push_back(static_cast<char>('0' + form.y)); break;
      case Operand::RstVector: out.text += Hex(form.y * 8u, 2); break;
    }
  }
  switch (form.comment) {
    case CommentMark::Address:
      if (lookup.kind == CommentKind::Address) out.comment = lookup.text;
      break;
    case CommentMark::Port:
      if (lookup.kind == CommentKind::Port) out.comment = lookup.text;
      break;
    case CommentMark::Restart: out.comment = RestartCommentFor(form.y).text; break;
    case CommentMark::None: break;
  }
  return out;
}

std::string DefbLine(ByteView bytes, std::size_t offset, std::size_t count) {
  std::string line = std::string(kIndent) + "DEFB ";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) line.push_back(',');
    line += Hex(ByteAt(bytes, offset + i), 2);
  }
  return line;
}

// Only printable ASCII goes into a string; a quote and a backslash mean
// something to pasmo there. The rest goes as numbers.
bool Quotable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\'; }

std::string DefmLine(ByteView bytes, std::size_t offset, std::size_t count, UmlautMode umlauts) {
  std::string line = std::string(kIndent) + "DEFM ";
  bool inString = false;
  bool converted = false;
  std::string shown = "; ";
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t byte = ByteAt(bytes, offset + i);
    shown.push_back(static_cast<char>(ConvertChar(byte, umlauts)));
    converted = converted || ConvertChar(byte, umlauts) != byte;
    if (Quotable(byte)) {
      if (!inString) {
        if (i > 0) line.push_back(',');
        line.push_back('"');
        inString = true;
      }
      line.push_back(static_cast<char>(byte));
    } else {
      if (inString) line.push_back('"');
      inString = false;
      if (i > 0) line.push_back(',');
      line += Hex(byte, 2);
    }
  }
  if (inString) line.push_back('"');
  return converted ? WithComment(line, shown) : line;
}

// The listing lines of one unit, as the reassembly makes them, for the comments.
class UnitLines {
 public:
  UnitLines(const ProgramFlow& flow, UmlautMode umlauts) : state_(), s_(MakeState(flow, umlauts)) {}

  const Listing& Of(std::size_t offset, UnitKind kind) {
    state_.Lines.Clear();
    s_.position = offset;
    ListUnit(s_, kind);
    return state_.Lines;
  }

 private:
  ReassemblerState MakeState(const ProgramFlow& flow, UmlautMode umlauts) {
    state_.Prefs.Umlauts = umlauts;
    state_.SeparatorLines = 0;
    return ReassemblerState(state_, flow.bytes, flow.origin);
  }

  ViewState state_;
  ReassemblerState s_;
};

class SourceWriter {
 public:
  SourceWriter(const ProgramFlow& flow, UmlautMode umlauts, Listing& out)
      : flow_(flow), umlauts_(umlauts), out_(out), units_(flow, umlauts), walk_(flow) {}

  void Run() {
    WriteHead();
    const std::size_t size = flow_.bytes.Size();
    std::size_t at = 0;
    while (at < size) {
      WriteReadingsBefore(at + 1);
      if (const Label* label = flow_.LabelInFile(flow_.AddressAt(at)); label != nullptr && !label->insideUnit) {
        out_.AppendLine(LabelName(label->address) + ":");
      }
      const ProgramUnit unit = flow_.UnitStartingAt(at);
      if (unit.kind == UnitKind::Instruction) {
        WriteInstruction(at, *unit.form);
        at += unit.length;
      } else if (unit.kind != UnitKind::None) {
        WriteUnitAsData(at, unit);
        at += unit.length;
      } else {
        const DataLine data = NextDataLine(flow_.bytes, at, walk_.DataEnd(at), umlauts_);
        WriteData(at, data);
        at += data.count;
      }
      WriteReadingsBefore(at);
    }
    WriteReadingsBefore(size + 1);
    out_.AppendLine(std::string(kIndent) + "END");
  }

 private:
  void WriteHead() {
    if (flow_.origin + flow_.bytes.Size() > 0x10000) {
      out_.AppendLine("; Die Datei l\344uft \374ber FFFFh hinaus und geht bei 0000h weiter;");
      out_.AppendLine("; so setzt ein Assembler sie nicht wieder zusammen.");
    }
    out_.AppendLine(std::string(kIndent) + "ORG " + Hex(flow_.origin, 4));
    // Names for the targets outside the file and for those in the middle of something traced.
    for (const Label& label : flow_.labels) {
      if (label.inFile && !label.insideUnit) continue;
      out_.AppendLine(LabelName(label.address) + " EQU " + Hex(label.address, 4));
    }
  }

  void WriteReadingsBefore(std::size_t end) {
    while (const SecondReading* next = walk_.NextBefore(end)) {
      const SecondReading& reading = *next;
      const ProgramUnit unit = InstructionAt(flow_.bytes, reading.offset);
      const Listing& lines = units_.Of(reading.offset, unit.kind);
      if (lines.LineCount() > 0) out_.AppendLine("; zweite Lesart: " + std::string(lines.LineAt(0)));
    }
  }

  void WriteInstruction(std::size_t offset, const Form& form) {
    const std::uint16_t address = flow_.AddressAt(offset);
    if (PasmoCannotAssemble(flow_.bytes, offset, form, address)) {
      const Listing& lines = units_.Of(offset, UnitKind::Instruction);
      std::string_view text = lines.LineAt(0);
      text.remove_prefix(text.size() > 20 ? 20 : text.size());
      out_.AppendLine(WithComment(DefbLine(flow_.bytes, offset, form.length), "; " + std::string(text)));
      return;
    }
    const SourceInstruction instruction = InstructionText(flow_, offset, form);
    out_.AppendLine(WithComment(std::string(kIndent) + instruction.text, instruction.comment));
  }

  // Frames, the autostart sequence and texts: the reassembly's lines as
  // comments, then the bytes.
  void WriteUnitAsData(std::size_t offset, const ProgramUnit& unit) {
    const Listing& lines = units_.Of(offset, unit.kind);
    for (std::size_t i = 0; i < lines.LineCount(); ++i) out_.AppendLine("; " + std::string(lines.LineAt(i)));
    const std::size_t end = offset + unit.length;
    for (std::size_t at = offset; at < end;) {
      const DataLine data = NextDataLine(flow_.bytes, at, end, umlauts_);
      WriteData(at, data);
      at += data.count;
    }
  }

  void WriteData(std::size_t offset, const DataLine& data) {
    out_.AppendLine(data.text ? DefmLine(flow_.bytes, offset, data.count, umlauts_)
                              : DefbLine(flow_.bytes, offset, data.count));
  }

  const ProgramFlow& flow_;
  UmlautMode umlauts_;
  Listing& out_;
  UnitLines units_;
  SecondReadingWalk walk_;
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

struct NotBackRule {
  bool (*applies)(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t address);
};

bool IsIndexed(ByteView bytes, std::size_t offset) {
  const std::uint8_t first = ByteAt(bytes, offset);
  return first == 0xDD || first == 0xFD;
}

// Found by assembling every opcode (the test over every opcode), in this order:
constexpr NotBackRule kNotBack[] = {
    // DD CB d op and FD CB d op other than on (IX+d) alone: the copies to a
    // register and the second codes of BIT.
    {[](ByteView bytes, std::size_t offset, const Form&, std::uint16_t) {
      return IsIndexed(bytes, offset) && ByteAt(bytes, offset + 1) == 0xCB && (ByteAt(bytes, offset + 3) & 7) != 6;
    }},
    // A DD or FD in front of an instruction that uses no index register.
    {[](ByteView bytes, std::size_t offset, const Form& form, std::uint16_t) {
      return IsIndexed(bytes, offset) && !NamesAnIndexRegister(form);
    }},
    // The second codes of LD (nn),IX and LD IX,(nn).
    {[](ByteView bytes, std::size_t offset, const Form&, std::uint16_t) {
      const std::uint8_t op = ByteAt(bytes, offset + 1);
      return IsIndexed(bytes, offset) && (op & 0xC7) == 0x02 && (op & 0x30) != 0x20;
    }},
    // LD (IX+d),(IX): the code of HALT.
    {[](ByteView bytes, std::size_t offset, const Form&, std::uint16_t) {
      return IsIndexed(bytes, offset) && ByteAt(bytes, offset + 1) == 0x76;
    }},
    {[](ByteView bytes, std::size_t offset, const Form&, std::uint16_t) {
      if (ByteAt(bytes, offset) != 0xED) return false;
      const std::uint8_t op = ByteAt(bytes, offset + 1);
      return std::find(std::begin(kEdCodesNotBack), std::end(kEdCodesNotBack), op) != std::end(kEdCodesNotBack);
    }},
    // A JR or DJNZ across FFFFh/0000h.
    {RelativeWraps},
};

}  // namespace

bool PasmoCannotAssemble(ByteView bytes, std::size_t offset, const Form& form, std::uint16_t address) {
  for (const NotBackRule& rule : kNotBack) {
    if (rule.applies(bytes, offset, form, address)) return true;
  }
  return false;
}

void WriteAssemblerSource(const ProgramFlow& flow, UmlautMode umlauts, Listing& out) {
  SourceWriter(flow, umlauts, out).Run();
}

}  // namespace quarnel
