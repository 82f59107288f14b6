#include "z80/decoder.h"

#include "core/char_convert.h"
#include "core/number_format.h"
#include "core/text_routines.h"
#include "z80/ac1_comments.h"
#include "z80/decode_tables.h"
#include "z80/line_layout.h"
#include "z80/operand_format.h"

namespace quarnel {
namespace {

enum class IndexRegister { None, IX, IY };

// One instruction being put into words: its row, the byte whose fields the
// row reads, where the next operand byte is, and the last comment lookup.
struct Instruction {
  ReassemblerState& s;
  std::size_t offset;
  const DecodeRow& row;
  std::uint8_t code;
  IndexRegister index;
  std::size_t nextOperand;
  Ac1Comment lookup{};

  std::uint8_t TakeByte() { return static_cast<std::uint8_t>(s.bytes.At(nextOperand++)); }
};

std::uint8_t FieldOf(std::uint8_t code, Field field) {
  switch (field) {
    case Field::Y: return static_cast<std::uint8_t>((code >> 3) & 7);
    case Field::Z: return static_cast<std::uint8_t>(code & 7);
    case Field::P: return static_cast<std::uint8_t>((code >> 4) & 3);
    case Field::YMinus4: return static_cast<std::uint8_t>((code >> 3) & 3);
  }
  return 0;
}

std::string_view IndexNameOf(IndexRegister index) { return index == IndexRegister::IY ? "IY" : "IX"; }

void AppendWord(Instruction& in) {
  const std::uint8_t low = in.TakeByte();
  const std::uint8_t high = in.TakeByte();
  const auto value = static_cast<std::uint16_t>(low | high << 8);
  in.lookup = LookupAc1Comment(value);
  AppendAddress(in.s.operandText, value, in.s.umlauts);
}

void AppendByte(Instruction& in) {
  const std::uint8_t value = in.TakeByte();
  in.lookup = LookupAc1Comment(value);
  AppendHexDigits(in.s.operandText, value, in.s.umlauts);
  in.s.operandText.push_back('h');
}

// The distance, then the target as a comment.
void AppendRelative(Instruction& in) {
  const std::uint8_t d = in.TakeByte();
  std::string& text = in.s.operandText;
  AppendDisplacement(text, d, DisplacementMode::Relative, in.s.umlauts);
  PadToColumn(text, kMnemonicColumn, ";");
  AppendAddress(text, RelativeTarget(in.s.AddressAt(in.offset), d), in.s.umlauts);
}

void AppendIndexed(Instruction& in) {
  std::string& text = in.s.operandText;
  text.push_back('(');
  text.append(IndexNameOf(in.index));
  AppendDisplacement(text, in.TakeByte(), DisplacementMode::Index, in.s.umlauts);
  text.push_back(')');
}

void AppendPiece(Instruction& in, const Piece& piece) {
  std::string& text = in.s.operandText;
  const std::int32_t umlauts = in.s.umlauts;
  switch (piece.kind) {
    case PieceKind::End: break;
    case PieceKind::Text: text.append(piece.text); break;
    case PieceKind::Slot: {
      const bool iy = in.index == IndexRegister::IY && piece.tableIY.bytes != nullptr;
      text.append(PickSlot(iy ? piece.tableIY : piece.table, FieldOf(in.code, piece.field)));
      break;
    }
    case PieceKind::Word: AppendWord(in); break;
    case PieceKind::Byte: AppendByte(in); break;
    case PieceKind::Relative: AppendRelative(in); break;
    case PieceKind::Indexed: AppendIndexed(in); break;
    case PieceKind::IndexName: text.append(IndexNameOf(in.index)); break;
    case PieceKind::BitNumber:
      AppendChar(text, static_cast<std::uint8_t>('0' + FieldOf(in.code, Field::Y)), umlauts);
      break;
    case PieceKind::RstVector:
      AppendHexDigits(text, static_cast<std::uint8_t>(FieldOf(in.code, Field::Y) * 8), umlauts);
      text.push_back('h');
      break;
  }
}

void AppendComment(Instruction& in) {
  std::string& text = in.s.operandText;
  switch (in.row.comment) {
    case CommentMark::None: break;
    case CommentMark::Address:
      if (in.lookup.kind == CommentKind::Address) PadToColumn(text, kMnemonicColumn, in.lookup.text);
      break;
    case CommentMark::Port:
      if (in.lookup.kind == CommentKind::Port) PadToColumn(text, kMnemonicColumn, in.lookup.text);
      break;
    case CommentMark::Restart: {
      const RestartComment restart = RestartCommentFor(FieldOf(in.code, Field::Y));
      if (!restart.text.empty()) PadToColumn(text, kMnemonicColumn, restart.text);
      if (restart.announcesText) in.s.textPending = true;
      break;
    }
  }
}

Decoded CutOff(const ReassemblerState& s, std::size_t offset) {
  return Decoded{DecodeOutcome::CutOff, s.bytes.Size() - offset};
}

Decoded ListUndefined(ReassemblerState& s) {
  PadToColumn(s.operandText, kMnemonicColumn, kUndefinedComment);
  return Decoded{DecodeOutcome::Undefined, 1};
}

// Puts the instruction of a row into words, once all its bytes are known to be in the range.
Decoded Interpret(ReassemblerState& s, std::size_t offset, const DecodeTable& table, std::uint8_t code,
                  IndexRegister index) {
  const DecodeRow& row = table.RowFor(code);
  if (!s.bytes.Contains(offset, row.length)) return CutOff(s, offset);
  Instruction in{s, offset, row, code, index, offset + table.firstOperand};
  for (const Piece& piece : row.pieces) AppendPiece(in, piece);
  AppendComment(in);
  return Decoded{DecodeOutcome::Instruction, row.length};
}

// The instruction after a CB, ED, DD or FD prefix, decided by its second byte.
Decoded DecodePrefixed(ReassemblerState& s, std::size_t offset, const DecodeTable& table, IndexRegister index) {
  if (!s.bytes.Contains(offset, 2)) return CutOff(s, offset);
  const auto second = static_cast<std::uint8_t>(s.bytes.At(offset + 1));
  switch (table.RowFor(second).kind) {
    case RowKind::Undefined: return ListUndefined(s);
    case RowKind::IndexedBit: {
      // DD CB d op: op, the fourth byte, decides.
      if (!s.bytes.Contains(offset, 4)) return CutOff(s, offset);
      return Interpret(s, offset, IndexedBitTable(), static_cast<std::uint8_t>(s.bytes.At(offset + 3)), index);
    }
    default: return Interpret(s, offset, table, second, index);
  }
}

}  // namespace

Decoded DecodeInstruction(ReassemblerState& s, std::size_t offset) {
  s.operandText.clear();
  const auto first = static_cast<std::uint8_t>(s.bytes.At(offset));
  switch (UnprefixedTable().RowFor(first).kind) {
    case RowKind::PrefixCB: return DecodePrefixed(s, offset, CbTable(), IndexRegister::None);
    case RowKind::PrefixED: return DecodePrefixed(s, offset, EdTable(), IndexRegister::None);
    case RowKind::PrefixDD: return DecodePrefixed(s, offset, IndexTable(), IndexRegister::IX);
    case RowKind::PrefixFD: return DecodePrefixed(s, offset, IndexTable(), IndexRegister::IY);
    case RowKind::Undefined: return ListUndefined(s);
    case RowKind::Instruction:
    case RowKind::IndexedBit: break;
  }
  return Interpret(s, offset, UnprefixedTable(), first, IndexRegister::None);
}

}  // namespace quarnel
