#include "cli/catalog.h"

#include <algorithm>
#include <array>
#include <functional>

#include "cli/tape_tool.h"
#include "core/file_failure.h"
#include "core/file_kind.h"
#include "core/file_loading.h"
#include "core/number_format.h"
#include "core/z80_header.h"
#include "shell/cp1252.h"
#include "shell/listing_writer.h"
#include "views/crc16.h"

namespace quarnel {
namespace {

// --- The files ---------------------------------------------------------------

using Visit = std::function<void(const CatalogEntry&, const OpenEntry&)>;

// A folder given with its separator at the end gets no second one. Only the
// separator a path is joined with counts: the POSIX port lists "\\" as well,
// where a file's name is cut from its path, but on POSIX a folder whose name
// ends in a backslash still needs its slash.
std::string Joined(const std::string& folder, const std::string& name, std::string_view separators) {
  if (!folder.empty() && folder.back() == separators.front()) return folder + name;
  return folder + separators.front() + name;
}

// The reason a folder gives no entries: why it could not be opened or read.
std::string FolderFailure(FileFailure failure) {
  return std::string(FailureReason(failure == FileFailure::NoPermission || failure == FileFailure::LinkLoop ||
                                           failure == FileFailure::NameTooLong
                                       ? failure
                                       : FileFailure::ReadError));
}

// A folder's entries in name order; a folder that cannot be read gives a failure row.
void WalkFolder(HeldFolder& folder, const std::string& path, std::string_view separators, const Visit& visit) {
  FileFailure failure = FileFailure::None;
  std::optional<std::vector<FolderEntry>> entries = folder.Entries(failure);
  if (!entries) {
    visit({path, FolderFailure(failure)}, {});
    return;
  }
  std::sort(entries->begin(), entries->end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  for (const FolderEntry& entry : *entries) {
    const std::string child = Joined(path, entry.name, separators);
    switch (entry.kind) {
      // A symbolic link to a folder is listed by nothing: it is not followed.
      case FolderEntry::Kind::LinkToFolder: break;
      case FolderEntry::Kind::Folder: {
        OpenedFolder inner = folder.OpenFolder(entry.name);
        if (inner.folder) {
          WalkFolder(*inner.folder, child, separators, visit);
        } else {
          visit({child, FolderFailure(inner.failure)}, {});
        }
        break;
      }
      case FolderEntry::Kind::Other:
        visit({child, std::nullopt}, [&folder, &entry] { return folder.OpenFile(entry.name, FileHold::None); });
        break;
    }
  }
}

// --- One file ----------------------------------------------------------------

// Keeps the kind line and the message a failed load shows.
class CatalogHost final : public ViewHost {
 public:
  void SetStatusText(StatusField, std::string_view) override {}
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override {
    failure = box.reason.empty() ? box.text : box.reason;
    return MessageAnswer::Ok;
  }
  void UpdateMenus() override {}

  std::string failure;
};

Z80HeaderFields HeaderFields(ByteView file) {
  Z80HeaderFields header;
  header.load = Z80HeaderWord(file, z80_header::kLoad);
  header.end = Z80HeaderWord(file, z80_header::kEnd);
  header.start = Z80HeaderWord(file, z80_header::kStart);
  header.type = static_cast<char>(std::max(file.At(z80_header::kType), 0));
  header.name = Z80HeaderName(file);
  // Names are padded with blanks to their sixteen characters.
  header.name.erase(0, header.name.find_first_not_of(' '));
  header.name.erase(header.name.find_last_not_of(' ') + 1);
  return header;
}

// --- Text ----------------------------------------------------------------------

}  // namespace

// The bytes as UTF-8: a path is taken as it is where it is UTF-8, and each
// byte that is not becomes U+FFFD, so that the output is UTF-8 throughout.
std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    out.append(length == 0 ? std::string_view("\357\277\275") : bytes.substr(0, length));
    bytes.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

namespace {

// A TSV field holds no tab or line end: those and the other control
// characters are written as backslash sequences. A backslash stays as it is,
// so that Windows paths read as they are written.
std::string TsvField(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\t': out.append("\\t"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out.append("\\x").append(FormatHex4(byte).substr(2));
        } else {
          out.push_back(c);
        }
    }
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20) {
      out.append("\\u").append(FormatHex4(byte));
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

// One row's fields in column order, each as UTF-8 text or nothing.
struct Field {
  const char* name;
  std::optional<std::string> text;
  bool quoted;  // JSON: a string (or true/false and numbers when not)
};

constexpr std::size_t kFieldCount = 13;

std::array<Field, kFieldCount> Fields(const CatalogRow& row) {
  const bool loaded = !row.failure || row.keptWithFailure;
  const Z80HeaderFields* header = row.header ? &*row.header : nullptr;
  const auto hex = [](std::uint16_t value) { return std::optional<std::string>(FormatHex4(value)); };
  const auto ifLoaded = [loaded](std::optional<std::string> text) { return loaded ? text : std::nullopt; };
  const auto ifHeader = [header](auto make) {
    return header ? std::optional<std::string>(make(*header)) : std::nullopt;
  };
  return {{
      {"path", ValidUtf8(row.path), true},
      {"size", row.size ? std::optional<std::string>(std::to_string(*row.size)) : std::nullopt, false},
      {"z80_header", ifLoaded(header ? "true" : "false"), false},
      {"z80_name", ifHeader([](const Z80HeaderFields& h) { return Cp1252ToUtf8(h.name); }), true},
      {"z80_type", ifHeader([](const Z80HeaderFields& h) { return Cp1252ToUtf8(std::string(1, h.type)); }), true},
      {"z80_load", ifHeader([](const Z80HeaderFields& h) { return FormatHex4(h.load); }), true},
      {"z80_end", ifHeader([](const Z80HeaderFields& h) { return FormatHex4(h.end); }), true},
      {"z80_start", ifHeader([](const Z80HeaderFields& h) { return FormatHex4(h.start); }), true},
      {"start_address", ifLoaded(hex(row.startAddress)), true},
      {"kind_code", ifLoaded(std::to_string(static_cast<int>(row.kind))), false},
      {"kind", ifLoaded(Cp1252ToUtf8(KindText(row.kind))), true},
      {"crc", ifLoaded(hex(row.crc)), true},
      {"error", row.failure ? std::optional<std::string>(Cp1252ToUtf8(*row.failure)) : std::nullopt, true},
  }};
}

// What the viewer makes of the loaded file.
void RecogniseLoaded(ViewState& state, ViewHost& host, CatalogRow& row) {
  DetectFileKind(state, host);
  const ByteView file = state.File.All();
  row.size = state.File.Size;
  row.kind = state.CurrentKind;
  row.crc = Crc16Sdlc(file.Data(), file.Size());
  if (state.File.HasZ80Header) row.header = HeaderFields(file);
  // As the view builder does: behind a z80 header the dump and the reassembly start at AADR.
  row.startAddress = row.header ? row.header->load : static_cast<std::uint16_t>(state.DisplayAddress);
}

}  // namespace

std::string CatalogTsvField(std::string_view utf8) { return TsvField(utf8); }
std::string CatalogJsonString(std::string_view utf8) { return JsonString(utf8); }

void WalkCatalog(const std::vector<std::string>& paths, FilePort& files, const Visit& visit) {
  for (const std::string& path : paths) {
    // A folder named on the command line is taken even through a symbolic link.
    OpenedFolder opened = files.OpenFolder(path);
    if (opened.folder) {
      WalkFolder(*opened.folder, path, files.PathSeparators(), visit);
    } else {
      visit({path, std::nullopt}, [&files, &path] { return files.OpenForReading(path, FileHold::None); });
    }
  }
}

std::vector<CatalogEntry> CatalogEntries(const std::vector<std::string>& paths, FilePort& files) {
  std::vector<CatalogEntry> entries;
  WalkCatalog(paths, files, [&entries](const CatalogEntry& entry, const OpenEntry&) { entries.push_back(entry); });
  return entries;
}

CatalogRow CatalogFile(const std::string& path, FilePort& files) {
  return CatalogFile(
      path, [&files, &path] { return files.OpenForReading(path, FileHold::None); }, files.PathSeparators());
}

CatalogRow CatalogFile(const std::string& path, const OpenEntry& open, std::string_view separators) {
  CatalogRow row;
  row.path = path;
  ViewState state;
  CatalogHost host;
  state.File.Path = path;
  if (!LoadOpenedFile(state, open(), separators, host)) {
    row.failure = host.failure;
    // A file too long is a file all the same: what it holds tells the collection's owner what it is.
    if (host.failure == kFileTooLong) {
      if (const OpenedFile opened = open(); opened.file) {
        row.size = opened.file->Size();
      }
    }
    return row;
  }
  RecogniseLoaded(state, host, row);
  CloseFile(state, host);
  return row;
}

CatalogRow CatalogBytes(const std::string& path, std::vector<std::uint8_t> bytes) {
  CatalogRow row;
  row.path = path;
  ViewState state;
  CatalogHost host;
  state.File.Path = path;
  state.File.Size = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), kMaxFileSize));
  bytes.resize(state.File.Size);
  state.File.Bytes = std::move(bytes);
  state.File.Loaded = true;
  RecogniseLoaded(state, host, row);
  return row;
}

