/*
 * Lists the files of a tape recording, writes them out as z80 files, loads one of them for a
 * listing, or turns them into catalogue rows. ContentsRows puts files and unknown signals into one
 * time-ordered list, which both RunTapeContents and RecordingCatalogRows work from. A file's
 * number is its index in the recording's contents plus one, and LoadTapeFile takes that same
 * number back. The rows point into the contents, which must therefore outlive them.
 */
#include "cli/tape_tool.h"

#include "core/file_loading.h"
#include "core/number_format.h"
#include "shell/cp1252.h"
#include "shell/listing_writer.h"
#include "shell/recording_list.h"
#include "tape/recording.h"
#include "tape/z80_image.h"

namespace quarnel {
namespace {

// This text and the next end in a space because the number or the folder is appended directly.
constexpr char kNoSuchTapeFile[] = "Die Aufnahme hat keine Datei ";
constexpr char kFolderNotMade[] = "Ordner nicht anlegbar: ";
// Names tried for one file where others keep taking them between the look and the write.
constexpr int kNameAttempts = 100;

// The German message of a recording that could not be opened or read, Windows-1252.
std::string FailureOf(const RecordingOpening& opening) {
  // The opening's own reason stands alone; otherwise the general message is used, with the
  // failure's reason on a second line if there is one.
  if (!opening.reason.empty()) return opening.reason;
  const std::string_view reason = FailureReason(opening.failure);
  return std::string(kOpenFailed) + (reason.empty() ? "" : "\n" + std::string(reason));
}

void Report(TextOutput& err, const std::string& cp1252) {
  const std::string message = Cp1252ToUtf8(cp1252) + "\n";
  err.Write(message);
  err.Flush();
}

// --- The table of contents --------------------------------------------------------

struct ContentsRow {
  std::optional<std::size_t> number;  // of a file; nothing for an unknown signal
  // Null for an unknown signal; otherwise it points into the TapeContents and does not own the
  // file.
  const tape::TapeFile* file = nullptr;
  double time = 0;
  std::string remark;                  // Windows-1252
  std::optional<std::string> written;  // --extract: where the file went
};

// One value of a row, ready for both formats. Without text it becomes an empty TSV field or a JSON
// null; quoted matters for JSON only, where numbers such as the block count stand bare.
struct Column {
  const char* name;
  std::optional<std::string> text;  // UTF-8
  bool quoted;
};

// The one place that fixes the columns and their order, for the TSV header, the TSV rows and the
// JSON objects alike. It has to work on a default ContentsRow too, since the header is made from
// one.
std::vector<Column> Columns(const ContentsRow& row, bool extracting) {
  const tape::TapeFile* f = row.file;
  // Calls make only where there is a file, so the columns of an unknown signal stay empty instead
  // of reading through a null pointer.
  const auto ifFile = [f](auto make) { return f ? std::optional<std::string>(make(*f)) : std::nullopt; };
  std::vector<Column> columns = {
      {"number", row.number ? std::optional<std::string>(std::to_string(*row.number)) : std::nullopt, false},
      {"format", ifFile([](const tape::TapeFile& t) { return std::string(tape::FormatName(t.format)); }), true},
      {"name", ifFile([](const tape::TapeFile& t) { return Cp1252ToUtf8(t.name); }), true},
      {"load", ifFile([](const tape::TapeFile& t) { return FormatHex4(t.load); }), true},
      {"end", ifFile([](const tape::TapeFile& t) { return FormatHex4(t.end); }), true},
      {"run", f && f->run ? std::optional<std::string>(FormatHex4(*f->run)) : std::nullopt, true},
      {"blocks", ifFile([](const tape::TapeFile& t) { return std::to_string(t.blocks.size()); }), false},
      {"bad_blocks", ifFile([](const tape::TapeFile& t) { return std::to_string(t.BadBlockCount()); }), false},
      {"time", tape::FormatTapeTime(row.time), true},
      {"remark", row.remark.empty() ? std::nullopt : std::optional<std::string>(Cp1252ToUtf8(row.remark)), true},
  };
  // Depends on extracting and not on row.written, so that a file that could not be written still
  // has the column and the rows match the header.
  if (extracting) {
    columns.push_back({"file", row.written ? std::optional<std::string>(ValidUtf8(*row.written)) : std::nullopt, true});
  }
  return columns;
}

std::string Joined(const std::vector<std::string>& remarks) {
  std::string text;
  // The separator goes before each remark but the first: "a" and "b" give "a; b", and no remarks
  // give an empty text, which Columns shows as no value.
  for (const std::string& remark : remarks) text += (text.empty() ? "" : "; ") + remark;
  return text;
}

// The files and the unknown signals in time order.
std::vector<ContentsRow> ContentsRows(const tape::TapeContents& contents) {
  std::vector<ContentsRow> rows;
  for (const RecordingEntry& entry : EntriesInTimeOrder(contents)) {
    if (!entry.file) {
      rows.push_back({std::nullopt, nullptr, entry.signal->time, UnknownSignalRemark(*entry.signal), std::nullopt});
      continue;
    }
    const tape::TapeFile& file = contents.files[*entry.file];
    // Numbered by position in contents.files, not by row: a signal between the first two files
    // leaves them 1 and 2, although the second stands in the third row.
    rows.push_back({*entry.file + 1, &file, file.time, Joined(FileRemarks(file)), std::nullopt});
  }
  return rows;
}

void WriteContents(const std::vector<ContentsRow>& rows, CatalogFormat format, bool extracting, TextOutput& out) {
  std::string text;
  if (format == CatalogFormat::Tsv) {
    for (const Column& column : Columns(ContentsRow{}, extracting)) text.append(column.name).push_back('\t');
    // Replaces the tab after the last column; the same is done for each row below.
    text.back() = '\n';
    for (const ContentsRow& row : rows) {
      for (const Column& column : Columns(row, extracting)) {
        text.append(column.text ? CatalogTsvField(*column.text) : "").push_back('\t');
      }
      text.back() = '\n';
    }
  } else {
    text = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
      text += r == 0 ? "\n  {" : ",\n  {";
      bool first = true;
      for (const Column& column : Columns(rows[r], extracting)) {
        text.append(first ? "" : ", ").append(CatalogJsonString(column.name)).append(": ");
        text.append(!column.text ? "null" : column.quoted ? CatalogJsonString(*column.text) : *column.text);
        first = false;
      }
      text.push_back('}');
    }
    // Without rows the text is "[]", otherwise the bracket closes on a line of its own.
    text += rows.empty() ? "]\n" : "\n]\n";
  }
  out.Write(text);
}

// --- Writing the files out ----------------------------------------------------------

// NAME.z80 in the folder, or NAME-2.z80 and so on where that is taken: nothing there is replaced.
std::string FreeName(FilePort& files, const std::string& folder, const std::string& name) {
  const char separator = files.PathSeparators().front();
  // A folder given as "out/" gets no second separator, while "out" gets the platform's first one.
  const bool ended = !folder.empty() && files.PathSeparators().find(folder.back()) != std::string_view::npos;
  const std::string base = folder + (ended ? "" : std::string(1, separator));
  // The last dot, so that the counter goes before the extension: "A.B.z80" becomes "A.B-2.z80".
  // The name must hold a dot, because the second substr() throws without one.
  const std::size_t dot = name.rfind('.');
  for (int n = 1;; ++n) {
    const std::string candidate =
        base + (n == 1 ? name : name.substr(0, dot) + "-" + std::to_string(n) + name.substr(dot));
    if (!files.Exists(candidate)) return candidate;
  }
}

// The file under the first free name: created as a new file, which replaces
// nothing even where a file of that name appears between the look and the
// write; the next name is tried then.
std::optional<std::string> WriteZ80File(FilePort& files, const std::string& folder, const std::string& name,
                                        const std::vector<std::uint8_t>& bytes, TextOutput& err) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string path = FreeName(files, folder, name);
    CreatedFile created = files.CreateNew(path);
    if (!created.file) {
      // If the name exists now, someone took it after FreeName looked, and the next round finds
      // another. If it does not, the folder itself refuses, and trying again would not help.
      if (files.Exists(path)) continue;
      const std::string_view reason = FailureReason(created.failure);
      Report(err, std::string(kCreateFailed) + ": " + path + (reason.empty() ? "" : "\n" + std::string(reason)));
      return std::nullopt;
    }
    // The path is returned only after both succeed; Write alone does not count as done.
    if (created.file->Write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) && created.file->Commit()) {
      return path;
    }
    if (files.Exists(path)) continue;
    Report(err, std::string(kWriteFailed) + ": " + path);
    return std::nullopt;
  }
  // Reached when each of the kNameAttempts names was taken in the meantime.
  Report(err, std::string(kCreateFailed) + ": " + FreeName(files, folder, name));
  return std::nullopt;
}

}  // namespace

