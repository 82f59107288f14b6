/*
 * Turns a tape recording into Listing lines, puts one of its files into the view state, and saves
 * such a file as a z80 image. ReadRecordingFile opens and decodes the recording and hands back
 * both its contents and the open file. ListRecording then merges files and unknown signals by time
 * and notes in lineFiles which file each line belongs to, so that a line number can be turned into
 * the index ShowRecordedFile expects. SaveRecordedFile takes a decoded file directly and compares
 * the target with the handle in the view state, so that the file held open there is not
 * overwritten.
 */
#include "shell/recording_list.h"

#include <array>

#include "core/file_kind.h"
#include "core/file_loading.h"
#include "core/number_format.h"
#include "shell/listing_writer.h"
#include "shell/save_listing.h"
#include "tape/recording.h"
#include "tape/z80_image.h"

namespace quarnel {
namespace {

constexpr char kBadBlock[] = "fehlerhafter Block ";
constexpr char kMissingBlock[] = "fehlender Block ";
constexpr char kAt[] = " bei ";
constexpr char kUnknownSignal[] = "unbekanntes Signal bei ";
constexpr char kIncomplete[] = "Ende der Datei fehlt";
constexpr char kBadNameBlock[] = "Namensblock fehlerhaft";
constexpr char kRemarkIndent[] = "     ";
constexpr char kZ80SaveTitle[] = "Als z80-Datei sichern";
constexpr char kZ80FilesDescription[] = "z80-Dateien (*.z80)";
constexpr char kZ80FilesPattern[] = "*.z80";
constexpr char kZ80SavedCaption[] = "Datei wurde als z80-Datei gespeichert";

// Column widths of the table: number, format, name, three addresses, blocks, bad blocks, time.
constexpr std::array<std::size_t, 9> kWidths = {3, 6, 16, 5, 5, 5, 6, 6, 5};
constexpr std::array<bool, 9> kRightAligned = {true, false, false, false, false, false, true, true, true};

// A field wider than its column is not cut but pushes the rest of the line to the right. The
// number column is right-aligned and followed by two blanks, so file 1 starts as "  1  "; a
// left-aligned last field would get no trailing blanks.
std::string Row(const std::array<std::string, 9>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += i == 1 ? "  " : " ";
    const std::string& field = fields[i];
    const std::string pad(field.size() < kWidths[i] ? kWidths[i] - field.size() : 0, ' ');
    line += kRightAligned[i] ? pad + field : field + (i + 1 < fields.size() ? pad : "");
  }
  return line;
}

// Goes through Row like the file lines, so a changed width moves headings and values together.
const std::array<std::string, 9> kHeadings = {"Nr.",   "Format",    "Name",   "Laden", "Ende",
                                              "Start", "Bl\366cke", "Fehler", "Zeit"};

// A file without a start address shows "-" in that column.
std::string FileRow(std::size_t number, const tape::TapeFile& file) {
  return Row({std::to_string(number), tape::FormatName(file.format), file.name, FormatHex4(file.load) + "h",
              FormatHex4(file.end) + "h", file.run ? FormatHex4(*file.run) + "h" : "-",
              std::to_string(file.blocks.size()), std::to_string(file.BadBlockCount()),
              tape::FormatTapeTime(file.time)});
}

int BadBlocksOf(const tape::TapeContents& contents) {
  int bad = 0;
  for (const tape::TapeFile& file : contents.files) bad += file.BadBlockCount();
  return bad;
}

}  // namespace

bool BeginsLikeRecording(FilePort& files, const std::string& path) {
  const OpenedFile opened = files.OpenForReading(path, FileHold::None);
  return opened.file && BeginsLikeRecording(*opened.file);
}

// An unknown size counts as 0, so such a file, or one under 12 bytes, is turned down before
// anything is read.
bool BeginsLikeRecording(HeldFile& file) {
  std::array<std::uint8_t, 12> start{};
  return file.Size().value_or(0) >= start.size() && file.ReadAt(0, start.data(), start.size()) &&
         tape::LooksLikeWav(start.data(), start.size());
}

// Merges two lists that must each be in time order already. With files at 10 and 50 and signals at
// 5, 10 and 60 the result is signal 5, file 0, signal 10, file 1, signal 60: a signal at a file's
// own time follows it. The entries point into `contents`, which must outlive them.
std::vector<RecordingEntry> EntriesInTimeOrder(const tape::TapeContents& contents) {
  std::vector<RecordingEntry> entries;
  std::size_t unknown = 0;
  // Runs one step past the last file to pick up the signals after it; that step's limit lies one
  // second beyond the recording's length, so a signal right at the end is still listed.
  for (std::size_t i = 0; i <= contents.files.size(); ++i) {
    // The unknown signals before this file, or after the last one.
    const double until = i < contents.files.size() ? contents.files[i].time : contents.seconds + 1;
    for (; unknown < contents.unknown.size() && contents.unknown[unknown].time < until; ++unknown) {
      entries.push_back({std::nullopt, &contents.unknown[unknown]});
    }
    if (i < contents.files.size()) entries.push_back({i, nullptr});
  }
  return entries;
}

// On failure either `failure` (not opened) or `reason` (not decoded) is set and `recording` stays
// empty. On success the open file moves to the caller, and with it the decision how long it stays
// open.
RecordingOpening ReadRecordingFile(FilePort& files, const std::string& path, FileHold hold, tape::Channel channel) {
  RecordingOpening opening;
  OpenedFile opened = files.OpenForReading(path, hold);
  if (!opened.file) {
    opening.failure = opened.failure;
    return opening;
  }
  tape::RecordingResult read = tape::ReadRecording(*opened.file, channel);
  if (!read.contents) {
    opening.reason = read.failure;
    return opening;
  }
  ShownRecording recording;
  recording.path = path;
  recording.displayName = FileNameFromPath(path, files.PathSeparators());
  recording.contents = std::move(*read.contents);
  opening.recording = std::move(recording);
  opening.file = std::move(opened.file);
  return opening;
}

