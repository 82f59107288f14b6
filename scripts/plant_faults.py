#!/usr/bin/env python3
"""Plants small slips in the sources one at a time and lists those the tests let through.

Each slip below is the kind a hurried change makes: one wrong entry in a
table, a comparison or a bound off by one, a statement left out, two
arguments swapped. For each, a copy of the sources gets the slip, the copy is
built and the test suite runs; a slip that builds and passes every test
survived, and shows a gap in the tests (or is harmless, which the closing
note of the change that ran it says).

The copy and its build live in a folder of their own (build-faults/ by
default), built without the sanitizers and without Qt to be quick; with
--sanitize the build has them, which a slip that reads or writes a byte too
far needs to be seen at all (marked "sanitizer" below). This is slow and not
part of CI: `make planted-faults`.

There are three sets, each written after the tests that the one before
showed missing: the first (by default), --later and --gaps. The lists are
not tuned to pass. A slip whose text is no longer in its file (the code
changed) is reported as stale, not silently skipped.
"""

from __future__ import annotations

import argparse
import dataclasses
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


@dataclasses.dataclass(frozen=True)
class Slip:
    path: str  # relative to the root
    old: str  # must occur exactly once in the file
    new: str
    what: str
    sanitizer: bool = False  # only a build with the sanitizers can see it


