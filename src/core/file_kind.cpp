#include "core/file_kind.h"

#include <cstring>
#include <optional>
#include <string>

#include "core/z80_header.h"

namespace quarnel {
namespace {

// Every rule reads through the ByteView, so a byte beyond the end of the data
// reads as kPastEnd and never matches a pattern byte.

// The display routine of a self-displaying text is 79 bytes or more: its
// packed text starts 70 bytes behind its first byte.
constexpr std::size_t kPackedTextMinimum = 79;
constexpr std::uint32_t kPackedTextDistance = 70;

using Rule = std::optional<KindFinding> (*)(ByteView data);

std::optional<KindFinding> Found(FileKind kind) { return KindFinding{kind, 0, 0}; }

// The offset of the first byte from offset on that has the value, or the size
// when none has. The scans below step byte by byte over whatever is not the
// first byte of their pattern; finding that byte with memchr gives the same
// steps in a fraction of the time on 64 KB that hold the pattern nowhere.
std::size_t NextByte(ByteView data, std::uint8_t value, std::size_t offset) {
  if (offset >= data.Size()) return data.Size();
  const void* found = std::memchr(data.Data() + offset, value, data.Size() - offset);
  return found ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data.Data()) : data.Size();
}

// Rule 1: the display routine at the start, recognised by three of its pieces.
std::optional<KindFinding> PackedTextAtStart(ByteView data) {
  if (!data.Matches(0, {0x21, 0x56, 0x18, 0xF9}) || !data.Matches(0x25, {0xC3, 0xFD, 0x07, 0xCB}) ||
      !data.Matches(0x42, {0x15, 0xD7, 0x18, 0xF6}) || data.Size() < kPackedTextMinimum) {
    return std::nullopt;
  }
  return KindFinding{FileKind::KindPackedText, kPackedTextDistance, 0};
}

// Rule 2: the two words of an EDAS*4 file add up to the data length, whose last byte is FFh.
std::optional<KindFinding> EdasSource(ByteView data) {
  const std::int32_t w0 = data.WordAt(0);
  const std::int32_t w1 = data.WordAt(2);
  if (w0 == ByteView::kPastEnd || w1 == ByteView::kPastEnd) return std::nullopt;
  const auto length = static_cast<std::int64_t>(data.Size());
  if (w0 > length || std::int64_t{w0} + w1 + 1 != length) return std::nullopt;
  if (data.At(static_cast<std::size_t>(w0 + w1)) != 0xFF) return std::nullopt;
  return KindFinding{FileKind::KindEdasSource, 0, w0 - 1};
}

// The editor ends its text with FFh at W0 - 1. Tape files are padded to whole
// blocks, cut a byte short or carry another W1, so where the two words do not
// add up to the length, the mark and a clean walk of the records to it decide.
bool IsBcdByte(int byte) { return byte >= 0 && (byte >> 4) <= 9 && (byte & 0x0F) <= 9; }

// The records from position 5 (two BCD bytes, text 01h to FEh, 00h) end exactly at textEnd.
bool RecordsWalkTo(ByteView data, std::size_t textEnd) {
  std::size_t p = 5;
  while (p < textEnd) {
    if (!IsBcdByte(data.At(p)) || !IsBcdByte(data.At(p + 1))) return false;
    p += 2;
    while (data.At(p) >= 0x01 && data.At(p) <= 0xFE) ++p;
    if (data.At(p) != 0x00) return false;
    ++p;
  }
  return p == textEnd;
}

std::optional<KindFinding> EdasSourceFromTape(ByteView data) {
  constexpr std::int32_t kSmallestTextEndWord = 6;
  const std::int32_t w0 = data.WordAt(0);
  if (w0 < kSmallestTextEndWord || static_cast<std::size_t>(w0) > data.Size()) return std::nullopt;
  const auto textEnd = static_cast<std::size_t>(w0 - 1);
  if (data.At(textEnd) != 0xFF || !RecordsWalkTo(data, textEnd)) return std::nullopt;
  return KindFinding{FileKind::KindEdasSource, 0, w0 - 1};
}

// Rule 3: the chain of line links, from 60F7h, ends in a zero link behind a line's end byte.
// A walk that takes more steps than the data has offsets has come back to a
// line it visited and would go round for ever: such a chain is no program.
std::optional<KindFinding> BasicProgram(ByteView data) {
  std::size_t offset = 0;
  for (std::size_t count = 0; count <= data.Size(); ++count) {
    const std::int32_t link = data.WordAt(offset);
    if (link == 0 && count > 0) {
      if (data.At(offset - 1) == 0x00) return Found(FileKind::KindBasic);
      return std::nullopt;
    }
    if (link <= kBasicLoadAddress) return std::nullopt;  // kPastEnd included
    offset = static_cast<std::size_t>(link - kBasicLoadAddress);
    if (offset >= data.Size()) return std::nullopt;
  }
  return std::nullopt;
}

// Rule 4: the BASIC interpreter's jumps at 6000h and the high byte of the first link at 60F8h.
std::optional<KindFinding> BasicAsCode(ByteView data) {
  const int firstLinkHigh = data.At(0xF8);
  if (!data.Matches(0, {0xC3, 0x5C, 0x40, 0xC3}) || (firstLinkHigh != 0x60 && firstLinkHigh != 0x61)) {
    return std::nullopt;
  }
  return Found(FileKind::KindBasicAsCode);
}

// Rule 5: a start frame 00h 09h letter 0Dh. The scan skips over a partly
// matched frame, so a frame that begins inside one is not found.
std::optional<KindFinding> CodeWithFrame(ByteView data) {
  std::size_t p = NextByte(data, 0x00, 0);
  while (p < data.Size()) {
    if (data.At(p + 1) != 0x09) {
      p += 2;
    } else if (data.At(p + 3) == 0x0D) {
      return Found(FileKind::KindCodeWithFrame);
    } else {
      p += 4;
    }
    p = NextByte(data, 0x00, p);
  }
  return std::nullopt;
}

// Rule 6: the display routine's first six bytes anywhere. At a mismatch the
// scan goes on behind the mismatching byte.
std::optional<KindFinding> PackedTextFound(ByteView data) {
  static constexpr std::uint8_t kSignature[] = {0x21, 0x56, 0x18, 0xF9, 0x3E, 0x0C};
  std::size_t p = NextByte(data, kSignature[0], 0);
  while (p < data.Size()) {
    std::size_t q = p + 1;
    while (q - p < sizeof kSignature && data.At(q) == kSignature[q - p]) ++q;
    if (q - p == sizeof kSignature) {
      if (data.Size() < kPackedTextMinimum) return std::nullopt;
      return KindFinding{FileKind::KindPackedTextFound, static_cast<std::uint32_t>(p) + kPackedTextDistance, 0};
    }
    p = NextByte(data, kSignature[0], q + 1);
  }
  return std::nullopt;
}

// Rule 7: the autostart sequence "SCH" at the start.
std::optional<KindFinding> CodeWithAutostart(ByteView data) {
  if (!data.Matches(0, {0x53, 0x43, 0x48})) return std::nullopt;
  return Found(FileKind::KindCodeWithAutostart);
}

// Rule 8: a text output that clears the screen, RST 18h followed by 0Ch.
std::optional<KindFinding> Code(ByteView data) {
  std::size_t p = NextByte(data, 0xDF, 0);
  while (p < data.Size()) {
    if (data.At(p + 1) == 0x0C) return Found(FileKind::KindCode);
    p = NextByte(data, 0xDF, p + 2);
  }
  return std::nullopt;
}

// The bytes a text may hold: 01h to 7Fh, FFh, and the Windows umlauts, ß, § and Ø.
bool IsTextByte(std::uint8_t byte) {
  if (byte >= 0x01 && byte <= 0x7F) return true;
  switch (byte) {
    case 0xFF:
    case 0xC4:  // Ä
    case 0xE4:  // ä
    case 0xD6:  // Ö
    case 0xF6:  // ö
    case 0xDC:  // Ü
    case 0xFC:  // ü
    case 0xDF:  // ß
    case 0xA7:  // §
    case 0xD8:  // Ø
      return true;
    default: return false;
  }
}

// Rule 9: every byte of the data is a text byte.
std::optional<KindFinding> PlainText(ByteView data) {
  if (data.Empty()) return std::nullopt;
  for (std::size_t p = 0; p < data.Size(); ++p) {
    if (!IsTextByte(data.Data()[p])) return std::nullopt;
  }
  return Found(FileKind::KindPlainText);
}

// In the order they are tried.
constexpr Rule kRules[] = {
    PackedTextAtStart,   // 1
    EdasSource,          // 2
    EdasSourceFromTape,  // 2, where the words do not add up
    BasicProgram,        // 3
    BasicAsCode,         // 4
    CodeWithFrame,       // 5
    PackedTextFound,     // 6
    CodeWithAutostart,   // 7
    Code,                // 8
    PlainText,           // 9
};

}  // namespace

