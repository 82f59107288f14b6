// The vocabulary of the decoding tables. Each prefix has one table of rows in
// the order of its rules; a row names the operation bytes it covers by their
// fields (x = bits 7-6, y = bits 5-3, z = bits 2-0, p = bits 5-4, q = bit 3),
// and the first row that covers a byte decides it, so "other y" rows follow
// the rows they are the rest of. A row's OperandText is a short list of
// pieces: literal texts, table slots chosen by a field, and operands read
// from the bytes after the operation. The tables are compiled into one Form
// per byte at build time, and the build fails when a byte has no row, when a
// row is hidden behind earlier rows, or when a row's length disagrees with
// the operand bytes its pieces read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "z80/slot_table.h"

namespace quarnel {

// The field of the operation byte that chooses a slot.
enum class Field : std::uint8_t {
  Y,
  Z,
  P,
  YMinus4,  // y - 4, for rows that cover only y = 4..7
};

enum class PieceKind : std::uint8_t {
  End,        // no more pieces
  Text,       // a literal text, shown as it is
  Slot,       // a table slot chosen by a field; with IY the second table, if the piece has one
  Word,       // two bytes, low first, as a converted address; looked up as an address
  Byte,       // one byte as two converted hex digits and "h"; looked up as a port
  Relative,   // a DJNZ/JR distance, then the target as a comment
  Indexed,    // "(IX+d)" or "(IY-d)" from a displacement byte
  IndexName,  // "IX" or "IY"
  BitNumber,  // y as a converted digit
  RstVector,  // y * 8 as two converted hex digits and "h"
};

struct Piece {
  PieceKind kind = PieceKind::End;
  std::string_view text;
  SlotTable table;
  SlotTable tableIY;
  Field field = Field::Y;
};

// Covers the operation bytes b with (b & mask) == value.
struct Pattern {
  std::uint8_t mask = 0;
  std::uint8_t value = 0;

