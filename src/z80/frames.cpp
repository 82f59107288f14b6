#include "z80/frames.h"

#include <iterator>

#include "core/constant_texts.h"
#include "z80/line_layout.h"
#include "z80/line_writer.h"
#include "z80/program_unit.h"

namespace quarnel {
namespace {

std::uint8_t ByteAt(const ReassemblerState& s, std::size_t offset) {
  return static_cast<std::uint8_t>(s.bytes.At(offset));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "XXYYh" of the word at offset, high byte first.
void AppendWordHighFirst(ReassemblerState& s, std::size_t offset) {
  AppendHexByte(s, ByteAt(s, offset + 1));
  AppendHexByte(s, ByteAt(s, offset));
  s.line.Append('h');
}

// --- Start frame -----------------------------------------------------------

constexpr char kStartFrameComment[] = ";Startrahmen, Kennbuchstabe '";
// "DEFB 00,09,'L',0Dh" ends before the comment column, or a few characters
// after it when the letter is a byte that ends a line; the comment ends with
// the letter and a quote.
constexpr std::size_t kStartFrameLineCapacity =
    2 * kCommentColumn + kLineEndFormLength + sizeof kStartFrameComment + kLineEndFormLength + 1;

// --- Paket-X ---------------------------------------------------------------

constexpr std::uint16_t kReloadRoutine = 0xE003;
constexpr char kReloadComment[] = ";Umladeroutine";
constexpr char kArgumentComment[] = ";Abfrage Argumente";

// A name line is ended and the name goes on in a new DEFM line when less room
// than this is left in the LineBuffer: an FFh (eight blanks), the closing quote
// and the cut-off comment must still fit.
constexpr std::size_t kNameLineReserve = 8 + 1 + kCommentColumn + sizeof(kCutOffComment);

// The fields after the call lines, in memory order, each with its comment;
// their sizes are the header's (kPaketXFieldSizes).
struct HeaderField {
  std::size_t size;  // 2: a word, listed "DW"; 1: a byte, listed "DEFB"
  std::string_view comment;
};
constexpr HeaderField Field(PaketXField field, std::string_view comment) {
  return {kPaketXFieldSizes[static_cast<std::size_t>(field)], comment};
}
constexpr HeaderField kHeaderFields[] = {
    Field(PaketXField::RomStart, ";Programmanfang ROM-Disk"),
    Field(PaketXField::RomEnd, ";Programmende   ROM-Disk"),
    Field(PaketXField::RamStart, ";Programmanfang RAM"),
    Field(PaketXField::ProgramStart, ";Programmstartadresse"),
    Field(PaketXField::ReloadSetting, ";Konfigurationsbyte zum Umladen"),
    Field(PaketXField::StartSetting, ";Konfigurationsbyte Programmstart"),
};
static_assert(std::size(kHeaderFields) == std::size(kPaketXFieldSizes));

void BeginNameLine(ReassemblerState& s, std::size_t offset) {
  BeginLine(s, s.AddressAt(offset));
  PadLine(s.line, kMnemonicColumn, "DEFM '");
}

// The program name from offset up to its 00h byte; returns the offset after
// the 00h, or the end of the range when the name has none.
std::size_t ListProgramName(ReassemblerState& s, std::size_t offset) {
  const std::size_t end = s.bytes.Size();
  BeginNameLine(s, offset);
  for (; offset < end && ByteAt(s, offset) != 0x00; ++offset) {
    if (s.line.Room() < kNameLineReserve) {
      s.line.Append('\'');
      EmitLine(s);
      BeginNameLine(s, offset);
    }
    const std::uint8_t byte = ByteAt(s, offset);
    if (byte == 0xFF) {
      s.line.AppendRepeated(' ', 8);
    } else {
      s.line.AppendShownChar(byte, s.umlauts);
    }
  }
  s.line.Append('\'');
  if (offset == end) PadLine(s.line, kCommentColumn, kCutOffComment);
  EmitLine(s);
  return offset == end ? end : offset + 1;
}

std::uint16_t CallTarget(const ReassemblerState& s, std::size_t offset) {
  return static_cast<std::uint16_t>(ByteAt(s, offset + 1) | ByteAt(s, offset + 2) << 8);
}

std::string_view CallComment(std::uint16_t target) {
  if (target == kReloadRoutine) return kReloadComment;
  if (target == kPaketXArgumentQuery) return kArgumentComment;
  return {};
}

// CALL nnnnh from the three bytes at offset; the first of them is not examined.
void ListCallLine(ReassemblerState& s, std::size_t offset, std::string_view comment) {
  BeginLine(s, s.AddressAt(offset));
  AppendCodeBytes(s, offset, 3);
  PadLine(s.line, kMnemonicColumn, "CALL ");
  AppendWordHighFirst(s, offset + 1);
  if (!comment.empty()) PadLine(s.line, kCommentColumn, comment);
  EmitLine(s);
}

void ListHeaderField(ReassemblerState& s, std::size_t offset, const HeaderField& field) {
  BeginLine(s, s.AddressAt(offset));
  AppendCodeBytes(s, offset, field.size);
  if (field.size == 2) {
    PadLine(s.line, kMnemonicColumn, "DW ");
    AppendWordHighFirst(s, offset);
  } else {
    PadLine(s.line, kMnemonicColumn, "DEFB ");
    AppendHexByte(s, ByteAt(s, offset));
    s.line.Append('h');
  }
  PadLine(s.line, kCommentColumn, field.comment);
  EmitLine(s);
}

// The call lines and the header fields from offset on; returns the offset
// after them. The range may end anywhere: the bytes of a line that no longer
// fits are listed as DEFB, and the header ends there.
std::size_t ListPaketXBody(ReassemblerState& s, std::size_t offset) {
  if (!s.bytes.Contains(offset, 3)) return offset + ListRestAsCutOff(s, offset);
  const std::uint16_t target = CallTarget(s, offset);
  ListCallLine(s, offset, CallComment(target));
  offset += 3;
  if (target == kPaketXArgumentQuery) {
    if (!s.bytes.Contains(offset, 3)) return offset + ListRestAsCutOff(s, offset);
    ListCallLine(s, offset, kReloadComment);  // whatever its target
    offset += 3;
  }
  for (const HeaderField& field : kHeaderFields) {
    if (!s.bytes.Contains(offset, field.size)) return offset + ListRestAsCutOff(s, offset);
    ListHeaderField(s, offset, field);
    offset += field.size;
  }
  return offset;
}

}  // namespace

std::size_t ListAutostartSequence(ReassemblerState& s) {
  const std::size_t at = s.position;
  if (!s.bytes.Matches(at, {0x53, 0x43, 0x48})) return 0;
  BeginLine(s, s.AddressAt(at));
  PadLine(s.line, kMnemonicColumn, "DEFB 'SCH'");
  PadLine(s.line, kCommentColumn, ";Autostart-Sequenz");
  EmitLine(s);
  const std::size_t word = at + 3;
  if (!s.bytes.Contains(word, 2)) return 3 + ListRestAsCutOff(s, word);
  BeginLine(s, s.AddressAt(word));
  AppendCodeBytes(s, word, 2);
  PadLine(s.line, kMnemonicColumn, "DEFW ");
  AppendWordHighFirst(s, word);
  PadLine(s.line, kCommentColumn, ";Startadresse");
  EmitLine(s);
  return 5;
}

std::size_t ListStartFrame(ReassemblerState& s) {
  const std::size_t at = s.position;
  if (!s.bytes.Contains(at, 4) || ByteAt(s, at) != 0x00 || ByteAt(s, at + 1) != 0x09 || ByteAt(s, at + 3) != 0x0D) {
    return 0;
  }
  const std::uint8_t letter = ByteAt(s, at + 2);
  LineWriter line(s, kStartFrameLineCapacity);
  line.CodeField(at, 4);
  line.Text("DEFB ");
  line.Hex(0x00);
  line.Char(',');
  line.Hex(0x09);
  line.Text(",'");
  line.ShownChar(letter);
  line.Text("',");
  line.Hex(0x0D);
  line.Char('h');
  if (line.Length() >= kCommentColumn) line.Char(' ');  // a letter shown as its form reaches past the column
  line.PadTo<kCommentColumn>();
  line.Text(kStartFrameComment);
  line.ShownChar(letter);
  line.Char('\'');
  line.Emit();
  if (s.separators) EmitSeparator(s);
  return 4;
}

std::size_t ListPaketXFrame(ReassemblerState& s) {
  const std::size_t at = s.position;
  if (!s.bytes.Matches(at, {0x8D, 0x00})) return 0;
  // The one place where a separator is withheld to avoid two in a row.
  if (s.separators && !SameIgnoringCase(s.out.LastLine(), SeparatorLine())) EmitSeparator(s);
  BeginLine(s, s.AddressAt(at));
  AppendCodeBytes(s, at, 2);
  PadLine(s.line, kMnemonicColumn, "DEFB ");
  AppendHexByte(s, 0x8D);
  s.line.Append(',');
  AppendHexByte(s, 0x00);
  PadLine(s.line, kCommentColumn, ";Startrahmen Paket-X-Programm V.2");
  EmitLine(s);
  if (s.separators) EmitSeparator(s);
  const std::size_t end = s.bytes.Size();
  std::size_t offset = at + 2;
  if (offset < end) offset = ListProgramName(s, offset);
  if (offset < end) offset = ListPaketXBody(s, offset);
  return offset - at;
}

}  // namespace quarnel