CatalogWriter::CatalogWriter(CatalogFormat format, TextOutput& out) : format_(format), out_(out) {
  if (format_ == CatalogFormat::Json) {
    out_.Write("[");
    return;
  }
  std::string header;
  for (const Field& field : Fields(CatalogRow{})) header.append(field.name).push_back('\t');
  header.back() = '\n';
  out_.Write(header);
}

void CatalogWriter::Row(const CatalogRow& row) {
  std::string line;
  if (format_ == CatalogFormat::Tsv) {
    for (const Field& field : Fields(row)) line.append(field.text ? TsvField(*field.text) : "").push_back('\t');
    line.back() = '\n';
  } else {
    line = first_ ? "\n  {" : ",\n  {";
    bool firstField = true;
    for (const Field& field : Fields(row)) {
      line.append(firstField ? "" : ", ").append(JsonString(field.name)).append(": ");
      line.append(!field.text ? "null" : field.quoted ? JsonString(*field.text) : *field.text);
      firstField = false;
    }
    line.push_back('}');
  }
  first_ = false;
  out_.Write(line);
}

void CatalogWriter::End() {
  if (format_ == CatalogFormat::Json) out_.Write(first_ ? "]\n" : "\n]\n");
}

namespace {

// The catalogue as a file of its own, written as every save writes one.
class CatalogFileOutput final : public TextOutput {
 public:
  explicit CatalogFileOutput(PendingFile& file) : file_(file) {}
  void Write(std::string_view text) override {
    if (!failed_) failed_ = !file_.Write(text);
  }
  bool Flush() override { return !failed_; }

