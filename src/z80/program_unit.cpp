#include "z80/program_unit.h"

#include <iterator>

namespace quarnel {
namespace {

constexpr std::size_t kCallLine = 3;

// Where a field begins, counted from the first.
constexpr std::size_t FieldOffset(PaketXField field) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(field); ++i) offset += kPaketXFieldSizes[i];
  return offset;
}
constexpr std::size_t kHeaderFields = FieldOffset(PaketXField::StartSetting) + kPaketXFieldSizes[5];
static_assert(std::size(kPaketXFieldSizes) == 6 && kHeaderFields == 10);

std::size_t AutostartLength(ByteView bytes, std::size_t offset) {
  return bytes.Contains(offset + 3, 2) ? 5 : bytes.Size() - offset;
}

bool IsStartFrame(ByteView bytes, std::size_t offset) {
  return bytes.Contains(offset, 4) && bytes.At(offset) == 0x00 && bytes.At(offset + 1) == 0x09 &&
         bytes.At(offset + 3) == 0x0D;
}

// Through the first byte with bit 7, or to the end of the range.
std::size_t TextLength(ByteView bytes, std::size_t offset) {
  std::size_t end = offset;
  while (end < bytes.Size() && bytes.At(end) < 0x80) ++end;
  return end < bytes.Size() ? end + 1 - offset : end - offset;
}

// Where the fields of the Paket-X header at offset (8Dh 00h) begin, behind
// its name and its call lines; none when the range ends before they do.
std::optional<std::size_t> PaketXFieldsAt(ByteView bytes, std::size_t offset) {
  const std::size_t end = bytes.Size();
  std::size_t at = offset + 2;
  while (at < end && bytes.At(at) != 0x00) ++at;
  ++at;  // the 00h after the name
  if (!bytes.Contains(at, kCallLine)) return std::nullopt;
  const bool query = (bytes.At(at + 1) | bytes.At(at + 2) << 8) == kPaketXArgumentQuery;
  at += kCallLine;
  if (query) {
    if (!bytes.Contains(at, kCallLine)) return std::nullopt;
    at += kCallLine;
  }
  return at;
}

}  // namespace

PaketXHeader ReadPaketXHeader(ByteView bytes, std::size_t offset) {
  PaketXHeader header{bytes.Size() - offset, std::nullopt};
  const std::optional<std::size_t> fields = PaketXFieldsAt(bytes, offset);
  if (!fields) return header;
  // The fields are listed one by one; a field cut off takes the rest.
  if (bytes.Contains(*fields, kHeaderFields)) header.length = *fields + kHeaderFields - offset;
  const std::size_t start = *fields + FieldOffset(PaketXField::ProgramStart);
  if (bytes.Contains(start, 2)) header.start = static_cast<std::uint16_t>(bytes.WordAt(start));
  return header;
}

ProgramUnit PendingTextAt(ByteView bytes, std::size_t offset) {
  return {UnitKind::Text, TextLength(bytes, offset), nullptr};
}

ProgramUnit UnitTriedInOrder(ByteView bytes, std::size_t offset, bool textPending) {
  if (bytes.Matches(offset, {0x53, 0x43, 0x48})) return {UnitKind::Autostart, AutostartLength(bytes, offset), nullptr};
  if (textPending) return {UnitKind::Text, TextLength(bytes, offset), nullptr};
  if (IsStartFrame(bytes, offset)) return {UnitKind::StartFrame, 4, nullptr};
  if (bytes.Matches(offset, {0x8D, 0x00})) return {UnitKind::PaketX, PaketXLength(bytes, offset), nullptr};
  return InstructionAt(bytes, offset);
}

}  // namespace quarnel