std::vector<std::string> BadBlockRemarks(const tape::TapeFile& file) {
  std::vector<std::string> remarks;
  for (const tape::TapeBlock& block : file.blocks) {
    if (!block.bad) continue;
    // Only blocks with `bad` set get here, so a missing block must carry both marks to be
    // reported.
    remarks.push_back(std::string(block.missing ? kMissingBlock : kBadBlock) + FormatHex4(block.address) + "h" + kAt +
                      tape::FormatTapeTime(block.time));
  }
  return remarks;
}

std::vector<std::string> FileRemarks(const tape::TapeFile& file) {
  std::vector<std::string> remarks;
  if (file.headerBad) remarks.emplace_back(kBadNameBlock);
  for (std::string& remark : BadBlockRemarks(file)) remarks.push_back(std::move(remark));
  if (!file.complete) remarks.emplace_back(kIncomplete);
  return remarks;
}

std::string UnknownSignalRemark(const tape::UnknownSignal& signal) {
  return kUnknownSignal + tape::FormatTapeTime(signal.time);
}

// Lines and lineFiles must stay in step, entry n of one describing line n of the other. Both are
// therefore cleared together and filled only through `add`.
void ListRecording(ShownRecording& recording, ViewState& state, ViewHost& host) {
  const tape::TapeContents& contents = recording.contents;
  state.Lines.Clear();
  recording.lineFiles.clear();
  const auto add = [&](const std::string& line, std::optional<std::size_t> file) {
    state.Lines.AppendLine(line);
    recording.lineFiles.push_back(file);
  };
  for (const RecordingEntry& entry : EntriesInTimeOrder(contents)) {
    if (!entry.file) {
      add(kRemarkIndent + UnknownSignalRemark(*entry.signal), std::nullopt);
      continue;
    }
    const std::size_t i = *entry.file;
    // The table counts from 1, lineFiles from 0. The remarks below carry the same index, so they
    // lead to their file as well.
    add(FileRow(i + 1, contents.files[i]), i);
    for (const std::string& remark : FileRemarks(contents.files[i])) add(kRemarkIndent + remark, i);
  }
  // Reached only with neither files nor unknown signals. It leaves at least one line to select,
  // and the line count below includes it.
  if (state.Lines.LineCount() == 0) add(kNoFilesOnRecording, std::nullopt);
  state.Lines.SelectFirstLine();
  host.SetStatusText(StatusField::FileName, recording.displayName);
  host.SetStatusText(StatusField::KindLine, std::string(kKindLinePrefix) + kRecordingKind);
  host.SetStatusText(StatusField::CrcLine, "Dateien: " + std::to_string(contents.files.size()) +
                                               ", fehlerhafte Bl\366cke: " + std::to_string(BadBlocksOf(contents)) +
                                               ", L\344nge: " + tape::FormatTapeTime(contents.seconds));
  host.SetStatusText(StatusField::ColumnHeader, Row(kHeadings));
  host.SetStatusText(StatusField::LineCount, std::to_string(state.Lines.LineCount()) + " Zeilen");
}

// An index out of range throws at `at`, before the state is touched. The file's Handle is left as
// it was; user entries are dropped so that they do not carry over to the newly shown bytes.
void ShowRecordedFile(const ShownRecording& recording, std::size_t index, ViewState& state, ViewHost& host) {
  const tape::TapeFile& file = recording.contents.files.at(index);
  state.File.Bytes = tape::Z80Image(file);
  state.File.Size = static_cast<std::uint32_t>(state.File.Bytes.size());
  state.File.HasZ80Header = false;
  state.File.Loaded = true;
  state.File.DisplayName = tape::Z80FileName(file);
  state.DisplayAddress = file.load;
  state.UserEntries.clear();
  host.SetStatusText(StatusField::FileName, state.File.DisplayName);
}

}  // namespace quarnel

namespace quarnel {

// A cancelled dialog returns an empty path and ends the command without a message.
void SaveRecordedFile(const tape::TapeFile& file, const ViewState& state, WindowPort& window, FilePort& files) {
  FileDialogRequest request;
  request.title = kZ80SaveTitle;
  request.filters = {{kZ80FilesDescription, kZ80FilesPattern}};
  request.proposedName = tape::Z80FileName(file);
  request.owner = MessageOwner::MainWindow;
  const std::string path = window.ChooseSaveFile(request);
  if (path.empty()) return;
  const auto fail = [&window](const ListingFileResult& result) {
    MessageBoxRequest box = ListingFileFailureBox(result);
    box.owner = MessageOwner::MainWindow;
    window.ShowMessage(box);
  };
  // The recording itself is refused before the question whether to replace it.
  if (state.File.Handle && state.File.Handle->IsSameFile(path)) {
    fail({ListingFileOutcome::NotCreated, FileFailure::ShownFile});
    return;
  }
  if (!MayReplace(window, files, path)) return;
  const std::vector<std::uint8_t> bytes = tape::Z80Image(file);
  // The handle may be null here. The view passed on does not own its bytes, so `bytes` has to live
  // until the call returns.
  const ListingFileResult written = WriteFileReplacing(files, path, state.File.Handle.get(),
                                                       {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (written.outcome != ListingFileOutcome::Written) {
    fail(written);
    return;
  }
  TellSaved(window, path, kZ80SavedCaption);
}

}  // namespace quarnel