 private:
  PendingFile& file_;
  bool failed_ = false;
};

void Report(TextOutput& err, std::string_view text, std::string_view reason = {}) {
  std::string message = Cp1252ToUtf8(text) + "\n";
  if (!reason.empty()) message.append(Cp1252ToUtf8(reason)).push_back('\n');
  err.Write(message);
  err.Flush();
}

// Every row into `out`; true when any file failed.
bool WriteRows(const std::vector<std::string>& paths, CatalogFormat format, FilePort& files, TextOutput& out,
               tape::Channel channel) {
  CatalogWriter writer(format, out);
  bool anyFailed = false;
  WalkCatalog(paths, files, [&](const CatalogEntry& entry, const OpenEntry& open) {
    if (!entry.failure) {
      if (const std::optional<std::vector<CatalogRow>> rows = RecordingCatalogRows(entry.path, open, channel)) {
        for (const CatalogRow& row : *rows) {
          anyFailed = anyFailed || row.failure.has_value();
          writer.Row(row);
        }
        return;
      }
    }
    CatalogRow row;
    if (entry.failure) {
      row.path = entry.path;
      row.failure = entry.failure;
    } else {
      row = CatalogFile(entry.path, open, files.PathSeparators());
    }
    anyFailed = anyFailed || row.failure.has_value();
    writer.Row(row);
  });
  writer.End();
  return anyFailed;
}

}  // namespace

int RunCatalog(const std::vector<std::string>& paths, CatalogFormat format, const std::optional<std::string>& output,
               FilePort& files, TextOutput& out, TextOutput& err, tape::Channel channel) {
  if (!output) {
    const bool anyFailed = WriteRows(paths, format, files, out, channel);
    if (!out.Flush()) {
      Report(err, kWriteFailed);
      return 1;
    }
    return anyFailed ? 1 : 0;
  }
  const CreatedFile created = files.CreateReplacing(*output);
  if (!created.file) {
    Report(err, kCreateFailed, FailureReason(created.failure));
    return 1;
  }
  CatalogFileOutput file(*created.file);
  const bool anyFailed = WriteRows(paths, format, files, file, channel);
  if (!file.Flush() || !created.file->Commit()) {
    Report(err, kWriteFailed);
    return 1;
  }
  return anyFailed ? 1 : 0;
}

}  // namespace quarnel