# fmt: off
SLIPS = [
    # --- core -------------------------------------------------------------------------------
    Slip("src/core/number_format.cpp", '"0123456789ABCDEF"', '"0123456789ABCDFE"',
         "hex digits: E and F swapped"),
    Slip("src/core/number_format.cpp", "code - 0x57 + (code < 0x57 ? 0x20 : 0)",
         "code - 0x57 + (code < 0x57 ? 0x21 : 0)", "ParseHex: capital letters one off"),
    Slip("src/core/char_convert.h", "case 0x7C: return 0xF6;", "case 0x7C: return 0xD6;",
         "AC1 umlauts: | shown as \u00d6 instead of \u00f6"),
    Slip("src/core/char_convert.h", "case 0x1D: return 0xDF;", "case 0x1D: return 0xDE;",
         "control-range umlauts: 1Dh not \u00df"),
    Slip("src/core/char_convert.h", "case 0x30: return 0xD8;  // 0 -> \u00d8\n    default: return byte;\n  }\n}\n\n// The converted byte",
         "default: return byte;\n  }\n}\n\n// The converted byte",
         "control-range mode: the slashed zero dropped"),
    Slip("src/core/file_kind.cpp", "constexpr std::size_t kPackedTextMinimum = 79;",
         "constexpr std::size_t kPackedTextMinimum = 78;", "packed text: shortest routine one short"),
    Slip("src/core/file_kind.cpp", "if (link <= kBasicLoadAddress) return std::nullopt;",
         "if (link < kBasicLoadAddress) return std::nullopt;", "BASIC chain: link bound"),
    Slip("src/core/file_kind.cpp", "    case 0xA7:  // \u00a7\n", "    case 0xA6:  // \u00a7\n",
         "text bytes: \u00a7 forgotten"),
    Slip("src/core/file_kind.cpp", "} else if (data.At(p + 3) == 0x0D) {\n      return Found(FileKind::KindCodeWithFrame);",
         "} else if (data.At(p + 2) == 0x0D) {\n      return Found(FileKind::KindCodeWithFrame);",
         "start frame: 0Dh looked for one byte early"),
    Slip("src/core/file_kind.cpp", "if (data.At(p + 1) == 0x0C) return Found(FileKind::KindCode);",
         "if (data.At(p + 1) == 0x0D) return Found(FileKind::KindCode);", "RST 18h: clear screen code"),
    Slip("src/core/text_routines.cpp", "static_cast<unsigned char>(source[length - 1]) <= 0x20",
         "static_cast<unsigned char>(source[length - 1]) < 0x20", "TrimRight keeps blanks"),
    Slip("src/core/text_routines.cpp", "if (pattern.size() >= text.size()) return -1;",
         "if (pattern.size() > text.size()) return -1;", "FindText: bound"),
    Slip("src/core/file_loading.cpp", "if (*size > kMaxFileSize) {", "if (*size >= kMaxFileSize) {",
         "64 KB limit: a file of exactly 64 KB refused"),
    Slip("src/core/listing.cpp", "const bool inRange = index >= 0 && static_cast<std::size_t>(index) < LineCount();",
         "const bool inRange = index >= 0 && static_cast<std::size_t>(index) <= LineCount();",
         "Listing: selection one past the end"),

    # --- shell: Windows-1252 ------------------------------------------------------------------
    Slip("src/shell/cp1252.cpp", "0x02C6, 0x2030, 0x0160, 0x2039", "0x02C6, 0x2030, 0x0161, 0x2039",
         "Windows-1252: 8Ah as \u0161"),
    Slip("src/shell/cp1252.cpp", "0x02DC, 0x2122, 0x0161", "0x02DC, 0x2121, 0x0161",
         "Windows-1252: 99h one off"),
    Slip("src/shell/cp1252.cpp", "0x0090, 0x2018, 0x2019, 0x201C", "0x0090, 0x2019, 0x2018, 0x201C",
         "Windows-1252: 91h and 92h swapped"),
    Slip("src/shell/cp1252.cpp", "end - (2 * kBlockBytes - 1) : read", "end - (2 * kBlockBytes - 2) : read",
         "UTF-8: the blocks read one byte past the text", sanitizer=True),
    Slip("src/shell/cp1252.cpp", "      std::memcpy(write, form.bytes, sizeof form.bytes);\n      write += form.length;",
         "      WriteWholeForm(write, form);", "UTF-8: the last byte writes one past the room", sanitizer=True),
    Slip("src/shell/cp1252.cpp", "return static_cast<unsigned>(((high >> 7) * 0x0102040810204080u) >> 56);",
         "return static_cast<unsigned>(((high >> 7) * 0x0102040810204080u) >> 57);",
         "UTF-8: the mask of high bytes shifted"),
    Slip("src/shell/cp1252.cpp", "      write += at - done;\n", "",
         "UTF-8: the ASCII before a high byte in a block dropped"),
    Slip("src/shell/cp1252.cpp", "if (lead >= 0xC2 && lead <= 0xDF) {", "if (lead >= 0xC0 && lead <= 0xDF) {",
         "UTF-8 reading: overlong two-byte forms accepted"),
    Slip("src/shell/cp1252.cpp", "{0, 0, 0x80, 0x800, 0x10000}", "{0, 0, 0x80, 0x800, 0x1000}",
         "UTF-8 reading: overlong four-byte forms accepted"),
    Slip("src/shell/cp1252.cpp", "if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);\n  for",
         "if (code < 0x80 || (code >= 0xA1 && code <= 0xFF)) return static_cast<char>(code);\n  for",
         "UTF-8 to Windows-1252: no-break space lost"),

    # --- cli: catalogue -----------------------------------------------------------------------
    Slip("src/cli/catalog.cpp", "if (byte < 0x20 || byte == 0x7F) {", "if (byte < 0x1F || byte == 0x7F) {",
         "TSV: 1Fh not escaped"),
    Slip("src/cli/catalog.cpp", "if (byte < 0x20 || byte == 0x7F) {", "if (byte < 0x20) {",
         "TSV: DEL not escaped"),
    Slip("src/cli/catalog.cpp", "      case '\\r': out.append(\"\\\\r\"); break;\n", "",
         "TSV: CR written as \\x0D"),
    Slip("src/cli/catalog.cpp", "    } else if (byte < 0x20) {", "    } else if (byte < 0x1F) {",
         "JSON: 1Fh not escaped"),
    Slip("src/cli/catalog.cpp", "if (c == '\"' || c == '\\\\') {", "if (c == '\"') {",
         "JSON: backslash not escaped"),
    Slip("src/cli/catalog.cpp", "{ return FormatHex4(h.load); }), true},", "{ return FormatHex4(h.start); }), true},",
         "catalogue: z80_load shows the start address"),
    Slip("src/cli/catalog.cpp", "row.header ? row.header->load :", "row.header ? row.header->start :",
         "catalogue: start address of a z80 file from SADR"),

    # --- cli: options and output ---------------------------------------------------------------
    Slip("src/cli/listing_options.cpp", "if (text.empty() || text.size() > 4) return std::nullopt;",
         "if (text.empty() || text.size() > 5) return std::nullopt;", "--address: five digits taken"),
    Slip("src/cli/listing_options.cpp", "{\"--no-keyword-blank\", [](ListingOptions& o) { o.keywordBlank = false; }},",
         "{\"--no-keyword-blank\", [](ListingOptions& o) { o.separators = false; }},",
         "--no-keyword-blank sets the wrong option"),
    Slip("src/cli/listing_tool.cpp", "const unsigned picture = control == 0x7F ? 0x2421 : 0x2400 + control;",
         "const unsigned picture = control == 0x7F ? 0x2420 : 0x2400 + control;", "terminal: DEL picture"),

    # --- z80: decoder tables and comments ------------------------------------------------------
    Slip("src/z80/unprefixed_table.cpp", "Op(XIs(3) | ZIs(3) | YIs(6),          1, {T(\"DI\")}),",
         "Op(XIs(3) | ZIs(3) | YIs(6),          1, {T(\"EI\")}),", "decoder: F3h listed as EI"),
    Slip("src/z80/unprefixed_table.cpp", "Op(XIs(0) | ZIs(2) | QIs(1) | PIs(2), 3, {T(\"LD HL,\"), T(\"(\"), Word(), T(\")\")}, Addr),",
         "Op(XIs(0) | ZIs(2) | QIs(1) | PIs(2), 3, {T(\"LD HL,\"), T(\"(\"), Word(), T(\")\")}),",
         "decoder: 2Ah without its address comment"),
    Slip("src/z80/operand_tables.h", '    "PO",  // 4\n    "PE",  // 5', '    "PE",  // 4\n    "PO",  // 5',
         "conditions: PO and PE swapped"),
    Slip("src/z80/operand_tables.h", '    "IYH",   // 4\n    "IYL",   // 5', '    "IXH",   // 4\n    "IYL",   // 5',
         "IY registers: IYH listed as IXH"),
    Slip("src/z80/ac1_comments.cpp", '{0x07F4, ";INLINE"},', '{0x07F5, ";INLINE"},', "AC1 comments: INLINE address"),
    Slip("src/z80/ac1_comments.cpp", '{0x15, ";RAM-Steuerbyte"},', '{0x16, ";RAM-Steuerbyte"},',
         "AC1 comments: RAM port"),
    Slip("src/z80/ac1_comments.cpp", '{";Zeichen in A an Schirm", false},  // RST 10h',
         '{";Zeichen in A an Schirm", true},  // RST 10h', "RST 10h announces a text"),
    Slip("src/z80/text_block.cpp", '";Kursor nach oben",               // 0B',
         '";Kursor nach unten",              // 0B', "control codes: 0Bh"),
    Slip("src/z80/text_block.cpp", "constexpr std::size_t kLongestTextLine = 77;",
         "constexpr std::size_t kLongestTextLine = 76;", "text lines break one early"),
    Slip("src/z80/text_block.cpp", "constexpr std::uint8_t kColumnBelow = 0x50;",
         "constexpr std::uint8_t kColumnBelow = 0x4F;", "cursor position: row bound"),
    Slip("src/z80/separator_rule.h", "{2, {0xED, 0x4D}},  // RETI", "{2, {0xED, 0x5D}},  // RETI",
         "separators: RETI code"),
    Slip("src/z80/separator_rule.h", "    {1, {0xE9}},        // JP (HL)\n", "",
         "separators: JP (HL) forgotten"),
    Slip("src/z80/operand_format.cpp", "const int signedD = d < 0x80 ? d : d - 0x100;",
         "const int signedD = d <= 0x80 ? d : d - 0x100;", "displacement: 80h positive"),
    Slip("src/z80/operand_format.cpp", "? signedD + 2 : signedD;", "? signedD + 1 : signedD;",
         "relative jumps: target one short"),
    Slip("src/z80/line_writer.h", "case 3: HexAt(CodeColumn(2), code[2]); [[fallthrough]];",
         "case 3: HexAt(CodeColumn(2), code[1]); [[fallthrough]];", "code field: third byte shows the second"),

    # --- z80: structures ------------------------------------------------------------------------
    Slip("src/z80/frames.cpp", "constexpr std::uint16_t kReloadRoutine = 0xE003;",
         "constexpr std::uint16_t kReloadRoutine = 0xE030;", "Paket-X: reload routine address"),
    Slip("src/z80/frames.cpp", "  AppendHexByte(s, ByteAt(s, offset + 1));\n  AppendHexByte(s, ByteAt(s, offset));",
         "  AppendHexByte(s, ByteAt(s, offset));\n  AppendHexByte(s, ByteAt(s, offset + 1));",
         "Paket-X words low byte first"),
    Slip("src/z80/frames.cpp", 'Field(PaketXField::ReloadSetting, ";Konfigurationsbyte zum Umladen")',
         'Field(PaketXField::RamStart, ";Konfigurationsbyte zum Umladen")',
         "Paket-X: a configuration byte as a word"),
    Slip("src/z80/program_unit.h", "kPaketXFieldSizes[] = {2, 2, 2, 2, 1, 1};",
         "kPaketXFieldSizes[] = {2, 2, 2, 2, 1, 0};", "Paket-X: header one byte short"),
    Slip("src/z80/program_unit.h", "    {UnitKind::PaketX, 0x8D},             // 8Dh 00h\n", "",
         "structures: 8Dh forgotten as a first byte"),
    Slip("src/z80/program_unit.h", "{UnitKind::PaketX, 0x8D},", "{UnitKind::PaketX, 0x8E},",
         "structures: Paket-X lead byte"),

    # --- z80: analysis --------------------------------------------------------------------------
    Slip("src/z80/flow_sort.cpp", "return static_cast<unsigned>(r.from >> 8); };",
         "return static_cast<unsigned>(r.from & 0xFFU); };", "reference sort: the users' high byte pass"),
    Slip("src/z80/flow_sort.cpp", "return static_cast<unsigned>(r.target >> 8); };",
         "return static_cast<unsigned>(r.target & 0xFFU); };", "reference sort: the targets' high byte pass"),
    Slip("src/z80/flow_sort.cpp", "return (r.offset >> 8) & 0xFFU; };", "return r.offset & 0xFFU; };",
         "second readings: the high byte pass"),
    Slip("src/z80/program_unit.cpp", "*fields + FieldOffset(PaketXField::ProgramStart);",
         "*fields + FieldOffset(PaketXField::RamStart);", "Paket-X entry: RAM start taken for the start"),
    Slip("src/z80/program_flow.cpp", "0x30, 0x38, 0x66};", "0x30, 0x38, 0x65};", "ROM entries: NMI address"),
    Slip("src/z80/program_flow.cpp", "called = called || refs[groupEnd].kind == ReferenceKind::Call;",
         "called = called || refs[groupEnd].kind == ReferenceKind::Jump;", "labels: jumped-to taken as called"),
    Slip("src/z80/analysed_listing.cpp", "constexpr std::size_t kMostCallersNamed = 8;",
         "constexpr std::size_t kMostCallersNamed = 7;", "label line: callers named"),
    Slip("src/z80/analysed_listing.cpp", "constexpr std::size_t kUsersPerLine = 8;",
         "constexpr std::size_t kUsersPerLine = 9;", "cross references: users per line"),
    Slip("src/z80/analysed_listing.cpp", "      if (next->from == last) continue;\n", "",
         "cross references: a user named twice"),
    Slip("src/z80/analysed_listing.cpp", "if (r.kind != ReferenceKind::Call || (callersShown > 0 && r.from == last)) continue;",
         "if (r.kind != ReferenceKind::Call) continue;", "label line: a caller named twice"),
    Slip("src/z80/analysed_listing.cpp", "while (at > 0 && flow.UnitKindAt(at) == UnitKind::None) --at;",
         "while (at > 1 && flow.UnitKindAt(at) == UnitKind::None) --at;", "second reading: earlier unit bound"),
    Slip("src/z80/label_ranks.h", "return rank < fromOrigin ? rank + wrapped_ : rank - fromOrigin;",
         "return rank <= fromOrigin ? rank + wrapped_ : rank - fromOrigin;", "labels past FFFFh: rank bound"),
    Slip("src/z80/data_run.cpp", "return (shown >= 0x20 && shown <= 0x7E) || shown >= 0xA0;",
         "return (shown >= 0x20 && shown <= 0x7E) || shown > 0xA0;", "data characters: A0h"),
    Slip("src/z80/data_run.cpp", "if (run <= kDataTextPerLine) {", "if (run < kDataTextPerLine) {",
         "data text: a full line cut"),

    # --- views ----------------------------------------------------------------------------------
    Slip("src/views/crc16.cpp", "((crc << 1) ^ 0x1021)", "((crc << 1) ^ 0x1201)", "CRC polynomial"),
    Slip("src/views/crc16.cpp", "kTables[5][b[2]] ^ kTables[4][b[3]]", "kTables[4][b[2]] ^ kTables[5][b[3]]",
         "CRC: two tables swapped"),
    Slip("src/views/hex_dump.cpp", "(i >= 8 ? 1 : 0)", "(i > 8 ? 1 : 0)", "hex dump: group gap"),
    Slip("src/views/hex_dump.cpp", "checksum ^= data[i];", "checksum += data[i];", "hex dump: line checksum adds"),
    Slip("src/views/basic_keywords.h", '"NULL",      // 92h', '"NUL",       // 92h', "BASIC keyword 92h"),
    Slip("src/views/basic_keywords.h", '"GOSUB",     // 8Ch\n    "RETURN",    // 8Dh',
         '"RETURN",    // 8Ch\n    "GOSUB",     // 8Dh', "BASIC keywords 8Ch and 8Dh swapped"),
    Slip("src/views/basic_program.cpp", "constexpr std::uint8_t kShiftOut = 0x0E;",
         "constexpr std::uint8_t kShiftOut = 0x0F;", "BASIC: shift-out code"),
    Slip("src/views/basic_program.cpp", "if (next <= static_cast<std::int64_t>(endByte)) break;",
         "if (next < static_cast<std::int64_t>(endByte)) break;", "BASIC: a link to its own end byte"),
    Slip("src/views/packed_text.cpp", "(byte & 0x3F) + 1);", "(byte & 0x3F));", "packed text: runs one short"),
    Slip("src/views/packed_text.cpp", "constexpr int kScreenWidth = 64;", "constexpr int kScreenWidth = 63;",
         "packed text: screen width"),
    Slip("src/views/z80_header_block.cpp", "return byte >= 0x20 && byte <= 0x7E;", "return byte >= 0x20 && byte < 0x7E;",
         "z80 header: creator characters"),
    Slip("src/views/z80_header_block.cpp", "constexpr std::size_t kPtyp = 12;", "constexpr std::size_t kPtyp = 13;",
         "z80 header: type offset"),
    Slip("src/views/edas_source.cpp", "constexpr std::uint8_t kLastBlankRun = 0x1F;",
         "constexpr std::uint8_t kLastBlankRun = 0x20;", "EDAS: blank runs"),

    # --- shell ----------------------------------------------------------------------------------
    Slip("src/shell/menu_state.cpp",
         "{2, Source::CurrentView,    Test::Is,    1, {{Keep, Keep, Keep, Grey, Enab,",
         "{2, Source::CurrentView,    Test::Is,    1, {{Keep, Keep, Keep, Enab, Enab,",
         "menus: HEX-Dump not greyed in the hex view"),
    Slip("src/shell/address_box.cpp", "(c >= 'A' && c <= 'F')", "(c >= 'A' && c <= 'E')",
         "address box: F refused"),
    Slip("src/shell/page_layout.cpp", "constexpr PageEstimateRule kPortraitEstimate = {60, 63};",
         "constexpr PageEstimateRule kPortraitEstimate = {60, 62};", "page estimate: portrait pages"),
    Slip("src/shell/page_layout.cpp", "g.FooterLine = Percent(height, 98);", "g.FooterLine = Percent(height, 97);",
         "print layout: footer line"),
    Slip("src/shell/page_layout.cpp", "const std::int64_t half = divisor / 2;", "const std::int64_t half = divisor / 3;",
         "MulDiv rounds wrong"),
    Slip("src/shell/recent_files.cpp", "paths_.insert(paths_.begin(), path);", "paths_.push_back(path);",
         "recent files: the newest last"),
    Slip("src/shell/recent_files.cpp", "    if (c == '&') text.push_back('&');\n", "",
         "recent files: & not doubled in the menu"),
    Slip("src/shell/ini_file.cpp", "constexpr std::size_t kIntegerBuffer = 30;",
         "constexpr std::size_t kIntegerBuffer = 31;", "preference file: integer buffer"),
    Slip("src/shell/window_title.cpp", 'return file.DisplayName + " - " + kWindowCaption;',
         'return file.DisplayName + " -- " + kWindowCaption;', "window title"),
    Slip("src/shell/copy_lines.cpp", "if (row < 0 || static_cast<std::size_t>(row) >= listing.LineCount()) continue;",
         "if (row < 0 || static_cast<std::size_t>(row) > listing.LineCount()) continue;",
         "copy: a row one past the end", sanitizer=True),
]

