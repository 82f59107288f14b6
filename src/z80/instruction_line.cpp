// The room asked for an instruction line follows from the longest texts (checked below).
#include "z80/instruction_line.h"

#include <cstring>

#include "core/char_convert.h"
#include "z80/ac1_comments.h"
#include "z80/line_layout.h"
#include "z80/operand_format.h"
#include "z80/program_flow.h"

namespace quarnel {
namespace {

// Text ends at most at column 20 + three literals + two five-character
// operands; a relative target pads to column 40 and adds six; a comment then
// starts at 40 or right after the text. Every literal is copied as a whole
// slot, so the buffer keeps one slot of room beyond the text.
constexpr std::size_t kLongestText = kMnemonicColumn + (kMaxOperands + 1) * kLiteralCapacity + kMaxOperands * 5;
constexpr std::size_t kLongestBeforeComment = (kLongestText > kCommentColumn ? kLongestText : kCommentColumn) + 6;
static_assert(kLongestBeforeComment + kLongestAc1Comment + kLiteralCapacity <= kInstructionLineCapacity);
static_assert(sizeof(kUndefinedComment) - 1 <= kLongestAc1Comment);

static_assert(kCommentColumn + kCommentColumn <= kInstructionLineCapacity);

// The pieces of an instruction line that only instructions have.
class InstructionLine : public LineWriter {
 public:
  using LineWriter::LineWriter;

  void Text(const Literal& literal) { Slot(literal.text, literal.size); }
  using LineWriter::Text;
  void Digit(unsigned digit) { ConvertedChar(static_cast<std::uint8_t>('0' + digit)); }
  // The sign and up to three digits.
  void Displacement(std::uint8_t d, DisplacementMode mode, UmlautMode umlauts) {
    std::array<char, 4> text;
    const std::size_t size = FormatDisplacementInto(text.data(), d, mode, umlauts);
    Slot(text, size);
  }
  void Comment(std::string_view text) {
    PadTo<kCommentColumn>();
    Text(text);
  }
  // "L" and the four converted digits of a label.
  void LabelName(std::uint16_t address) {
    Char('L');
    Hex(static_cast<std::uint8_t>(address >> 8));
    Hex(static_cast<std::uint8_t>(address));
  }
};

// The word operand of an instruction, for the label that may stand for it.
struct WordOperand {
  bool present = false;
  std::uint16_t value = 0;
};

// A label that stands in the middle of something traced has no label line; its address stays.
bool HasLabel(const ReassemblerState& s, std::uint16_t address) {
  if (s.flow == nullptr) return false;
  const Label* label = s.flow->LabelInFile(address);
  return label != nullptr && !label->insideUnit;
}

// Writes one operand from the bytes at `at`; returns the offset after them.
std::size_t WriteOperand(InstructionLine& line, const ReassemblerState& s, const Form& form, Operand operand,
                         std::size_t instruction, std::size_t at, Ac1Comment& lookup, WordOperand& word) {
  const auto byteAt = [&](std::size_t offset) { return static_cast<std::uint8_t>(s.bytes.At(offset)); };
  switch (operand) {
    case Operand::Word: {
      const auto value = static_cast<std::uint16_t>(byteAt(at) | byteAt(at + 1) << 8);
      if (form.comment == CommentMark::Address) lookup = LookupAc1Comment(value);
      word = {true, value};
      line.Word(value);
      return at + 2;
    }
    case Operand::Byte:
      if (form.comment == CommentMark::Port) lookup = LookupAc1Comment(byteAt(at));
      line.Hex(byteAt(at));
      line.Char('h');
      return at + 1;
    case Operand::Relative: {
      line.Displacement(byteAt(at), DisplacementMode::Relative, s.umlauts);
      line.PadTo<kCommentColumn>();
      line.Char(';');
      const std::uint16_t target = RelativeTarget(s.AddressAt(instruction), byteAt(at));
      if (HasLabel(s, target)) {
        line.LabelName(target);
        return at + 1;
      }
      line.Word(target);
      return at + 1;
    }
    case Operand::Displacement: line.Displacement(byteAt(at), DisplacementMode::Index, s.umlauts); return at + 1;
    case Operand::BitNumber: line.Digit(form.y); return at;
    case Operand::RstVector:
      line.Hex(static_cast<std::uint8_t>(form.y * 8));
      line.Char('h');
      return at;
  }
  return at;
}

}  // namespace

void instruction_line_detail::FinishInstructionLine(ReassemblerState& s, std::size_t offset, const Form& form,
                                                    char* begin, char* at) {
  InstructionLine line(s, begin, at);
  Ac1Comment lookup;
  WordOperand word;
  std::size_t operandAt = offset + form.firstOperand;
  for (std::size_t i = 0; i < form.operandCount; ++i) {
    operandAt = WriteOperand(line, s, form, form.operands[i], offset, operandAt, lookup, word);
    line.Text(form.literals[i + 1]);
  }
  bool commented = false;
  switch (form.comment) {
    case CommentMark::None: break;
    case CommentMark::Address:
      commented = lookup.kind == CommentKind::Address;
      if (commented) line.Comment(lookup.text);
      break;
    case CommentMark::Port:
      if (lookup.kind == CommentKind::Port) line.Comment(lookup.text);
      break;
    case CommentMark::Restart: {
      const RestartComment restart = RestartCommentFor(form.y);
      if (!restart.text.empty()) line.Comment(restart.text);
      if (restart.announcesText) s.textPending = true;
      break;
    }
  }
  // Where no AC1 comment is, the label of the address stands in the comment column.
  if (!commented && word.present && HasLabel(s, word.value)) {
    line.PadTo<kCommentColumn>();
    line.Char(';');
    line.LabelName(word.value);
  }
  line.Emit();
}

void ListUndefinedPrefix(ReassemblerState& s, std::size_t offset) {
  InstructionLine line(s, kInstructionLineCapacity);
  line.CodeField(offset, 1);
  line.Comment(kUndefinedComment);
  line.Emit();
}

}  // namespace quarnel