int RunTapeContents(const ListingOptions& options, FilePort& files, TextOutput& out, TextOutput& err) {
  // opening must live until the table is written, because the rows point into its recording.
  const RecordingOpening opening = ReadRecordingFile(files, options.file, FileHold::None, options.channel);
  if (!opening.recording) {
    Report(err, FailureOf(opening));
    return 1;
  }
  const tape::TapeContents& contents = opening.recording->contents;
  std::vector<ContentsRow> rows = ContentsRows(contents);
  bool allWritten = true;
  // Files are written before the table, since its last column says where each one went.
  if (options.extractFolder) {
    if (!files.CreateDirectories(*options.extractFolder)) {
      Report(err, kFolderNotMade + *options.extractFolder);
      return 1;
    }
    for (ContentsRow& row : rows) {
      // An unknown signal holds no file to write, but keeps its row in the table.
      if (!row.file) continue;
      row.written =
          WriteZ80File(files, *options.extractFolder, tape::Z80FileName(*row.file), tape::Z80Image(*row.file), err);
      // One failed file does not stop the others; it shows as an empty entry in the table and as
      // exit status 1.
      if (!row.written) allWritten = false;
    }
  }
  WriteContents(rows, options.format, options.extractFolder.has_value(), out);
  // WriteContents does not look at the result of its write, so a failed output is noticed here.
  if (!out.Flush()) {
    Report(err, kWriteFailed);
    return 1;
  }
  return allWritten ? 0 : 1;
}