# A second set, written after the tests that the first set showed missing:
# slips of the same kinds in the tables, the conversion, the analysis and the
# catalogue, not tried before those tests were written.
LATER_SLIPS = [
    Slip("src/shell/cp1252.cpp", "0x20AC, 0x0081, 0x201A, 0x0192", "0x20AC, 0x0081, 0x201A, 0x0191",
         "Windows-1252: 83h one off"),
    Slip("src/shell/cp1252.cpp", "countl_zero(high);\n  return bits / 8;", "countl_zero(high);\n  return (bits + 1) / 8;",
         "UTF-8: the ASCII run before a high byte one too long"),
    Slip("src/shell/cp1252.cpp", "      std::memcpy(write, read + done, kBlockBytes);", "      std::memcpy(write, read + at, kBlockBytes);",
         "UTF-8: the rest of a block copied from the high byte on"),
    Slip("src/shell/cp1252.cpp", "form.bytes[form.length++] = static_cast<char>(0xC0 | (code >> 6));",
         "form.bytes[form.length++] = static_cast<char>(0xC0 | (code >> 5));", "UTF-8: two-byte forms' first byte"),
    Slip("src/core/char_convert.h", "case 0x5D: return 0xDC;", "case 0x5D: return 0xDB;", "AC1 umlauts: ] not \u00dc"),
    Slip("src/core/number_format.cpp", "(byte >= 0x20 && byte <= 0x7F)", "(byte >= 0x20 && byte < 0x7F)",
         "hex dump column: 7Fh shown as a dot"),
    Slip("src/views/crc16.cpp", "unsigned crc = 0xFFFF;", "unsigned crc = 0xFFFE;", "CRC start value"),
    Slip("src/views/basic_keywords.h", '"LEFT$",     // CDh', '"LEFT",      // CDh', "BASIC keyword CDh"),
    Slip("src/z80/operand_tables.h", '    "0/1",  // 5\n', '    "1/0",  // 5\n', "interrupt modes: ED 6Eh"),
    Slip("src/z80/ac1_comments.cpp", '{0x1808, ";Sprungtabelle RST 18"},', '{0x1808, ";Sprungtabelle RST 10"},',
         "AC1 comments: 1808h"),
    Slip("src/z80/text_block.cpp", '";HOME",', '";Home",', "control codes: 01h"),
    Slip("src/cli/catalog.cpp", 'out.append("\\\\u").append(FormatHex4(byte));', 'out.append("\\\\x").append(FormatHex4(byte));',
         "JSON: controls escaped as \\x"),
    Slip("src/cli/catalog.cpp", "      case '\\n': out.append(\"\\\\n\"); break;", "      case '\\n': out.append(\"\\\\r\"); break;",
         "TSV: LF written as \\r"),
    Slip("src/cli/catalog.cpp", 'std::string_view("\\357\\277\\275")', 'std::string_view("\\357\\277\\276")',
         "catalogue: the replacement character"),
    Slip("src/cli/catalog.cpp", "{ return FormatHex4(h.end); }), true},", "{ return FormatHex4(h.load); }), true},",
         "catalogue: z80_end shows the load address"),
    Slip("src/cli/catalog.cpp", "row.crc = Crc16Sdlc(file.Data(), file.Size());", "row.crc = Crc16Sdlc(file.Data(), file.Size() - 1);",
         "catalogue: CRC without the last byte"),
    Slip("src/z80/flow_sort.cpp",
         "  SortByByte(scratch.get(), refs.data(), refs.size(), counts[1], fromHigh);\n"
         "  SortByByte(refs.data(), scratch.get(), refs.size(), counts[2], targetLow);",
         "  SortByByte(scratch.get(), refs.data(), refs.size(), counts[2], targetLow);\n"
         "  SortByByte(refs.data(), scratch.get(), refs.size(), counts[1], fromHigh);",
         "reference sort: two passes in the wrong order"),
    Slip("src/z80/label_ranks.h", "BitsSet(group.bits & static_cast<std::uint16_t>(BitOf(offset) - 1));",
         "BitsSet(group.bits & static_cast<std::uint16_t>(BitOf(offset)));", "label ranks count the label itself"),
    Slip("src/z80/program_flow.cpp", "if (bytes.Matches(0, {0x53, 0x43, 0x48}) || bytes.Matches(0, {0x8D, 0x00})) ",
         "if (bytes.Matches(0, {0x53, 0x43, 0x48})) ", "entries: a Paket-X header at the start forgotten"),
    Slip("src/z80/program_flow.cpp", "      } else if (!step.restart) {", "      } else {",
         "analysis: restarts outside the file recorded"),
    Slip("src/z80/analysed_listing.cpp", "      if (onLine == kUsersPerLine) break;", "      if (onLine > kUsersPerLine) break;",
         "cross references: nine users a line"),
    Slip("src/z80/analysed_listing.cpp", 'kCalledFrom = ", aufgerufen von ";', 'kCalledFrom = ", aufgerufen von  ";',
         "label line: the callers' text"),
    Slip("src/z80/data_run.cpp", "run - kDataTextPerLine < kShortestDataText;", "run - kDataTextPerLine <= kShortestDataText;",
         "data text: a long run's tail"),
    Slip("src/z80/second_reading_walk.h", " && end != due_) ++end;", ") ++end;",
         "data lines run over a second reading"),
    Slip("src/z80/flow_step.cpp", "if ((code[1] & 0xC7) == 0x45)", "if ((code[1] & 0xCF) == 0x45)",
         "analysis: RETI goes on"),
    Slip("src/z80/flow_step.cpp", "if (code[1] == 0xE9) return FlowStep{.effect = FlowEffect::Ends};",
         "if (code[1] == 0xE1) return FlowStep{.effect = FlowEffect::Ends};", "analysis: JP (IX) goes on"),
    Slip("src/z80/flow_step.cpp", "if (x == 3 && z == 2) return to(FlowEffect::Branches,",
         "if (x == 3 && z == 2) return to(FlowEffect::Jumps,", "analysis: JP cc ends the path"),
    Slip("src/z80/flow_step.cpp", "if (x == 3 && z == 4) return to(FlowEffect::Calls,",
         "if (x == 3 && z == 4) return to(FlowEffect::Branches,", "analysis: CALL cc is no call"),
    Slip("src/z80/flow_step.cpp", "before.back() == '('};", "before.back() == ','};",
         "analysis: memory operands not told from loaded words"),
    Slip("src/z80/program_flow.cpp",
         "        if ((marks[at] & (offset_mark::kUnit | offset_mark::kWord)) == 0) AddSecondReading(at, from);",
         "        AddSecondReading(at, from);", "analysis: a reading where a unit begins"),
    Slip("src/z80/program_flow.cpp", "refsInFile_.push_back({step.address, address, call ? ReferenceKind::Call : ReferenceKind::Jump});",
         "refsInFile_.push_back({step.address, address, ReferenceKind::Jump});", "analysis: calls recorded as jumps"),
    Slip("src/z80/program_flow.cpp", "entries.push_back(static_cast<std::uint16_t>(origin + p));",
         "entries.push_back(static_cast<std::uint16_t>(origin + p + 4));", "entries: the code behind a frame, not the frame"),
    Slip("src/z80/analysed_listing.cpp", "  while (at < flow.marks.size() && !flow.IsCode(at)) ++at;\n", "",
         "second reading: the earlier unit of a reading in data"),
    Slip("src/z80/analysed_listing.cpp", "      ListReadingsBefore(at + 1);", "      ListReadingsBefore(at);",
         "second readings one unit late"),
    Slip("src/z80/analysed_listing.cpp", "      if (callersShown == kMostCallersNamed) {", "      if (callersShown > kMostCallersNamed) {",
         "label line: nine callers named"),
]

