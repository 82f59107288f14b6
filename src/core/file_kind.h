// Recognising what kind of AC1 file is loaded, by fixed byte patterns tried in
// a fixed order; the first pattern that matches wins.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/byte_view.h"
#include "core/codes.h"
#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

inline constexpr char kKindLinePrefix[] = "Dateityp  : ";

// BASIC programs are saved from this address; their line links are addresses in memory.
inline constexpr std::int32_t kBasicLoadAddress = 0x60F7;

// The text that names a kind in the kind line; "???" for any code that names no kind.
std::string_view KindText(FileKind kind);

// What the rules found in a file's data. The offsets are counted from the
// start of the data and mean something only for the kinds that set them.
struct KindFinding {
  FileKind kind = FileKind::KindUnknown;
  std::uint32_t packedTextOffset = 0;  // kinds 2 and 21
  std::int32_t edasTextEnd = 0;        // kind 3
};

// Tries the rules on the data behind the z80 header (or the whole file).
// Empty data matches no rule: there is nothing to show but the hex dump.
[[nodiscard]] KindFinding RecogniseKind(ByteView data);

// True when bytes 13 to 15 of the file are D3h D3h D3h.
bool HasZ80HeaderMark(ByteView file);

// What a z80 header's type says of data that no rule recognises: P and M are
// machine code, B loaded at 60F7h is a BASIC program; anything else, and a
// header without data behind it, says nothing (KindUnknown).
[[nodiscard]] FileKind KindByZ80HeaderType(ByteView file);

// Recognises the loaded file's kind: sets File.HasZ80Header, CurrentKind and
// the text offsets of the kind found, and the kind line. The rules decide by
// the data; where none matches, the z80 header's type does. An unknown file is
// switched to the hex dump and the menus follow before the kind line is set.
void DetectFileKind(ViewState& state, ViewHost& host);

}  // namespace quarnel
