// The room asked for an instruction line follows from the longest texts (checked below).
#include "z80/instruction_line.h"

#include <array>
#include <cstdlib>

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
// A label stands in the comment column only where no AC1 comment does.
static_assert(kLongestUserName <= kLongestAc1Comment);

// PadTo copies its kCommentColumn blanks whole from wherever the text ends
// before the comment column.
static_assert(kCommentColumn + kCommentColumn <= kInstructionLineCapacity);

// The pieces of an instruction line that only instructions have.
class InstructionLine : public LineWriter {
 public:
  using LineWriter::LineWriter;

  void Text(const Literal& literal) { Slot(literal.text, literal.size); }
  using LineWriter::Text;
  void Digit(unsigned digit) { ConvertedChar(static_cast<std::uint8_t>('0' + digit)); }
  // The sign and up to three digits, written in place: a copy of them would
  // read four characters just written one by one, which the processor
  // cannot hand on from its stores and has to wait for.
  void Displacement(std::uint8_t d, DisplacementMode mode, UmlautMode umlauts) {
    Wrote(FormatDisplacementInto(At(), d, mode, umlauts));
  }
  void Comment(std::string_view text) {
    PadTo<kCommentColumn>();
    Text(text);
  }
  // "L" and the four converted digits of a label, or the user's name for it.
  void LabelName(const ProgramFlow& flow, std::uint16_t address) {
    if (const std::string_view name = flow.steering.NameOf(address); !name.empty()) [[unlikely]] {
      Text(name);
      return;
    }
    Char('L');
    Hex(static_cast<std::uint8_t>(address >> 8));
    Hex(static_cast<std::uint8_t>(address));
  }
};

// The bits of labelLines: a label that stands in the middle of something
// traced has no label line, and its address stays in the listing.
void MarkLabelLines(ReassemblerState& s) {
  const ProgramFlow& flow = *s.flow;
  s.labelLines.fill(0);
  for (std::size_t i = 0; i < flow.firstOutside; ++i) {
    const Label& label = flow.labels[i];
    const std::size_t offset = *flow.OffsetOf(label.address);
    if (!label.insideUnit) s.labelLines[offset / 64] |= std::uint64_t{1} << (offset % 64);
  }
  s.labelLinesReady = true;
}

// True where a label in the file with a line of its own names the address.
// The plain listing, without a flow, asks no more than that.
[[gnu::noinline]] bool HasLabelInFlow(ReassemblerState& s, std::uint16_t address) {
  if (!s.labelLinesReady) [[unlikely]] {
    MarkLabelLines(s);
  }
  if (!s.flow->moved.Empty()) [[unlikely]] {
    const std::optional<std::size_t> offset = s.flow->OffsetOf(address);
    return offset && (s.labelLines[*offset / 64] >> (*offset % 64) & 1) != 0;
  }
  const std::size_t offset = static_cast<std::uint16_t>(address - s.flow->origin);
  return offset < s.flow->bytes.Size() && (s.labelLines[offset / 64] >> (offset % 64) & 1) != 0;
}
bool HasLabel(ReassemblerState& s, std::uint16_t address) { return s.flow != nullptr && HasLabelInFlow(s, address); }

// The comment of the table when the value is found there as the kind the form looks for.
std::string_view Ac1CommentAs(std::uint16_t value, CommentKind kind) {
  const Ac1Comment found = LookupAc1Comment(value);
  return found.kind == kind ? found.text : std::string_view{};
}

// Writes the operands of an instruction that has two of them, or one that is
// neither a word nor a byte, one after the other, and keeps the AC1 comment
// they find.
class OperandWriter {
 public:
  OperandWriter(InstructionLine& line, ReassemblerState& s, const Form& form, std::size_t offset)
      : line_(line),
        s_(s),
        form_(form),
        address_(s.AddressAt(offset)),
        // The decoder has made sure that all of them lie in the range.
        next_(s.bytes.Data() + offset + form.firstOperand) {}

  void Write(Operand operand) {
    switch (operand) {
      case Operand::Word:
        // Impossible: a word stands alone among the operands (CompileForms
        // refuses any other form), and FinishInstructionLine writes a lone word.
        std::abort();
      case Operand::Byte: {
        const std::uint8_t value = *next_++;
        if (form_.comment == CommentMark::Port) comment_ = Ac1CommentAs(value, CommentKind::Port);
        line_.Hex(value);
        line_.Char('h');
        return;
      }
      case Operand::Relative: {
        const std::uint8_t d = *next_++;
        line_.Displacement(d, DisplacementMode::Relative, s_.umlauts);
        line_.PadTo<kCommentColumn>();
        line_.Char(';');
        const std::uint16_t target = RelativeTarget(address_, d);
        if (HasLabel(s_, target)) {
          line_.LabelName(*s_.flow, target);
        } else {
          line_.Word(target);
        }
        return;
      }
      case Operand::Displacement: line_.Displacement(*next_++, DisplacementMode::Index, s_.umlauts); return;
      case Operand::BitNumber: line_.Digit(form_.y); return;
      case Operand::RstVector:
        line_.Hex(static_cast<std::uint8_t>(form_.y * 8));
        line_.Char('h');
        return;
    }
  }

  // The port comment the operands found; empty when none.
  std::string_view Comment() const { return comment_; }

 private:
  InstructionLine& line_;
  ReassemblerState& s_;
  const Form& form_;
  const std::uint16_t address_;
  const std::uint8_t* next_;
  std::string_view comment_;
};

}  // namespace

// Most operand lines have a single word or byte: they are written without
// the general writer's loop and its switch per operand, a jump that random
// code makes hard to foresee.
void instruction_line_detail::FinishInstructionLine(ReassemblerState& s, std::size_t offset, const Form& form,
                                                    char* begin, char* at) {
  InstructionLine line(s, begin, at);
  const std::uint8_t* operand = s.bytes.Data() + offset + form.firstOperand;
  std::string_view comment;
  bool hasWord = false;
  std::uint16_t word = 0;
  if (form.operandCount == 1 && form.operands[0] == Operand::Word) {
    word = static_cast<std::uint16_t>(operand[0] | operand[1] << 8);
    hasWord = true;
    line.Word(word);
    line.Text(form.literals[1]);
    if (form.comment == CommentMark::Address) comment = Ac1CommentAs(word, CommentKind::Address);
  } else if (form.operandCount == 1 && form.operands[0] == Operand::Byte) {
    line.Hex(operand[0]);
    line.Char('h');
    line.Text(form.literals[1]);
    if (form.comment == CommentMark::Port) comment = Ac1CommentAs(operand[0], CommentKind::Port);
  } else {
    OperandWriter operands(line, s, form, offset);
    for (std::size_t i = 0; i < form.operandCount; ++i) {
      operands.Write(form.operands[i]);
      line.Text(form.literals[i + 1]);
    }
    comment = operands.Comment();
  }
  if (form.comment == CommentMark::Restart) {
    const RestartComment restart = RestartCommentFor(form.y);
    comment = restart.text;
    if (restart.announcesText) s.textPending = true;
  }
  if (!comment.empty()) {
    line.Comment(comment);
  } else if (hasWord && HasLabel(s, word)) {
    // Where no AC1 comment is, the label of the address stands in the comment column.
    line.PadTo<kCommentColumn>();
    line.Char(';');
    line.LabelName(*s.flow, word);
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
