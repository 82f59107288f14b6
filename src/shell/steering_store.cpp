/*
 * Carries the steering between ViewState, disk and an in-memory map. Load looks in the map under
 * File.Path before it tries the disk, so that path must be set first. Save goes the other way: it
 * writes beside the viewed file and turns to the map when that fails. LoadChosen hands the chosen
 * text to Take, which parses it, replaces the steering and ends in Save. SaveAs writes a copy
 * elsewhere and leaves the map as it is.
 */
#include "shell/steering_store.h"

#include "core/file_loading.h"
#include "shell/listing_writer.h"
#include "shell/save_listing.h"

namespace quarnel {
namespace {

// Windows-1252 bytes in octal: \204 and \223 are the quotation marks, \205 the ellipsis, \374 the
// u umlaut.
constexpr char kNotWritten[] =
    "Die Steuerdatei kann in diesem Ordner nicht geschrieben werden. Sie bleibt erhalten, solange das Fenster "
    "offen ist; \204Steuerdatei sichern unter\205\223 im Men\374 Datei sichert sie an anderer Stelle.";
constexpr char kSteeringSaved[] = "Steuerdatei wurde gespeichert";
constexpr char kNothingLoaded[] = "Keine Datei geladen: eine Steuerdatei steuert die Datei, die gezeigt wird.";

}  // namespace

// The extension is appended, not exchanged: PROG.COM gives PROG.COM.steuer, so PROG.BIN in the
// same folder has its own.
std::string SteeringPathOf(const std::string& filePath) { return filePath + kSteeringExtension; }

std::optional<SteeringReading> ReadSteeringFile(FilePort& files, const std::string& path) {
  const std::optional<std::string> text = files.ReadText(path);
  if (!text) return std::nullopt;
  return ParseSteering(*text);
}

bool WriteSteeringFile(const UserSteering& steering, FilePort& files, const std::string& path, HeldFile* viewed) {
  return WriteFileReplacing(files, path, viewed, SteeringText(steering)).outcome == ListingFileOutcome::Written;
}

void SteeringStore::Load(ViewState& state, FilePort& files, ViewHost& host) {
  // Cleared first, so that a program without a steering file does not inherit the steering of the
  // one shown before.
  state.Steering = {};
  if (const auto kept = kept_.find(state.File.Path); kept != kept_.end()) {
    state.Steering = kept->second;
    return;
  }
  const std::string path = SteeringPathOf(state.File.Path);
  const std::optional<SteeringReading> reading = ReadSteeringFile(files, path);
  if (!reading) return;
  state.Steering = reading->steering;
  // A steering file says the program is to be analysed.
  if (!state.Steering.Empty()) state.AnalyseFlow = true;
  if (reading->problems.empty()) return;
  // The good lines are already in state.Steering here; the box only reports those left out.
  MessageBoxRequest box{SteeringProblemsText(FileNameFromPath(path, files.PathSeparators()), reading->problems),
                        kSteeringCaption, MessageButtons::Ok, MessageOwner::MainWindow};
  host.ShowMessage(box);
}

void SteeringStore::Save(const ViewState& state, FilePort& files, WindowPort& window) {
  if (!state.File.Loaded) return;
  const auto kept = kept_.find(state.File.Path);
  // The disk is tried only while the map has no entry for this path. After one failed write, later
  // calls update the entry and do not try the disk again.
  if (kept == kept_.end() &&
      WriteSteeringFile(state.Steering, files, SteeringPathOf(state.File.Path), state.File.Handle.get())) {
    return;
  }
  // Once it could not be written, it is kept for the window's life and said so once.
  if (kept != kept_.end()) {
    kept->second = state.Steering;
    return;
  }
  kept_[state.File.Path] = state.Steering;
  window.ShowMessage({kNotWritten, kSteeringCaption, MessageButtons::Ok, MessageOwner::MainWindow});
}

void SteeringStore::SaveAs(const ViewState& state, FilePort& files, WindowPort& window) {
  if (!state.File.Loaded) {
    window.ShowMessage({kNothingToSave, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return;
  }
  FileDialogRequest request;
  request.title = kSteeringSaveTitle;
  request.filters = {{"Steuerdateien (*.steuer)", "*.steuer"}};
  request.proposedName = state.File.DisplayName + kSteeringExtension;
  request.owner = MessageOwner::MainWindow;
  const std::string path = window.ChooseSaveFile(request);
  // An empty path ends the command without a message, as does a refused replacement below.
  if (path.empty()) return;
  if (!MayReplace(window, files, path)) return;
  if (!WriteSteeringFile(state.Steering, files, path, state.File.Handle.get())) {
    window.ShowMessage({kCreateFailed, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return;
  }
  TellSaved(window, path, kSteeringSaved);
}

bool SteeringStore::LoadChosen(ViewState& state, FilePort& files, WindowPort& window) {
  if (!state.File.Loaded) {
    window.ShowMessage({kNothingLoaded, kSteeringCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return false;
  }
  FileDialogRequest request;
  request.title = kSteeringLoadTitle;
  request.filters = {{"Steuerdateien (*.steuer)", "*.steuer"}, {"Alle Dateien (*.*)", "*.*"}};
  request.mustExist = true;
  request.owner = MessageOwner::MainWindow;
  const std::string path = window.ChooseOpenFile(request);
  if (path.empty()) return false;
  // Read before anything changes, so a failed read leaves the present steering in place.
  const std::optional<std::string> text = files.ReadText(path);
  if (!text) {
    window.ShowMessage({kOpenFailed, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return false;
  }
  Take(state, files, window, *text, FileNameFromPath(path, files.PathSeparators()));
  // True even when lines were bad or the steering could only be kept in memory: the state has
  // changed and the caller must rebuild its view.
  return true;
}

void SteeringStore::Take(ViewState& state, FilePort& files, WindowPort& window, std::string_view text,
                         std::string_view name) {
  if (!state.File.Loaded) return;
  const SteeringReading reading = ParseSteering(text);
  if (!reading.problems.empty()) {
    window.ShowMessage(
        {SteeringProblemsText(name, reading.problems), kSteeringCaption, MessageButtons::Ok, MessageOwner::MainWindow});
  }
  state.Steering = reading.steering;
  // Set even when the text held no directive, whereas Load leaves the flag alone for an empty
  // steering.
  state.AnalyseFlow = true;
  // Must come last, since Save writes what state.Steering holds; it may show a second box after
  // the one about bad lines.
  Save(state, files, window);
}

}  // namespace quarnel