std::string_view KindText(FileKind kind) {
  switch (kind) {
    case FileKind::KindUnknown: return "???";
    case FileKind::KindPlainText: return "Textdatei, normal";
    case FileKind::KindPackedText: return "Textdatei, selbstanzeigend";
    case FileKind::KindEdasSource: return "EDAS4-Quelldatei";
    case FileKind::KindBasic: return "BASIC-Quelldatei (ab 60F7h)";
    case FileKind::KindBasicAsCode: return "BASIC-Quelldatei (ab 6000h als MC gesichert)";
    case FileKind::KindCodeWithFrame: return "MC-Programm mit Startrahmen";
    case FileKind::KindCodeWithAutostart: return "MC-Programm mit SCH-Autostart";
    case FileKind::KindCode: return "MC-Programm";
    case FileKind::KindPackedTextFound: return "Textdatei, selbstanzeigend";
  }
  return "???";
}

KindFinding RecogniseKind(ByteView data) {
  for (const Rule rule : kRules) {
    if (const std::optional<KindFinding> found = rule(data)) return *found;
  }
  return KindFinding{};
}

bool HasZ80HeaderMark(ByteView file) { return file.Matches(z80_header::kMark, {0xD3, 0xD3, 0xD3}); }

FileKind KindByZ80HeaderType(ByteView file) {
  if (!HasZ80HeaderMark(file) || file.Size() <= kZ80HeaderSize) return FileKind::KindUnknown;
  switch (file.At(z80_header::kType)) {
    case 'P':
    case 'M': return FileKind::KindCode;
    case 'B': return file.WordAt(z80_header::kLoad) == kBasicLoadAddress ? FileKind::KindBasic : FileKind::KindUnknown;
    default: return FileKind::KindUnknown;
  }
}

void DetectFileKind(ViewState& state, ViewHost& host) {
  state.File.HasZ80Header = HasZ80HeaderMark(state.File.All());
  KindFinding found = RecogniseKind(state.File.Data());
  if (found.kind == FileKind::KindUnknown) found.kind = KindByZ80HeaderType(state.File.All());
  state.CurrentKind = found.kind;
  switch (found.kind) {
    case FileKind::KindPackedText:
    case FileKind::KindPackedTextFound: state.PackedTextOffset = found.packedTextOffset; break;
    case FileKind::KindEdasSource: state.EdasTextEnd = found.edasTextEnd; break;
    case FileKind::KindUnknown:
      state.CurrentView = ViewMode::HexDump;
      host.UpdateMenus();
      break;
    default: break;
  }
  std::string line = kKindLinePrefix;
  line.append(KindText(found.kind));
  host.SetStatusText(StatusField::KindLine, line);
}

}  // namespace quarnel
