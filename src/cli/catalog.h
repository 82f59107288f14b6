// quarnel-listing --catalog: one row for every file of a collection, what the
// viewer would make of it, as TSV or JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/listing_options.h"
#include "cli/text_output.h"
#include "core/codes.h"
#include "core/file_port.h"

namespace quarnel {

// The fields of a z80 header, as its block in the listing shows them.
struct Z80HeaderFields {
  std::string name;  // up to sixteen characters, ended early by 00h, without blanks around; Windows-1252
  char type = 0;     // PTYP
  std::uint16_t load = 0;
  std::uint16_t end = 0;
  std::uint16_t start = 0;
};

struct CatalogRow {
  std::string path;
  // Set when the file could not be loaded: the German reason, Windows-1252;
  // the other fields are then left out, but for the size of a file too long.
  std::optional<std::string> failure;
  std::optional<std::uint64_t> size;
  std::optional<Z80HeaderFields> header;
  std::uint16_t startAddress = 0;  // the start address of the dump and of the reassembly
  FileKind kind = FileKind::KindUnknown;
  std::uint16_t crc = 0;  // CRC (SDLC) of the whole file
  // A file of a recording with bad blocks: its fields are given all the same,
  // and the failure names the blocks.
  bool keptWithFailure = false;
};

// The files to catalogue, in order: every path given that is no folder as it
// is, and for a folder every file under it, each folder's entries in name
// order; folders under it that are symbolic links are not followed. A folder
// that cannot be read gives a row of its own with the reason.
struct CatalogEntry {
  std::string path;
  std::optional<std::string> failure;  // Windows-1252
};
// Opens the entry's file without a hold.
using OpenEntry = std::function<OpenedFile()>;
// Calls `visit` for every entry in that order, while the folder that holds it
// is open: a folder is walked relative to its parent and its files are opened
// relative to it, so that no path, however long, is handed to the system.
void WalkCatalog(const std::vector<std::string>& paths, FilePort& files,
                 const std::function<void(const CatalogEntry&, const OpenEntry&)>& visit);
// The entries alone.
std::vector<CatalogEntry> CatalogEntries(const std::vector<std::string>& paths, FilePort& files);

// Loads the file without a hold and recognises it as the viewer does.
CatalogRow CatalogFile(const std::string& path, FilePort& files);
// The same for the file of an entry, opened by `open`.
CatalogRow CatalogFile(const std::string& path, const OpenEntry& open, std::string_view separators);
// The same for bytes at hand, such as a file of a recording, under that path.
CatalogRow CatalogBytes(const std::string& path, std::vector<std::uint8_t> bytes);

// A field's text in the catalogue's forms: UTF-8 made valid, a TSV field, a JSON string.
std::string ValidUtf8(std::string_view bytes);
std::string CatalogTsvField(std::string_view utf8);
std::string CatalogJsonString(std::string_view utf8);

// The header row (TSV) or the opening bracket (JSON), the rows one by one,
// then the end; UTF-8.
class CatalogWriter {
 public:
  CatalogWriter(CatalogFormat format, TextOutput& out);
  void Row(const CatalogRow& row);
  void End();

 private:
  CatalogFormat format_;
  TextOutput& out_;
  bool first_ = true;
};

// The whole run, into `out` or, given an output path, into that file as every
// save writes a file; returns 0, or 1 when any file could not be loaded or the
// output was not written. A recording among the paths gives a row for each of
// its files, from its channel.
int RunCatalog(const std::vector<std::string>& paths, CatalogFormat format, const std::optional<std::string>& output,
               FilePort& files, TextOutput& out, TextOutput& err, tape::Channel channel = tape::Channel::Mix);

}  // namespace quarnel
