// A cassette recording in the viewers: its files as the list's lines, one
// shown in the views at a time, and the texts of both. The desktop viewers
// open a recording this way; the Win32 program does not know recordings.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_port.h"
#include "core/view_host.h"
#include "core/view_state.h"
#include "shell/window_port.h"
#include "tape/tape_file.h"
#include "tape/wav_reader.h"

namespace quarnel {

inline constexpr char kRecordingKind[] = "Kassettenaufnahme";
inline constexpr char kNoFilesOnRecording[] = "Keine AC1-Datei auf der Aufnahme";

// True when the file at path begins as a WAV file does; it is then a
// recording, whatever its size, and not a file to show as it is.
bool BeginsLikeRecording(FilePort& files, const std::string& path);
// The same for a file open already.
bool BeginsLikeRecording(HeldFile& file);

struct ShownRecording {
  std::string path;
  std::string displayName;
  tape::TapeContents contents;
  // The file list's lines, in order: which file each stands for, or nothing
  // for a line of an unknown signal and the line after the table.
  std::vector<std::optional<std::size_t>> lineFiles;
};

struct RecordingOpening {
  std::optional<ShownRecording> recording;  // nothing on failure
  std::unique_ptr<HeldFile> file;           // the recording, held as asked
  FileFailure failure = FileFailure::None;  // why it could not be opened
  std::string reason;                       // or why it could not be read, Windows-1252
};

// Opens the recording and reads its table of contents.
RecordingOpening ReadRecordingFile(FilePort& files, const std::string& path, FileHold hold,
                                   tape::Channel channel = tape::Channel::Mix);

// One entry of a recording's table of contents: a file or an unknown signal.
struct RecordingEntry {
  std::optional<std::size_t> file;  // the index of the file, or nothing for the signal
  const tape::UnknownSignal* signal = nullptr;
};
// The files and the unknown signals in time order, each signal before the file it precedes.
std::vector<RecordingEntry> EntriesInTimeOrder(const tape::TapeContents& contents);

// --- The texts ------------------------------------------------------------------

// "fehlerhafter Block 2100h bei 1:23", "fehlender Block ...": one for every bad block.
std::vector<std::string> BadBlockRemarks(const tape::TapeFile& file);
// What else is wrong with a file: its end was not read, its name block was bad.
std::vector<std::string> FileRemarks(const tape::TapeFile& file);
// "unbekanntes Signal bei 3:12"
std::string UnknownSignalRemark(const tape::UnknownSignal& signal);

// --- The viewer -------------------------------------------------------------------

// The table of contents as the list's lines and the status fields: a line per
// file, under it a line per remark, and a line per unknown signal, in time order.
void ListRecording(ShownRecording& recording, ViewState& state, ViewHost& host);

// Puts file `index` of the recording into the state as the file shown, as a
// z80 file: its header and its bytes. The held recording stays held. The
// caller goes on with DetectFileKind and BuildView.
void ShowRecordedFile(const ShownRecording& recording, std::size_t index, ViewState& state, ViewHost& host);

// "Als z80-Datei sichern...": the save dialog with the file's name proposed,
// the question before an existing file is replaced, never the recording
// itself, and the message when it is written.
void SaveRecordedFile(const tape::TapeFile& file, const ViewState& state, WindowPort& window, FilePort& files);

}  // namespace quarnel