  constexpr bool Covers(std::uint8_t code) const { return (code & mask) == value; }
};

enum class RowKind : std::uint8_t {
  Instruction,
  Undefined,   // only the prefix is listed; the byte after it is decoded afresh
  PrefixCB,    // the rest is in the CB table
  PrefixDD,    // the DD/FD table with IX
  PrefixED,    // the ED table
  PrefixFD,    // the DD/FD table with IY
  IndexedBit,  // DD CB d op / FD CB d op: the indexed bit table decides by op
};

// Which comment the row carries when the lookup of its operand finds one.
enum class CommentMark : std::uint8_t {
  None,
  Address,  // the word operand, when it names an AC1 address
  Port,     // the byte operand, when it names an AC1 port
  Restart,  // the RST comment of the vector
};

inline constexpr std::size_t kMaxPieces = 6;
// No instruction takes more bytes (DD CB d op): the code field of a line has room for this many.
inline constexpr std::size_t kLongestInstruction = 4;

struct DecodeRow {
  Pattern covers;
  RowKind kind = RowKind::Instruction;
  std::uint8_t length = 0;  // the bytes the instruction takes, all of them shown
  CommentMark comment = CommentMark::None;
  std::array<Piece, kMaxPieces> pieces{};
};

namespace decode_detail {
// Deliberately not constexpr: reaching one of these while a table is built
// at compile time fails the build with its name in the message.
inline void TooManyPieces() {}
inline void ByteWithoutRow() {}
inline void RowHiddenByEarlierRows() {}
inline void LengthDisagreesWithOperands() {}
inline void LongerThanLongestInstruction() {}
}  // namespace decode_detail

// Patterns, combined with |.
constexpr Pattern operator|(Pattern a, Pattern b) {
  return Pattern{static_cast<std::uint8_t>(a.mask | b.mask), static_cast<std::uint8_t>(a.value | b.value)};
}
constexpr Pattern XIs(unsigned x) { return Pattern{0xC0, static_cast<std::uint8_t>(x << 6)}; }
constexpr Pattern YIs(unsigned y) { return Pattern{0x38, static_cast<std::uint8_t>(y << 3)}; }
constexpr Pattern ZIs(unsigned z) { return Pattern{0x07, static_cast<std::uint8_t>(z)}; }
constexpr Pattern PIs(unsigned p) { return Pattern{0x30, static_cast<std::uint8_t>(p << 4)}; }
constexpr Pattern QIs(unsigned q) { return Pattern{0x08, static_cast<std::uint8_t>(q << 3)}; }
constexpr Pattern YFrom4() { return Pattern{0x20, 0x20}; }
constexpr Pattern Code(std::uint8_t code) { return Pattern{0xFF, code}; }

// Pieces.
constexpr Piece T(std::string_view text) { return Piece{PieceKind::Text, text, {}, {}, Field::Y}; }
constexpr Piece Slot(SlotTable table, Field field) { return Piece{PieceKind::Slot, {}, table, {}, field}; }
constexpr Piece IndexSlot(SlotTable withIX, SlotTable withIY, Field field) {
  return Piece{PieceKind::Slot, {}, withIX, withIY, field};
}
constexpr Piece Word() { return Piece{PieceKind::Word, {}, {}, {}, Field::Y}; }
constexpr Piece Byte() { return Piece{PieceKind::Byte, {}, {}, {}, Field::Y}; }
constexpr Piece Relative() { return Piece{PieceKind::Relative, {}, {}, {}, Field::Y}; }
constexpr Piece Indexed() { return Piece{PieceKind::Indexed, {}, {}, {}, Field::Y}; }
constexpr Piece IndexName() { return Piece{PieceKind::IndexName, {}, {}, {}, Field::Y}; }
constexpr Piece BitNumber() { return Piece{PieceKind::BitNumber, {}, {}, {}, Field::Y}; }
constexpr Piece RstVector() { return Piece{PieceKind::RstVector, {}, {}, {}, Field::Y}; }

// Rows.
constexpr DecodeRow Op(Pattern covers, std::uint8_t length, std::initializer_list<Piece> pieces,
                       CommentMark comment = CommentMark::None) {
  DecodeRow row{covers, RowKind::Instruction, length, comment, {}};
  if (pieces.size() > kMaxPieces) decode_detail::TooManyPieces();
  std::size_t n = 0;
  for (const Piece& piece : pieces) row.pieces[n++] = piece;
  return row;
}
constexpr DecodeRow Undefined(Pattern covers) { return DecodeRow{covers, RowKind::Undefined, 1, {}, {}}; }
constexpr DecodeRow Prefix(Pattern covers, RowKind kind) { return DecodeRow{covers, kind, 0, {}, {}}; }

// How many bytes after the operation the pieces read.
constexpr std::size_t OperandBytes(const DecodeRow& row) {
  std::size_t count = 0;
  for (const Piece& piece : row.pieces) {
    if (piece.kind == PieceKind::Word) count += 2;
    if (piece.kind == PieceKind::Byte || piece.kind == PieceKind::Relative || piece.kind == PieceKind::Indexed) {
      ++count;
    }
  }
  return count;
}

constexpr std::uint8_t FieldOf(std::uint8_t code, Field field) {
  switch (field) {
    case Field::Y: return static_cast<std::uint8_t>((code >> 3) & 7);
    case Field::Z: return static_cast<std::uint8_t>(code & 7);
    case Field::P: return static_cast<std::uint8_t>((code >> 4) & 3);
    case Field::YMinus4: return static_cast<std::uint8_t>((code >> 3) & 3);
  }
  return 0;
}

// --- Forms -----------------------------------------------------------------
// The rows are compiled at build time into one Form per operation byte, with
// the table slots and the index register filled in: what is left are literal
// texts between at most two operands that only the bytes after the operation
// decide. Listing an instruction then copies texts instead of reading rows.

enum class IndexRegister : std::uint8_t { IX, IY };

enum class Operand : std::uint8_t {
  Word,          // two bytes, low first
  Byte,          // one byte and "h"
  Relative,      // a DJNZ/JR distance and its target as a comment
  Displacement,  // the signed d of (IX+d)
  BitNumber,     // y as a digit
  RstVector,     // y * 8 and "h"
};

inline constexpr std::size_t kLiteralCapacity = 16;
inline constexpr std::size_t kMaxOperands = 2;

struct Literal {
  std::array<char, kLiteralCapacity> text{};
  std::uint8_t size = 0;

