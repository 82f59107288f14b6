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

using instruction_line_detail::PutHex;
using instruction_line_detail::WriteCodeField;

// Text ends at most at column 20 + three literals + two five-character
// operands; a relative target pads to column 40 and adds six; a comment then
// starts at 40 or right after the text. Every literal is copied as a whole
// slot, so the buffer keeps one slot of room beyond the text.
constexpr std::size_t kLongestText = kMnemonicColumn + (kMaxOperands + 1) * kLiteralCapacity + kMaxOperands * 5;
constexpr std::size_t kLongestBeforeComment = (kLongestText > kCommentColumn ? kLongestText : kCommentColumn) + 6;
static_assert(kLongestBeforeComment + kLongestAc1Comment + kLiteralCapacity <= kInstructionLineCapacity);
static_assert(sizeof(kUndefinedComment) - 1 <= kLongestAc1Comment);

constexpr char kCommentPadding[] = "                    ";
static_assert(sizeof kCommentPadding - 1 == kCommentColumn - kMnemonicColumn);

class LineWriter {
 public:
  explicit LineWriter(ReassemblerState& s) : s_(s), begin_(s.out.LineRoom(kInstructionLineCapacity)), at_(begin_) {}
  // Goes on with a line begun by another writer.
  LineWriter(ReassemblerState& s, char* begin, char* at) : s_(s), begin_(begin), at_(at) {}

  // The address, two blanks, the code bytes and blanks up to column 20.
  void Start(std::size_t offset, std::size_t codeBytes) {
    WriteCodeField(begin_, s_, offset, codeBytes);
    at_ = begin_ + kMnemonicColumn;
  }

  void Hex(std::uint8_t byte) {
    PutHex(at_, s_.hex, byte);
    at_ += 2;
  }
  void Char(char c) { *at_++ = c; }
  void Digit(unsigned digit) {
    *at_++ = static_cast<char>(ConvertChar(static_cast<std::uint8_t>('0' + digit), s_.umlauts));
  }
  void Text(const Literal& literal) {
    std::memcpy(at_, literal.text.data(), kLiteralCapacity);
    at_ += literal.size;
  }
  void Text(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // The sign and up to three digits, copied as four.
  void Displacement(std::uint8_t d, DisplacementMode mode) {
    char text[4];
    const std::size_t size = FormatDisplacementInto(text, d, mode, s_.umlauts);
    std::memcpy(at_, text, sizeof text);
    at_ += size;
  }
  // Blanks up to column 40; none when the text reaches it already. The text
  // goes on from column 20 at least, so the blanks are at most a fixed run,
  // written whole.
  void PadToCommentColumn() {
    char* const target = begin_ + kCommentColumn;
    if (at_ >= target) return;
    std::memcpy(at_, kCommentPadding, sizeof kCommentPadding - 1);
    at_ = target;
  }
  void Comment(std::string_view text) {
    PadToCommentColumn();
    Text(text);
  }
  // "L" and the four converted digits of a label.
  void LabelName(std::uint16_t address) {
    Char('L');
    Hex(static_cast<std::uint8_t>(address >> 8));
    Hex(static_cast<std::uint8_t>(address));
  }
  void Emit() { s_.out.EndLine(static_cast<std::size_t>(at_ - begin_)); }
  char* Begin() const { return begin_; }
  char* At() const { return at_; }

 private:
  ReassemblerState& s_;
  char* const begin_;
  char* at_;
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
std::size_t WriteOperand(LineWriter& line, const ReassemblerState& s, const Form& form, Operand operand,
                         std::size_t instruction, std::size_t at, Ac1Comment& lookup, WordOperand& word) {
  const auto byteAt = [&](std::size_t offset) { return static_cast<std::uint8_t>(s.bytes.At(offset)); };
  switch (operand) {
    case Operand::Word: {
      const auto value = static_cast<std::uint16_t>(byteAt(at) | byteAt(at + 1) << 8);
      if (form.comment == CommentMark::Address) lookup = LookupAc1Comment(value);
      word = {true, value};
      line.Hex(byteAt(at + 1));
      line.Hex(byteAt(at));
      line.Char('h');
      return at + 2;
    }
    case Operand::Byte:
      if (form.comment == CommentMark::Port) lookup = LookupAc1Comment(byteAt(at));
      line.Hex(byteAt(at));
      line.Char('h');
      return at + 1;
    case Operand::Relative: {
      line.Displacement(byteAt(at), DisplacementMode::Relative);
      line.PadToCommentColumn();
      line.Char(';');
      const std::uint16_t target = RelativeTarget(s.AddressAt(instruction), byteAt(at));
      if (HasLabel(s, target)) {
        line.LabelName(target);
        return at + 1;
      }
      line.Hex(static_cast<std::uint8_t>(target >> 8));
      line.Hex(static_cast<std::uint8_t>(target));
      line.Char('h');
      return at + 1;
    }
    case Operand::Displacement: line.Displacement(byteAt(at), DisplacementMode::Index); return at + 1;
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
  LineWriter line(s, begin, at);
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
    line.PadToCommentColumn();
    line.Char(';');
    line.LabelName(word.value);
  }
  line.Emit();
}

void ListUndefinedPrefix(ReassemblerState& s, std::size_t offset) {
  LineWriter line(s);
  line.Start(offset, 1);
  line.Comment(kUndefinedComment);
  line.Emit();
}

}  // namespace quarnel
