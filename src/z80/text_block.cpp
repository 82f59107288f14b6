#include "z80/text_block.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "core/char_convert.h"
#include "z80/line_layout.h"
#include "z80/line_writer.h"

namespace quarnel {
namespace {

// A DEFM line holding more than this is appended as it stands and the text
// goes on in a continuation line.
constexpr std::size_t kLongestTextLine = 77;

constexpr char kBit7End[] = " ;+Bit7 (Textende)";
constexpr char kRangeEnd[] = " ;ohne Bit7 (Dateiende)";
constexpr char kCursorPositionCutOff[] = ";Kursorposition unvollst\344ndig";

// The screen functions of the control codes, by code with bit 7 removed.
// clang-format off
constexpr std::string_view kControlComments[] = {
    ";???",                            // 00
    ";HOME",                           // 01
    ";BS ab Kursor l\366schen",     // 02
    ";Zeile ab Kursor l\366schen",  // 03
    ";Delete",                         // 04
    ";Insert",                         // 05
    ";Kursor auf Zeilenanfang",        // 06
    ";Bell",                           // 07
    ";Kursor nach links",              // 08
    ";Kursor nach rechts",             // 09
    ";Kursor nach unten",              // 0A
    ";Kursor nach oben",               // 0B
    ";BS l\366schen",               // 0C
    ";neue Zeile",                     // 0D
    "",                                // 0E cursor position, listed with its row and column
    ";Tabulator 8 Spalten",            // 0F
    ";Einzelzeichen normal",           // 10
    ";Einzelzeichen invers",           // 11
    ";???",                            // 12
    ";???",                            // 13
    ";???",                            // 14
    ";???",                            // 15
    ";???",                            // 16
    ";???",                            // 17
    ";V.24 (Drucker) ein",             // 18
    ";Ausgabe normal (Drucker aus)",   // 19
    ";Zeichensatzumschaltung",         // 1A
    ";???",                            // 1B
    ";???",                            // 1C
    ";???",                            // 1D
    ";???",                            // 1E
    ";???",                            // 1F
};
// clang-format on
static_assert(std::size(kControlComments) == 0x20);

constexpr std::uint8_t kCursorPosition = 0x0E;
// A byte after the row below this is the first column digit.
constexpr std::uint8_t kColumnBelow = 0x50;

std::string_view EndMark(TextEnd end) {
  switch (end) {
    case TextEnd::Bit7: return kBit7End;
    case TextEnd::RangeEnd: return kRangeEnd;
    case TextEnd::AreaFull: return {};
  }
  return {};
}

// The longest line of a block: a DEFM line breaks once it holds more than
// kLongestTextLine and then takes its closing quote and end mark; a DEFB line
// holds its code, a comment or the cursor position, and the end mark.
constexpr std::size_t kLongestEndMark = sizeof kRangeEnd - 1;
static_assert(sizeof kBit7End - 1 <= kLongestEndMark);
// Its eight characters may each be a byte that ends a line, shown as its form.
constexpr std::size_t kLongestCursorText = sizeof ",'','','  ;Kursor auf Zeile=,Spalte=" - 1 + 8 * kLineEndFormLength;
constexpr std::size_t kTextLineCapacity = 160;
static_assert(kLongestTextLine + 1 + 1 + kLongestEndMark <= kTextLineCapacity);
static_assert(kCommentColumn + sizeof kCursorPositionCutOff - 1 + kLongestEndMark <= kTextLineCapacity);
static_assert(kCommentColumn + kLongestCursorText + kLongestEndMark <= kTextLineCapacity);

// How a block's lines begin; the digits of the address and of the byte go
// into the blanks before an "h" or after "  ".
constexpr char kDefmStart[] = "    h               DEFM '";
constexpr char kDefmContinuation[] = "                    //";
constexpr char kDefbStart[] = "    h               DEFB   h";
constexpr std::size_t kDefbByteColumn = 7;      // the byte's digits in the code field
constexpr std::size_t kDefbOperandColumn = 25;  // and after "DEFB "
static_assert(sizeof kDefmStart - 1 == kMnemonicColumn + 6 && sizeof kDefmContinuation - 1 == kMnemonicColumn + 2);
static_assert(sizeof kDefbStart - 1 == kDefbOperandColumn + 3);
// PadTo copies its kCommentColumn blanks whole from wherever the text ends
// before the comment column.
static_assert(kCommentColumn + kCommentColumn <= kTextLineCapacity);

// Lists one block byte by byte; the address advances with every byte taken.
class TextBlockLister {
 public:
  TextBlockLister(ReassemblerState& s, std::size_t count, std::uint16_t address, TextEnd end)
      : s_(s), text_(s.textArea.data()), count_(count), address_(address), endMark_(EndMark(end)) {}