  constexpr std::string_view View() const { return std::string_view(text.data(), size); }
};

struct Form {
  RowKind kind = RowKind::Instruction;
  CommentMark comment = CommentMark::None;
  std::uint8_t length = 0;        // the bytes the instruction takes
  std::uint8_t firstOperand = 0;  // offset of its first operand byte
  std::uint8_t y = 0;             // for BitNumber and RstVector
  std::uint8_t operandCount = 0;
  std::array<Literal, kMaxOperands + 1> literals{};  // literals[i] stands before operands[i]
  std::array<Operand, kMaxOperands> operands{};
};

using FormTable = std::array<Form, 256>;

namespace decode_detail {
inline void LiteralTooLong() {}
inline void TooManyOperands() {}
// A word stands alone among an instruction's operands: the line writer
// writes a lone word and its comment, and has no case for one beside another.
inline void WordBesideAnotherOperand() {}

constexpr void AddText(Form& form, std::string_view text) {
  Literal& literal = form.literals[form.operandCount];
  for (const char c : text) {
    if (literal.size == kLiteralCapacity) LiteralTooLong();
    literal.text[literal.size++] = c;
  }
}

constexpr void AddOperand(Form& form, Operand operand) {
  if (form.operandCount == kMaxOperands) TooManyOperands();
  if (form.operandCount != 0 && (operand == Operand::Word || form.operands[0] == Operand::Word)) {
    WordBesideAnotherOperand();
  }
  form.operands[form.operandCount++] = operand;
}

constexpr void AddPiece(Form& form, const Piece& piece, std::uint8_t code, IndexRegister index) {
  const std::string_view indexName = index == IndexRegister::IY ? "IY" : "IX";
  switch (piece.kind) {
    case PieceKind::End: break;
    case PieceKind::Text: AddText(form, piece.text); break;
    case PieceKind::Slot: {
      const bool iy = index == IndexRegister::IY && piece.tableIY.slotCount != 0;
      AddText(form, PickSlot(iy ? piece.tableIY : piece.table, FieldOf(code, piece.field)));
      break;
    }
    case PieceKind::Word: AddOperand(form, Operand::Word); break;
    case PieceKind::Byte: AddOperand(form, Operand::Byte); break;
    case PieceKind::Relative: AddOperand(form, Operand::Relative); break;
    case PieceKind::Indexed:
      AddText(form, "(");
      AddText(form, indexName);
      AddOperand(form, Operand::Displacement);
      AddText(form, ")");
      break;
    case PieceKind::IndexName: AddText(form, indexName); break;
    case PieceKind::BitNumber: AddOperand(form, Operand::BitNumber); break;
    case PieceKind::RstVector: AddOperand(form, Operand::RstVector); break;
  }
}
}  // namespace decode_detail

// The Form of every operation byte of one prefix's rows, with IX or IY for
// regI, pairI and (IX+d). fixedBytes counts the bytes of an instruction that
// are not operands (prefixes and operation); firstOperand is the offset of
// its first operand byte.
template <std::size_t N>
consteval FormTable CompileForms(const DecodeRow (&rows)[N], std::uint8_t fixedBytes, std::uint8_t firstOperand,
                                 IndexRegister index) {
  FormTable forms{};
  std::array<bool, N> used{};
  for (unsigned code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    std::size_t n = 0;
    while (n < N && !rows[n].covers.Covers(byte)) ++n;
    if (n == N) decode_detail::ByteWithoutRow();
    used[n] = true;
    const DecodeRow& row = rows[n];
    Form& form = forms[code];
    form.kind = row.kind;
    form.comment = row.comment;
    form.length = row.length;
    form.firstOperand = firstOperand;
    form.y = FieldOf(byte, Field::Y);
    for (const Piece& piece : row.pieces) decode_detail::AddPiece(form, piece, byte, index);
  }
  for (std::size_t n = 0; n < N; ++n) {
    if (!used[n]) decode_detail::RowHiddenByEarlierRows();
    if (rows[n].length > kLongestInstruction) decode_detail::LongerThanLongestInstruction();
    if (rows[n].kind == RowKind::Instruction && rows[n].length != fixedBytes + OperandBytes(rows[n])) {
      decode_detail::LengthDisagreesWithOperands();
    }
  }
  return forms;
}

}  // namespace quarnel