# A third set: the survivors of a set planted by someone else and held back
# from the tests' authors (the first six), then slips of the same kinds
# thought up after them: a bound met only after an earlier, longer input, a
# boundary of a range check, a path-joining rule, a case of a switch.
GAP_SLIPS = [
    Slip("src/z80/text_block.cpp", "i + 3 < count_ &&", "i + 3 <= count_ &&",
         "cursor position: the row's end read past a text cut off after two digits"),
    Slip("src/z80/analysed_listing.cpp", "if (r.kind != ReferenceKind::Call || (callersShown > 0 && r.from == last)) continue;",
         "if (callersShown > 0 && r.from == last) continue;", "label line: a jump named as a caller"),
    Slip("src/z80/assembler_source.cpp", "if (flow_.origin + flow_.bytes.Size() > 0x10000) {",
         "if (flow_.origin + flow_.bytes.Size() >= 0x10000) {", "source: a file ending at FFFFh runs past it"),
    Slip("src/cli/catalog.cpp", "  if (!folder.empty() && folder.back() == separators.front()) return folder + name;\n", "",
         "catalogue: a folder given with its separator gets a second one"),
    Slip("src/core/file_kind.cpp", "while (data.At(p) >= 0x01 && data.At(p) <= 0xFE) ++p;",
         "while (data.At(p) >= 0x01 && data.At(p) <= 0xFD) ++p;", "EDAS4 from tape: FEh ends a record's text"),
    Slip("src/views/program_analysis.cpp", "    case FileKind::KindPlainText:\n", "",
         "analysis: a plain text traced as code"),
    # Of the same kinds, thought up after them.
    Slip("src/z80/text_block.cpp", "(!rowOnly && i + 4 >= count_)", "(!rowOnly && i + 4 > count_)",
         "cursor position: the second column digit read past a text cut off after three"),
    Slip("src/cli/catalog.cpp", "folder.back() == separators.front()", "separators.find(folder.back()) != std::string_view::npos",
         "catalogue: a folder whose name ends in a backslash joined without a slash"),
    Slip("src/core/file_kind.cpp", "while (data.At(p) >= 0x01 && data.At(p) <= 0xFE) ++p;",
         "while (data.At(p) >= 0x02 && data.At(p) <= 0xFE) ++p;", "EDAS4 from tape: 01h ends a record's text"),
    Slip("src/views/program_analysis.cpp", "    case FileKind::KindEdasSource:\n", "",
         "analysis: an EDAS4 source traced as code"),
    Slip("src/views/program_analysis.cpp", "    case FileKind::KindBasic:\n", "",
         "analysis: a BASIC program traced as code"),
    Slip("src/views/program_analysis.cpp", "    case FileKind::KindBasicAsCode: return false;",
         "    case FileKind::KindBasicAsCode:\n    case FileKind::KindPackedText: return false;",
         "analysis: a self-displaying text's routine not traced"),
    Slip("src/z80/analysed_listing.cpp", "std::uint32_t last = 0x10000;  // no user's address",
         "std::uint32_t last = 0;  // no user's address", "cross references: a user at 0000h dropped"),
    Slip("src/z80/analysed_listing.cpp", "(callersShown > 0 && r.from == last)", "(r.from == last)",
         "label line: a caller at 0000h dropped"),
    Slip("src/z80/assembler_source.cpp", "return target < 0 || target > 0xFFFF;", "return target < 0 || target >= 0xFFFF;",
         "source: a JR to FFFFh written as DEFB"),
    Slip("src/z80/assembler_source.cpp", "return target < 0 || target > 0xFFFF;", "return target <= 0 || target > 0xFFFF;",
         "source: a JR to 0000h written as DEFB"),
    Slip("src/z80/assembler_source.cpp", "if (size >= 100) line.Char", "if (size > 100) line.Char",
         "source: a relative distance of 100 loses its hundreds"),
    Slip("src/z80/assembler_source.cpp", "if (size >= 10) line.Char", "if (size > 10) line.Char",
         "source: a relative distance of 10 loses its tens"),
    Slip("src/z80/assembler_source.cpp", "if (Digit(value, 3) > '9') Char('0');", "if (Digit(value, 3) >= '9') Char('0');",
         "source: a word from 9000h with a leading zero"),
    Slip("src/z80/assembler_source.cpp", "if (b >= 0xA0) text.text[text.size++] = '0';", "if (b > 0xA0) text.text[text.size++] = '0';",
         "source: A0h without its leading zero"),
    Slip("src/cli/catalog.cpp", "  constexpr std::size_t kNameLength = 16;", "  constexpr std::size_t kNameLength = 15;",
         "catalogue: a z80 name of sixteen characters cut"),
    Slip("src/views/z80_header_block.cpp", "FormatHex4(HeaderWord(header, kCrea + 2))", "FormatHex4(HeaderWord(header, kCrea + 4))",
         "z80 header: the creator's second word"),
    Slip("src/views/z80_header_block.cpp", "type > 0)", "type >= 0)", "z80 header: a type 00h written into the line"),
    Slip("src/views/packed_text.cpp", "byte < kFirstMinusRun ? ' ' : '-'", "byte <= kFirstMinusRun ? ' ' : '-'",
         "packed text: C0h a run of blanks"),
    Slip("src/views/plain_text.cpp", "? p + 2 : p + 1;", "? p + 1 : p + 1;", "plain text: CR LF two line ends"),
    Slip("src/core/file_kind.cpp", "(firstLinkHigh != 0x60 && firstLinkHigh != 0x61)", "(firstLinkHigh != 0x60 && firstLinkHigh != 0x62)",
         "BASIC as code: a first link into 61xxh"),
    Slip("src/core/file_kind.cpp", "      p += 4;\n", "      p += 3;\n", "start frame: a frame inside a partly matched one"),
    Slip("src/core/file_kind.cpp", "p = NextByte(data, kSignature[0], q + 1);", "p = NextByte(data, kSignature[0], q);",
         "packed text search: the mismatching byte tried again"),
    Slip("src/core/file_kind.cpp", "file.Size() <= kZ80HeaderSize) return", "file.Size() < kZ80HeaderSize) return",
         "z80 header type: a header without data taken for code"),
    Slip("src/core/file_kind.cpp", "    case 'P':\n", "", "z80 header type P forgotten"),
    Slip("src/core/file_kind.cpp", "return file.WordAt(0) == kBasicLoadAddress ? FileKind::KindBasic",
         "return file.WordAt(0) != 0 ? FileKind::KindBasic", "z80 header type B: any load address"),
    Slip("src/cli/listing_tool.cpp", "constexpr bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }",
         "constexpr bool IsControl(unsigned char byte) { return byte < 0x1F || byte == 0x7F; }",
         "terminal: 1Fh passed on raw"),
    Slip("src/shell/cp1252.cpp", "if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);\n  for",
         "if (code <= 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);\n  for",
         "UTF-8 to Windows-1252: U+0080 taken for 80h"),
    Slip("src/shell/cp1252.cpp", "for (unsigned i = 0; i < 32; ++i) {", "for (unsigned i = 0; i < 31; ++i) {",
         "UTF-8 to Windows-1252: U+0178 lost"),
    Slip("src/shell/cp1252.cpp", "if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];",
         "if (byte >= 0x80 && byte < 0x9F) return kHighControls[byte - 0x80];", "Windows-1252 code point of 9Fh"),
    Slip("src/shell/cp1252.cpp", "(code >= 0xD800 && code <= 0xDFFF)", "(code >= 0xD800 && code < 0xDFFF)",
         "UTF-8 reading: the last surrogate accepted"),
    Slip("src/shell/cp1252.cpp", "code > 0x10FFFF ||", "code >= 0x10FFFF ||", "UTF-8 reading: U+10FFFF refused"),
    Slip("src/shell/cp1252.cpp", "if (text.size() < length) return 0;", "if (text.size() + 1 < length) return 0;",
         "UTF-8 reading: a form cut off by the end read past it", sanitizer=True),
    Slip("src/views/edas_source.cpp", "if (static_cast<std::int64_t>(p) >= textEnd) break;",
         "if (static_cast<std::int64_t>(p) > textEnd) break;", "EDAS4: a record read at the text end"),
    Slip("src/views/edas_source.cpp", "while (data.Contains(p, 2)) {", "while (data.Contains(p, 1)) {",
         "EDAS4: a line number cut off by the end", sanitizer=True),
    Slip("src/views/basic_program.cpp", "while (data.Contains(p, 4)) {", "while (data.Contains(p, 3)) {",
         "BASIC: a line number cut off by the end"),
    Slip("src/views/z80_header_block.cpp", "constexpr std::size_t kNameLength = 16;", "constexpr std::size_t kNameLength = 15;",
         "z80 header block: a name of sixteen characters cut"),
    # The tables.
    Slip("src/z80/unprefixed_table.cpp", '{T("EX (SP),HL")}', '{T("EX (SP),IX")}', "decoder: E3h names IX"),
    Slip("src/z80/ed_table.cpp", '{T("SBC HL,"), Pair(P)}', '{T("ADC HL,"), Pair(P)}', "decoder: ED 42h as ADC"),
    Slip("src/z80/cb_table.cpp", '{T("RES "), BitNumber(), T(","), Reg(Z)}', '{T("SET "), BitNumber(), T(","), Reg(Z)}',
         "decoder: RES listed as SET"),
    Slip("src/z80/operand_tables.h", '    "(HL)",  // 6', '    "(IX)",  // 6', "registers: (HL) as (IX)"),
    Slip("src/views/basic_keywords.h", '"CHR$",      // CCh', '"CHR",       // CCh', "BASIC keyword CCh"),
    Slip("src/views/basic_keywords.h", '"PEEK",      // C5h', '"POKE",      // C5h', "BASIC keyword C5h"),
    Slip("src/z80/ac1_comments.cpp", '{0x0EB4, ";UP Joystickabfrage"},', '{0x0EB5, ";UP Joystickabfrage"},',
         "AC1 comments: joystick routine address"),
    Slip("src/z80/ac1_comments.cpp", '{0xE6, ";RAM-Disk Adresse LOW"},', '{0xE5, ";RAM-Disk Adresse LOW"},',
         "AC1 comments: RAM disk port"),
    Slip("src/z80/text_block.cpp", '";V.24 (Drucker) ein",             // 18\n    ";Ausgabe normal (Drucker aus)",   // 19',
         '";Ausgabe normal (Drucker aus)",   // 18\n    ";V.24 (Drucker) ein",             // 19',
         "control codes: 18h and 19h swapped"),
    Slip("src/core/char_convert.h", "case 0x1E: return 0xB5;", "case 0x1E: return 0xB6;", "later ROM: 1Eh not \u00b5"),
    Slip("src/core/char_convert.h", "case 0x16: return 0xA7;", "case 0x16: return 0xA6;", "later ROM: 16h not \u00a7"),
    Slip("src/core/char_convert.h", "case 0x7E: return 0xDF;", "case 0x7E: return 0xDE;", "AC1 umlauts: ~ not \u00df"),
    Slip("src/z80/assembler_source.cpp", "0x6D, 0x6E, 0x70, 0x71,", "0x6D, 0x6E, 0x71,", "source: IN (C) written for pasmo"),
    Slip("src/shell/preferences.cpp", 'Key<&Preferences::BlankAfterKeyword>("LEER")', 'Key<&Preferences::BlankAfterKeyword>("LEHR")',
         "preferences: the key of the keyword blank"),
    Slip("src/z80/frames.cpp", 'constexpr char kArgumentComment[] = ";Abfrage Argumente";',
         'constexpr char kArgumentComment[] = ";Abfrage Argument";', "Paket-X: the arguments' comment"),
    # The analysis.
    Slip("src/z80/program_flow.cpp", "0x20, 0x28, 0x30, 0x38, 0x66};", "0x20, 0x29, 0x30, 0x38, 0x66};",
         "ROM entries: RST 28h"),
    Slip("src/z80/program_flow.cpp", "      p += 4;\n    } else {\n      p += 1;\n    }",
         "      p += 4;\n    } else {\n      p += 2;\n    }", "entries: a frame after an odd number of zeros"),
    Slip("src/z80/program_flow.cpp", "if (bytes.At(p + 1) == 0x09 && bytes.At(p + 3) == 0x0D) {",
         "if (bytes.At(p + 1) == 0x09 && bytes.At(p + 2) == 0x0D) {", "entries: a frame's 0Dh looked for one byte early"),
    Slip("src/z80/data_run.h", "inline constexpr std::size_t kDataTextPerLine = 32;",
         "inline constexpr std::size_t kDataTextPerLine = 31;", "data text: 31 characters a line"),
    Slip("src/z80/data_run.h", "inline constexpr std::size_t kShortestDataText = 4;",
         "inline constexpr std::size_t kShortestDataText = 3;", "data text: three characters a DEFM"),
    # The source writer.
    Slip("src/z80/assembler_source.cpp", "    if (Length() < kSourceCommentColumn) {", "    if (Length() <= kSourceCommentColumn) {",
         "source: a comment glued to a line of 32 characters"),
    Slip("src/z80/assembler_source.cpp", "byte >= 0x20 && byte <= 0x7E && byte != '\"'", "byte >= 0x20 && byte < 0x7E && byte != '\"'",
         "source: a tilde not in the string"),
    Slip("src/z80/assembler_source.cpp", "const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20; };",
         "const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x1F; };",
         "source: a comment's 1Fh left raw"),
    Slip("src/z80/assembler_source.cpp", "text.remove_prefix(text.size() > 20 ? 20 : text.size());",
         "text.remove_prefix(text.size() > 19 ? 19 : text.size());", "source: the instruction in a DEFB's comment"),
    Slip("src/z80/assembler_source.cpp", "  if (distance == 0) return;\n", "", "source: a jump to itself as $+0"),
    # The file-name rule, the text views and the kind detection.
    Slip("src/core/file_loading.cpp", "if (std::count(name.begin(), name.end(), '_') == 3) {\n    const std::size_t first",
         "if (std::count(name.begin(), name.end(), '_') >= 3) {\n    const std::size_t first",
         "file name: four underscores taken as three"),
    Slip("src/core/file_loading.cpp",
         "NameFields(Stem(name));\n  std::size_t firstAddress = fields.size();\n"
         "  while (firstAddress > 0 && fields.size() - firstAddress < kAddressFields",
         "NameFields(Stem(name));\n  std::size_t firstAddress = fields.size();\n"
         "  while (firstAddress > 0 && fields.size() - firstAddress <= kAddressFields",
         "file name: four address fields"),
    Slip("src/core/file_loading.cpp", "const std::size_t third = name.rfind('_');", "const std::size_t third = name.find('_');",
         "file name: the start from the first field of three"),
    Slip("src/core/file_loading.cpp", "    if (!IsHexField(digits)) return std::nullopt;\n", "",
         "file name: a start field that is no address"),
    Slip("src/core/file_loading.cpp", "return static_cast<std::uint16_t>(ParseHex(fields[firstAddress + 2]));",
         "return static_cast<std::uint16_t>(ParseHex(fields[firstAddress + 1]));", "file name: the end taken for the start"),
    Slip("src/core/file_loading.cpp", "  if (fields.size() - firstAddress < kAddressFields) return std::nullopt;\n", "",
         "file name: a start from fewer than three fields", sanitizer=True),
    Slip("src/core/file_loading.cpp", "if (fields.size() < 2 || firstAddress == fields.size()) return std::nullopt;",
         "if (fields.size() < 1 || firstAddress == fields.size()) return std::nullopt;", "file name: a name of one field"),
    Slip("src/core/file_loading.cpp", "return field.size() == 4 &&", "return field.size() >= 4 &&", "file name: five hex digits"),
    Slip("src/core/file_loading.cpp", "const auto isSeparator = [](char c) { return c == '_' || c == ' '; };",
         "const auto isSeparator = [](char c) { return c == '_'; };", "file name: blanks separate nothing"),
    Slip("src/core/file_loading.cpp", "return extension.size() == 3 &&", "return extension.size() >= 3 &&", "file name: .COMX a .COM"),
    Slip("src/views/plain_text.cpp", "  if (byte == kLineFeed) return p + 1;\n", "", "plain text: a lone LF no line end"),
    Slip("src/views/packed_text.cpp", "while (places < line.room && p < text.Size()", "while (places <= line.room && p < text.Size()",
         "packed text: a character past the screen's width", sanitizer=True),
    Slip("src/views/basic_program.cpp", "    if (byte == kQuote) return p;\n", "", "BASIC: a string's closing quote"),
    Slip("src/views/basic_program.cpp", "bool IsProgramEnd(ByteView data, std::size_t p) { return data.WordAt(p) == 0; }",
         "bool IsProgramEnd(ByteView data, std::size_t p) { return data.WordAt(p) <= 0; }", "BASIC: a link cut off ends the program"),
    Slip("src/core/file_kind.cpp", "if (data.At(p + 1) == 0x0C) return Found(FileKind::KindCode);\n    p = NextByte(data, 0xDF, p + 2);",
         "if (data.At(p + 1) == 0x0C) return Found(FileKind::KindCode);\n    p = NextByte(data, 0xDF, p + 1);",
         "RST 18h rule: DF DF 0C found"),
    Slip("src/core/file_kind.cpp", "if (data.Empty()) return std::nullopt;", "if (data.Size() < 2) return std::nullopt;",
         "plain text: one byte no text"),
    # The catalogue.
    Slip("src/cli/catalog.cpp", 'header.name.erase(0, header.name.find_first_not_of(\' \'));\n', "",
         "catalogue: a z80 name's leading blanks kept"),
    Slip("src/cli/catalog.cpp", 'if (format_ == CatalogFormat::Json) out_.Write(first_ ? "]\\n" : "\\n]\\n");',
         'if (format_ == CatalogFormat::Json) out_.Write("\\n]\\n");', "catalogue: an empty JSON list"),
    # Buffers used again: what an earlier, longer line or unit left there.
    Slip("src/z80/assembler_source.cpp", "    state_.Lines.Clear();\n", "",
         "source: a unit's comment lines keep those of the one before"),
    Slip("src/views/hex_dump.cpp", "std::memset(line, ' ', kRightColumn);", "std::memset(line, ' ', 7);",
         "hex dump: a short last line keeps the bytes of the full one before"),
    # Cases of a switch.
    Slip("src/z80/assembler_source.cpp", "      if (lookup.kind == CommentKind::Port) line.Comment(lookup.text);\n", "",
         "source: a port's comment left out"),
    Slip("src/core/file_kind.cpp", 'case FileKind::KindPackedTextFound: return "Textdatei, selbstanzeigend";',
         'case FileKind::KindPackedTextFound: return "Textdatei, selbstanzeigend ";', "kind text 21"),
    Slip("src/views/view_builder.cpp", "    case FileKind::KindBasic:\n    case FileKind::KindBasicAsCode: return Renderer::BasicProgram;",
         "    case FileKind::KindBasic: return Renderer::BasicProgram;", "view: BASIC saved as code not listed as BASIC"),
    # A path cut at its separator.
    Slip("src/core/file_loading.cpp", "std::string_view() : path.substr(0, last + 1));", "std::string_view() : path.substr(0, last));",
         "a path's folder without its separator"),
    # The analysis' rules: their bounds and constants.
    Slip("src/z80/code_evidence.cpp", "constexpr std::size_t kJumpsAlone = 3;", "constexpr std::size_t kJumpsAlone = 4;",
         "rules: three jumps in a row no block"),
    Slip("src/z80/code_evidence.cpp", "(atStart && count >= 2)", "(atStart && count >= 3)",
         "rules: two jumps at the start no block"),
    Slip("src/z80/code_evidence.cpp", "address >= kRomEntryList && address < kRomEntryListEnd &&",
         "address >= kRomEntryList && address <= kRomEntryListEnd &&", "rules: a jump at 0800h in the ROM's entry list"),
    Slip("src/z80/code_evidence.cpp", "constexpr std::uint16_t kRomEntryList = 0x07E8;", "constexpr std::uint16_t kRomEntryList = 0x07EB;",
         "rules: the ROM's entry list without its first jump"),
    Slip("src/z80/code_evidence.cpp", "constexpr std::size_t kUnnamedWords = 4;", "constexpr std::size_t kUnnamedWords = 5;",
         "rules: an unnamed table of four words"),
    Slip("src/z80/code_evidence.cpp", "constexpr std::uint16_t kRamVectorsEnd = 0x181A;", "constexpr std::uint16_t kRamVectorsEnd = 0x1818;",
         "rules: the last RAM vector"),
    Slip("src/z80/code_evidence.cpp", "constexpr std::uint16_t kPageZeroVectorsEnd = 0x0040;",
         "constexpr std::uint16_t kPageZeroVectorsEnd = 0x0038;", "rules: the vector of RST 38h"),
    Slip("src/z80/code_evidence.cpp", "constexpr int kShortestRoutine = 2;", "constexpr int kShortestRoutine = 3;",
         "rules: a routine of two instructions"),
    Slip("src/z80/code_evidence.cpp", "constexpr int kUseSearch = 8;", "constexpr int kUseSearch = 7;",
         "rules: the use of a load searched one instruction short"),
    Slip("src/z80/code_evidence.cpp", "constexpr std::size_t kShortestTable = 2;", "constexpr std::size_t kShortestTable = 3;",
         "rules: a table of two words"),
    Slip("src/z80/code_evidence.cpp", "constexpr int kLongestRoutine = 32;", "constexpr int kLongestRoutine = 31;",
         "rules: a routine of 32 instructions"),
    Slip("src/z80/code_evidence.cpp", "if (op == 0xC9) return previous == 0xFB;", "if (op == 0xC9) return previous == 0xF3;",
         "rules: an interrupt routine ends in DI and RET"),
    Slip("src/z80/code_evidence.cpp", "if (op == 0xED && bytes.At(at + 1) == 0x4D) return true;",
         "if (op == 0xED && bytes.At(at + 1) == 0x45) return true;", "rules: an interrupt routine ends in RETN"),
    Slip("src/z80/code_evidence.cpp", "for (unsigned low = 0; low < 0x100; low += 2)", "for (unsigned low = 0; low < 0xFE; low += 2)",
         "rules: the last vector of an interrupt page"),
    Slip("src/z80/code_evidence.cpp", "if (run == 3) return after >= 0x80 && Letter(after & 0x7F);",
         "if (run == 3) return false;", "rules: a title of three letters and one with bit 7"),
    Slip("src/z80/code_evidence.cpp", "if (run >= 8) return letters >= 4;", "if (run >= 8) return letters >= 5;",
         "rules: eight characters with four letters no title"),
    Slip("src/z80/code_evidence.cpp", "if (run < 3 || letters < 3) return false;", "if (run < 4 || letters < 3) return false;",
         "rules: a title of three characters"),
    Slip("src/z80/code_evidence.cpp", "constexpr std::size_t kLongestTitle = 64;", "constexpr std::size_t kLongestTitle = 63;",
         "rules: a frame's title of 64 characters"),
    Slip("src/z80/code_evidence.cpp", "? at + 2 : at + 1;", "? at + 1 : at + 1;", "rules: the zero behind a title's line end"),
    Slip("src/z80/inline_parameters.cpp", "constexpr int kTakenWithin = 4;", "constexpr int kTakenWithin = 3;",
         "rules: the return address taken by the fourth instruction"),
    Slip("src/z80/inline_parameters.cpp", "constexpr int kMostFixed = 8;", "constexpr int kMostFixed = 7;",
         "rules: eight bytes stepped over"),
    Slip("src/z80/inline_parameters.cpp", "constexpr std::size_t kLongestInlineText = 256;",
         "constexpr std::size_t kLongestInlineText = 255;", "rules: an inline text of 256 bytes"),
]
# fmt: on