  void Run() {
    for (std::size_t i = 0; i < count_;) i += IsCharacter(text_[i] & 0x7F) ? ListCharacters(i) : ListControlCode(i);
  }

 private:
  bool IsCharacter(std::uint8_t byte) const { return byte >= 0x20 || IsControlShownAsLetter(byte, s_.umlauts); }
  // A character below 80h as the mode shows it, from the byte texts made once for the listing.
  char Shown(std::uint8_t character) const { return s_.hex[character].column; }

  bool IsLast(std::size_t i) const { return i + 1 == count_; }
  std::uint16_t AddressOf(std::size_t i) const { return static_cast<std::uint16_t>(address_ + i); }

  // The characters from i on, as far as they go and the line has room for
  // them, go into the open DEFM line (opened first if need be); returns how
  // many. A line that then holds more than kLongestTextLine goes out and the
  // text goes on in a continuation line.
  std::size_t ListCharacters(std::size_t i) {
    if (!defm_) {
      defm_.emplace(s_, kTextLineCapacity);
      defm_->Text(kDefmStart);
      defm_->AddressDigits(AddressOf(i));
    }
    const std::size_t room = kLongestTextLine + 1 - defm_->Length();
    const std::size_t most = count_ - i < room ? count_ - i : room;
    const std::uint8_t* const from = text_ + i;
    std::size_t taken = 0;
    while (taken < most && IsCharacter(from[taken] & 0x7F)) {
      defm_->Char(Shown(from[taken] & 0x7F));
      ++taken;
    }
    if (defm_->Length() > kLongestTextLine) {
      defm_->Emit();
      defm_.emplace(s_, kTextLineCapacity);
      defm_->Text(kDefmContinuation);
    }
    if (IsLast(i + taken - 1)) CloseDefm(endMark_);
    return taken;
  }

  void CloseDefm(std::string_view mark) {
    defm_->Char('\'');
    defm_->Text(mark);
    defm_->Emit();
    defm_.reset();
  }

  std::size_t ListControlCode(std::size_t i) {
    if (defm_) CloseDefm({});
    const std::uint8_t byte = text_[i];  // shown as read, bit 7 included
    LineWriter line(s_, kTextLineCapacity);
    line.Text(kDefbStart);
    line.AddressDigits(AddressOf(i));
    line.HexAt(kDefbByteColumn, byte);
    line.HexAt(kDefbOperandColumn, byte);
    std::size_t taken = 1;
    if ((byte & 0x7F) == kCursorPosition) {
      taken += PutCursorPosition(line, i);
    } else {
      line.PadTo<kCommentColumn>();
      line.Text(kControlComments[byte & 0x7F]);
    }
    if (IsLast(i + taken - 1)) line.Text(endMark_);
    line.Emit();
    return taken;
  }