bool LoadTapeFile(const ListingOptions& options, ViewState& state, FilePort& files, ViewHost& host) {
  RecordingOpening opening = ReadRecordingFile(files, options.file, FileHold::None, options.channel);
  const auto fail = [&host](const std::string& text) {
    host.ShowMessage({text, kErrorCaption, MessageButtons::Ok, MessageOwner::None});
    return false;
  };
  if (!opening.recording) return fail(FailureOf(opening));
  const std::size_t number = *options.tapeFile;
  // Numbers start at 1: of three files, 3 is the last, at index 2, and 4 is refused.
  // options.tapeFile must be set and at least 1, as only the upper end is tested here.
  if (number > opening.recording->contents.files.size()) return fail(kNoSuchTapeFile + std::to_string(number));
  // state is first touched here, after all the checks, so a failed load leaves it as it was.
  state.File.Path = options.file;
  state.File.Handle = std::move(opening.file);
  ShowRecordedFile(*opening.recording, number - 1, state, host);
  state.CurrentView = static_cast<ViewMode>(state.Prefs.StartView);
  return true;
}

std::optional<std::vector<CatalogRow>> RecordingCatalogRows(const std::string& path, const OpenEntry& open,
                                                            tape::Channel channel) {
  const OpenedFile opened = open();
  // Nothing means that this is no recording, or that it could not be opened, and the decision
  // about the entry goes back to the caller. A recording gives at least one row, even when reading
  // it fails.
  if (!opened.file || !BeginsLikeRecording(*opened.file)) return std::nullopt;
  std::vector<CatalogRow> rows;
  tape::RecordingResult read = tape::ReadRecording(*opened.file, channel);
  if (!read.contents) {
    CatalogRow row;
    row.path = path;
    row.failure = read.failure;
    rows.push_back(std::move(row));
    return rows;
  }
  const tape::TapeContents& contents = *read.contents;
  for (const ContentsRow& entry : ContentsRows(contents)) {
    if (!entry.file) {
      CatalogRow row;
      row.path = path;
      // An unknown signal has no bytes to catalogue, so its remark takes the place of a failure,
      // under the recording's own path.
      row.failure = entry.remark;
      rows.push_back(std::move(row));
      continue;
    }
    // The file is catalogued as the z80 image that extraction would write. Its path is the
    // recording's with the file's number, such as "band.wav#2".
    CatalogRow row = CatalogBytes(path + "#" + std::to_string(*entry.number), tape::Z80Image(*entry.file));
    if (!entry.remark.empty()) {
      row.failure = entry.remark;
      // Tells a file with remarks, whose other fields still hold, from a row that has nothing but
      // its failure.
      row.keptWithFailure = true;
    }
    rows.push_back(std::move(row));
  }
  // Neither files nor signals were found; this row keeps the recording from dropping out of the
  // catalogue silently.
  if (rows.empty()) {
    CatalogRow row;
    row.path = path;
    row.failure = kNoFilesOnRecording;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quarnel