def run(command, cwd=None, timeout=None, env=None):
    return subprocess.run(command, cwd=cwd, timeout=timeout, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, errors="replace")


def copy_tree(target: Path):
    """The tracked files and those not yet added, copied where they differ, so that builds stay incremental;
    what the sources no longer hold goes from the copy too."""
    listed = run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "-z"], cwd=ROOT).stdout
    names = {name for name in listed.split("\0") if name and (ROOT / name).is_file()}
    for name in names:
        source = ROOT / name
        copy = target / name
        if copy.is_file() and copy.read_bytes() == source.read_bytes():
            continue
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(source, copy)  # stamped now, so that the build takes it whatever the source's time
    for copy in [path for path in target.rglob("*") if path.is_file()]:
        if copy.relative_to(target).as_posix() not in names:
            copy.unlink()


def configure(tree: Path, build: Path, sanitize: bool):
    command = ["cmake", "-S", str(tree), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
               "-DCMAKE_CXX_FLAGS_DEBUG=-O1", "-DQUARNEL_QT=OFF", "-DQUARNEL_TESTS=ON",
               f"-DQUARNEL_SANITIZE={'ON' if sanitize else 'OFF'}"]
    if shutil.which("ccache"):
        command.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
    result = run(command)
    if result.returncode != 0:
        sys.exit("plant_faults: configuring failed\n" + result.stdout)