  // The row r1 r2 and, when the byte after them is below 50h, the column c1
  // c2 of the 0Eh at i; returns how many bytes after the 0Eh they take. A
  // sequence that would need bytes beyond the text (the 0Eh, r1 or r2
  // carrying bit 7, or the block ending first) gets a comment of its own,
  // and its bytes are listed as text.
  std::size_t PutCursorPosition(LineWriter& line, std::size_t i) const {
    const bool rowInText = i + 3 < count_ && text_[i] < 0x80 && text_[i + 1] < 0x80 && text_[i + 2] < 0x80;
    const bool rowOnly = rowInText && text_[i + 3] >= kColumnBelow;
    if (!rowInText || (!rowOnly && i + 4 >= count_)) {
      line.PadTo<kCommentColumn>();
      line.Text(kCursorPositionCutOff);
      return 0;
    }
    const std::uint8_t r1 = text_[i + 1];
    const std::uint8_t r2 = text_[i + 2];
    if (rowOnly) {
      line.Text(",'");
      PutPair(line, r1, r2);
      line.Text("'       ;Kursor auf Zeile=");
      PutPair(line, r1, r2);
      line.Text(",Spalte=");
      line.ConvertedChar('0');
      return 2;
    }
    const std::uint8_t c1 = text_[i + 3];
    const std::uint8_t c2 = text_[i + 4];
    const auto shownC2 = static_cast<std::uint8_t>(c2 >= kColumnBelow ? c2 - 0x80 : c2);
    line.Text(",'");
    PutPair(line, r1, r2);
    line.Text("','");
    PutPair(line, c1, shownC2);
    line.Text("'  ;Kursor auf Zeile=");
    PutPair(line, r1, r2);
    line.Text(",Spalte=");
    PutPair(line, c1, shownC2);
    return 4;
  }

  // Two bytes of the cursor position as characters; a zero byte shows as
  // nothing (ConvertedChar), as everywhere in a line, and one that would end
  // the line as its form.
  static void PutPair(LineWriter& line, std::uint8_t first, std::uint8_t second) {
    line.ShownChar(first);
    line.ShownChar(second);
  }

  ReassemblerState& s_;
  const std::uint8_t* text_;
  std::size_t count_;
  std::uint16_t address_;
  std::string_view endMark_;
  std::optional<LineWriter> defm_;  // the open DEFM line
};

// Copies the text from offset into the TextArea: every byte below 80h and the
// first byte of 80h or above, as far as the range and the TextArea reach.
std::size_t CopyText(ReassemblerState& s, std::size_t offset) {
  const ByteView rest = s.bytes.From(offset);
  const std::uint8_t* from = rest.Data();
  const std::size_t most = rest.Size() < kTextAreaSize ? rest.Size() : kTextAreaSize;
  std::size_t count = 0;
  // Eight bytes at a time up to the eight that hold a byte with bit 7: texts
  // are dozens of bytes long.
  for (std::uint64_t word = 0; count + 8 <= most; count += 8) {
    std::memcpy(&word, from + count, 8);
    if ((word & 0x8080808080808080U) != 0) break;
  }
  while (count < most && from[count] < 0x80) ++count;
  if (count < most) ++count;  // the byte with bit 7 belongs to the text
  if (count != 0) std::memcpy(s.textArea.data(), from, count);
  return count;
}

}  // namespace

void ListTextBlock(ReassemblerState& s, std::size_t count, std::uint16_t address, TextEnd end) {
  if (count > kTextAreaSize) count = kTextAreaSize;
  TextBlockLister(s, count, address, end).Run();
}

std::size_t ListPendingText(ReassemblerState& s) {
  if (!s.textPending) return 0;
  s.textPending = false;
  std::size_t offset = s.position;
  TextEnd end = TextEnd::AreaFull;
  while (end == TextEnd::AreaFull && offset < s.bytes.Size()) {
    const std::size_t count = CopyText(s, offset);
    if (s.textArea[count - 1] >= 0x80) {
      end = TextEnd::Bit7;
    } else if (offset + count == s.bytes.Size()) {
      end = TextEnd::RangeEnd;
    }
    ListTextBlock(s, count, s.AddressAt(offset), end);
    offset += count;
  }
  return offset - s.position;
}

}  // namespace quarnel