def build_copy(build: Path, jobs: int) -> bool:
    return run(["cmake", "--build", str(build), "-j", str(jobs)], timeout=1800).returncode == 0


def suite_passes(build: Path, jobs: int) -> tuple[bool, str]:
    """True when every test passes; else the first that failed."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:abort_on_error=1", UBSAN_OPTIONS="halt_on_error=1",
               QT_QPA_PLATFORM="offscreen")
    try:
        result = run(["ctest", "--test-dir", str(build), "-j", str(jobs), "--timeout", "120", "--stop-on-failure",
                      "-E", "^NamingRule"], env=env, timeout=1800)
    except subprocess.TimeoutExpired:
        return False, "(the suite ran out of time)"
    if result.returncode == 0:
        return True, ""
    failed = [line.strip() for line in result.stdout.splitlines() if "***" in line or "(Failed)" in line]
    return False, failed[0] if failed else "(failed)"


def plant(slip: Slip, tree: Path) -> str | None:
    """Writes the slip into the copy; returns the original text, or None when the slip is stale."""
    path = tree / slip.path
    if not path.is_file():
        return None
    original = path.read_text(encoding="utf-8")
    if original.count(slip.old) != 1:
        return None
    path.write_text(original.replace(slip.old, slip.new), encoding="utf-8")
    return original


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build-faults"), help="folder for the copy and its build")
    parser.add_argument("--jobs", type=int, default=4, help="build and test jobs (at most 4 on a shared machine)")
    parser.add_argument("--sanitize", action="store_true", help="build with AddressSanitizer and UBSan")
    parser.add_argument("--only", default="", help="only the slips whose file or description holds this text")
    parser.add_argument("--sanitizer-slips", action="store_true", help="only the slips that need the sanitizers")
    parser.add_argument("--later", action="store_true", help="the second set of slips instead of the first")
    parser.add_argument("--gaps", action="store_true", help="the third set of slips instead of the first")
    parser.add_argument("--list", action="store_true", help="list the slips and stop")
    options = parser.parse_args()

    chosen = GAP_SLIPS if options.gaps else LATER_SLIPS if options.later else SLIPS
    slips = [s for s in chosen if (options.only in s.path or options.only in s.what)
             and (s.sanitizer or not options.sanitizer_slips)]
    if options.list:
        for slip in slips:
            print(f"{slip.path}: {slip.what}{' (sanitizer)' if slip.sanitizer else ''}")
        return 0

    folder = Path(options.build).resolve()
    tree = folder / "tree"
    build = folder / ("build-sanitize" if options.sanitize else "build")
    tree.mkdir(parents=True, exist_ok=True)
    copy_tree(tree)
    configure(tree, build, options.sanitize)
    print(f"plant_faults: building the copy in {build}", flush=True)
    if not build_copy(build, options.jobs):
        sys.exit("plant_faults: the copy does not build without a slip")
    passes, failed = suite_passes(build, options.jobs)
    if not passes:
        sys.exit(f"plant_faults: the suite fails without a slip: {failed}")

    outcomes = []
    for number, slip in enumerate(slips, 1):
        started = time.monotonic()
        original = plant(slip, tree)
        if original is None:
            outcome, detail = "stale", "its text is not once in the file"
        else:
            try:
                if not build_copy(build, options.jobs):
                    outcome, detail = "refused by the build", ""
                else:
                    passes, failed = suite_passes(build, options.jobs)
                    outcome, detail = ("SURVIVED", "") if passes else ("caught", failed)
            finally:
                (tree / slip.path).write_text(original, encoding="utf-8")
        outcomes.append((slip, outcome, detail))
        print(f"[{number}/{len(slips)}] {outcome:20} {slip.path}: {slip.what}"
              f"{' (sanitizer)' if slip.sanitizer else ''}  {time.monotonic() - started:.0f} s"
              f"{'  ' + detail if detail else ''}", flush=True)
    build_copy(build, options.jobs)  # leave the copy's build without a slip

    counted = [o for o in outcomes if o[1] != "stale"]
    survivors = [o for o in counted if o[1] == "SURVIVED"]
    lines = [f"planted {len(counted)} slips ({'with' if options.sanitize else 'without'} the sanitizers): "
             f"{len(survivors)} survived ({100 * len(survivors) / max(1, len(counted)):.0f} %), "
             f"{sum(o[1] == 'refused by the build' for o in counted)} refused by the build, "
             f"{len(outcomes) - len(counted)} stale"]
    lines += [f"  survived: {s.path}: {s.what}{' (sanitizer)' if s.sanitizer else ''}" for s, _, _ in survivors]
    lines += [f"  stale: {s.path}: {s.what}" for s, o, _ in outcomes if o == "stale"]
    report = "\n".join(lines) + "\n"
    chosen_name = "-gaps" if options.gaps else "-later" if options.later else ""
    name = "report" + chosen_name + ("-sanitize" if options.sanitize else "") + ".txt"
    (folder / name).write_text(report, encoding="utf-8")
    print(report, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
