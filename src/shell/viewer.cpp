#include "shell/viewer.h"

#include <algorithm>

#include "core/file_kind.h"
#include "core/file_loading.h"
#include "core/number_format.h"
#include "shell/address_box.h"
#include "shell/commands.h"
#include "shell/context_menu.h"
#include "shell/copy_lines.h"
#include "shell/desktop_commands.h"
#include "shell/info_box.h"
#include "shell/main_commands.h"
#include "shell/menu_state.h"
#include "shell/open_file_dialog.h"
#include "shell/preferences.h"
#include "shell/print_listing.h"
#include "shell/save_listing.h"
#include "shell/source_file.h"
#include "shell/version.h"
#include "views/view_builder.h"

namespace quarnel {
namespace {

constexpr char kNoFileOnLine[] = "In dieser Zeile steht keine Datei.";

}  // namespace

// Loads File.Path; a file that loads is recognised and shown in its view. A
// file that does not has been reported by LoadFile and leaves no file loaded.
// The file's steering is read before the view is built. A recording, where
// the viewer opens recordings, shows the list of its files.
void Viewer::LoadAndBuild() {
  if (state_.RecordingsOffered && BeginsLikeRecording(files_, state_.File.Path)) {
    if (OpenRecording()) recent_.Add(state_.File.Path);
    return;
  }
  if (!LoadFile(state_, files_, *this)) return;
  steering_.Load(state_, files_, *this);
  recent_.Add(state_.File.Path);
  DetectFileKind(state_, *this);
  BuildView(state_, *this, state_.CurrentKind, state_.CurrentView);
}

// A chosen or dropped file is loaded as the hex dump would show it until LoadFile takes the start view.
void Viewer::LoadChosenFile(const std::string& path) {
  state_.File.Path = path;
  state_.CurrentView = ViewMode::HexDump;
  UpdateMenus();
  LoadAndBuild();
}

// The file is closed and its listing gone from the list before anything is
// asked, so that the dialog and the kind question do not show the closed
// file's lines behind a status that says no file is loaded.
void Viewer::CloseShownFile() {
  recording_.reset();
  shownFile_.reset();
  CloseFile(state_, *this);
  window_.ShowListing(state_.Lines);
}

// The open command. The shown file is closed before the dialog opens, so a
// cancelled dialog leaves no file at all.
void Viewer::OpenAnotherFile() {
  CloseShownFile();
  const std::string path = ChooseOpenFile(window_, state_);
  if (path.empty()) {
    state_.CurrentView = ViewMode::NoView;
    UpdateMenus();
    return;
  }
  LoadChosenFile(path);
}

// The recording is held as any file shown is, and read through; a recording
// that cannot be opened or read is reported as a file that cannot be loaded.
bool Viewer::OpenRecording() {
  RecordingOpening opening = ReadRecordingFile(files_, state_.File.Path, FileHold::Exclusive);
  if (!opening.recording) {
    MessageBoxRequest box{opening.reason.empty() ? kOpenFailed : opening.reason, kErrorCaption, MessageButtons::Ok,
                          MessageOwner::None};
    box.reason = FailureReason(opening.failure);
    ShowMessage(box);
    state_.File.Loaded = false;
    state_.CurrentView = ViewMode::NoView;
    UpdateMenus();
    return false;
  }
  state_.File.Handle = std::move(opening.file);
  recording_ = std::move(opening.recording);
  ShowRecordingList();
  return true;
}

// The list of the recording's files, the file shown before it selected.
void Viewer::ShowRecordingList() {
  const std::optional<std::size_t> was = shownFile_;
  shownFile_.reset();
  history_.Clear();
  LoadedFile& file = state_.File;
  file.Bytes = {};
  file.Size = 0;
  file.HasZ80Header = false;
  file.Loaded = true;
  file.DisplayName = recording_->displayName;
  state_.CurrentView = ViewMode::NoView;
  state_.CurrentKind = FileKind::KindUnknown;
  state_.Steering = {};
  ListRecording(*recording_, state_, *this);
  for (std::size_t line = 0; was && line < recording_->lineFiles.size(); ++line) {
    if (recording_->lineFiles[line] == was) {
      state_.Lines.SelectLine(static_cast<int>(line));
      break;
    }
  }
  UpdateMenus();
}

// A file of a recording in the views; it has no steering of its own.
void Viewer::ShowRecordedFile(std::size_t index) {
  shownFile_ = index;
  history_.Clear();
  quarnel::ShowRecordedFile(*recording_, index, state_, *this);
  state_.Steering = {};
  state_.CurrentView = static_cast<ViewMode>(state_.Prefs.StartView);
  UpdateMenus();
  DetectFileKind(state_, *this);
  BuildView(state_, *this, state_.CurrentKind, state_.CurrentView);
  ShowListing();
}

// The file shown, or the one on the list's selected line, as a z80 file.
void Viewer::SaveZ80File() {
  if (!recording_) return;
  std::optional<std::size_t> file = shownFile_;
  if (!file) {
    const int line = state_.Lines.SelectedLine();
    if (line >= 0 && static_cast<std::size_t>(line) < recording_->lineFiles.size()) {
      file = recording_->lineFiles[static_cast<std::size_t>(line)];
    }
  }
  if (!file) {
    ShowMessage({kNoFileOnLine, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
    return;
  }
  SaveRecordedFile(recording_->contents.files[*file], state_, window_, files_);
}

Viewer::Viewer(ViewState& state, WindowPort& window, FilePort& files, PrinterPort& printer, StartupResult startup)
    : state_(state), window_(window), files_(files), printer_(printer), startup_(std::move(startup)) {}

void Viewer::SetStatusText(StatusField field, std::string_view text) { window_.SetStatusText(field, text); }

MessageAnswer Viewer::ShowMessage(const MessageBoxRequest& box) { return window_.ShowMessage(box); }

void Viewer::UpdateMenus() {
  ApplyMenuRules(state_, window_);
  if (!state_.RecordingsOffered) return;
  window_.EnableMenuItem(command::SaveZ80File, recording_.has_value());
  window_.EnableMenuItem(command::RecordingFiles, recording_ && shownFile_);
}

// The front end has attached the menu, the buttons' pictures and tooltips,
// the list's right-button handler and the address box's font; it gives the
// focus to button 1004 afterwards.
void Viewer::OnInitDialog() {
  SetStatusText(StatusField::FileName, state_.File.DisplayName);
  window_.SetCaption(kWindowCaption);
  state_.CurrentView = ViewMode::NoView;
  state_.Lines.Clear();
  UpdateMenus();
  if (startup_.FileGiven) LoadAndBuild();
  ShowListing();
}

void Viewer::ShowListing() {
  findSession_.Restart();
  window_.ShowListing(state_.Lines);
}

void Viewer::OnCommand(int id, int notification, bool fromControl) {
  // Selection changes, double clicks and the like are notifications of the list, not commands.
  if (notification != 0) return;
  if (command::IsDesktopCommand(id)) {
    if (desktop_ != nullptr) OnDesktopCommand(id);
    return;
  }
  if (command::IsContextCommand(id)) {
    if (fromControl) return;
    const UserSteering before = state_.Steering;
    const std::optional<std::uint16_t> address = SelectedAddress(state_);
    OnContextCommand(state_, *this, window_, id, marked_);
    marked_.reset();
    ShowListing();
    if (state_.Steering == before) return;
    steering_.Save(state_, files_, window_);
    // The user stays where the change was made.
    if (const std::optional<std::size_t> line = address ? LineOfAddress(state_, *address) : std::nullopt) {
      GoToLine(*line, false);
    }
    return;
  }
  if (id == command::SaveZ80File) {
    SaveZ80File();
    return;
  }
  if (id == command::RecordingFiles) {
    if (recording_ && shownFile_) ShowRecordingList();
    ShowListing();
    return;
  }
  const MainCommand* command = FindMainCommand(id);
  if (command == nullptr) return;  // the dialog's OK and cancel (Enter, Esc) among them
  // A recording's list has no views: its preferences change, the list stays.
  const bool listShown = RecordingListShown();
  switch (command->action) {
    case CommandAction::ChangeState:
      command->change(state_);
      if (listShown) state_.CurrentView = ViewMode::NoView;
      break;
    case CommandAction::ShowInfo: ShowMessage(InfoBox()); break;
    case CommandAction::Close: OnClose(); return;
    case CommandAction::Print: PrintListing(state_, window_, printer_); break;
    case CommandAction::Save: SaveListing(state_, window_, files_); break;
    case CommandAction::SaveSource: SaveAssemblerSource(state_, window_, files_); break;
    case CommandAction::SaveSteeringAs: steering_.SaveAs(state_, files_, window_); break;
    case CommandAction::LoadSteering:
      if (steering_.LoadChosen(state_, files_, window_)) {
        BuildView(state_, *this, state_.CurrentKind, state_.CurrentView);
        window_.ShowListing(state_.Lines);
      }
      break;
    case CommandAction::Open:
      history_.Clear();
      OpenAnotherFile();
      ShowListing();
      break;
  }
  if (command->menus) UpdateMenus();
  if (command->rebuild && !listShown) RebuildView(command->keepsPlace);
}

void Viewer::RebuildView(bool keepPlace) {
  const int selected = state_.Lines.SelectedLine();
  BuildView(state_, *this, state_.CurrentKind, state_.CurrentView);
  if (!keepPlace || desktop_ == nullptr) {
    ShowListing();
    return;
  }
  // The lines are the same, but another mode may show a few control bytes as letters and so
  // change a reassembly's text blocks: a line past the new end gives way to the last one.
  const int last = static_cast<int>(state_.Lines.LineCount()) - 1;
  state_.Lines.SelectLine(std::min(selected, last));
  desktop_->RedrawListing(state_.Lines);
}

void Viewer::OnDesktopCommand(int id) {
  switch (id) {
    case command::Find: desktop_->OpenFindBar(); break;
    case command::FindNext: FindFromBar(FindDirection::Forward); break;
    case command::FindPrevious: FindFromBar(FindDirection::Backward); break;
    case command::Copy: CopySelectedLines(state_, *desktop_); break;
    case command::SelectAll: desktop_->SelectAllRows(); break;
    case command::GoToAddress: GoToAddress(); break;
    case command::StartAddress:
      if (const int context = AddressBoxCommand(state_); context != 0) OnCommand(context, 0, false);
      break;
    case command::GoBack: GoBack(); break;
    case command::GoForward: GoForward(); break;
    case command::ZoomIn:
    case command::ZoomOut:
    case command::ZoomReset: ZoomList(*desktop_, id); break;
    default: break;
  }
}

void Viewer::FindFromBar(FindDirection direction) {
  const std::optional<FindBarEntry> entry = ReadyFindBar(*desktop_);
  if (!entry) return;
  std::optional<FindHit> hit;
  if (entry->hex) {
    // The same bytes again go on behind the hit; others, or the text search between, begin anew.
    const bool newSearch = entry->text != lastHexSearch_;
    lastHexSearch_ = entry->text;
    if (entry->textFits) hit = FindHex(entry->text, direction, newSearch);
  } else {
    lastHexSearch_.clear();
    hit = FindText(state_, *entry, findSession_, direction);
    if (hit) GoToLine(hit->line, false);
  }
  desktop_->SetFindNote(FindNote(hit, direction));
}

void Viewer::OnListRightButtonDown() {
  marked_.reset();
  if (desktop_ != nullptr) {
    const std::vector<int> rows = desktop_->SelectedRows();
    const auto [first, last] = std::minmax_element(rows.begin(), rows.end());
    if (!rows.empty() && *first >= 0) {
      marked_ = MarkedLines{static_cast<std::size_t>(*first), static_cast<std::size_t>(*last)};
    }
  }
  pendingMenu_ = BuildContextMenu(state_);
  if (!offerCopy_ || !state_.File.Loaded || state_.Lines.LineCount() == 0) return;
  if (!pendingMenu_->items.empty()) pendingMenu_->items.push_back({0, "", false});
  pendingMenu_->items.push_back({command::Copy, kCopyMenuText, false});
}

void Viewer::OnContextMenuRequest(ScreenPoint at) { ShowPendingContextMenu(pendingMenu_, window_, at); }

void Viewer::OnClose() {
  recording_.reset();
  shownFile_.reset();
  CloseFile(state_, *this);
  ShowListing();
  // A preference file that cannot be written costs only the preferences; the window closes all the same.
  WritePreferences(state_.Prefs, files_, startup_.PreferenceFile);
  window_.EndDialog();
}

void Viewer::OnListSelectionChanged(int index) {
  state_.Lines.SelectLine(index);
  window_.ShowLineAddress(LineAddressText(state_));
}

void Viewer::GoToLine(std::size_t line, bool remember) {
  const int selected = state_.Lines.SelectedLine();
  if (remember && selected != Listing::kNoSelection) {
    history_.Left(PlaceOf(state_.Lines, static_cast<std::size_t>(selected)));
  }
  state_.Lines.SelectLine(static_cast<int>(line));
  window_.SelectListingLine(static_cast<int>(line));
  window_.ShowLineAddress(LineAddressText(state_));
}

void Viewer::OnListActivated(int index) {
  if (index < 0) return;
  if (RecordingListShown()) {
    if (static_cast<std::size_t>(index) >= recording_->lineFiles.size()) return;
    if (const std::optional<std::size_t> file = recording_->lineFiles[static_cast<std::size_t>(index)]) {
      ShowRecordedFile(*file);
    }
    return;
  }
  const std::optional<std::uint16_t> target = FollowTarget(state_, static_cast<std::size_t>(index));
  if (!target) return;
  state_.Lines.SelectLine(index);
  if (const std::optional<std::size_t> line = LineOfAddress(state_, *target)) GoToLine(*line, true);
}

PlaceHistory::Place Viewer::CurrentPlace() const {
  const int selected = state_.Lines.SelectedLine();
  return PlaceOf(state_.Lines, selected < 0 ? 0 : static_cast<std::size_t>(selected));
}

void Viewer::GoToPlace(const std::optional<PlaceHistory::Place>& place) {
  if (!place) return;
  if (const std::optional<std::size_t> line = LineOfPlace(state_, *place)) GoToLine(*line, false);
}

void Viewer::GoBack() { GoToPlace(history_.Back(CurrentPlace())); }

void Viewer::GoForward() { GoToPlace(history_.Forward(CurrentPlace())); }

void Viewer::GoToAddress() {
  if (!state_.File.Loaded) return;
  // A view whose lines show no addresses (a text) has nothing to go to.
  bool addresses = false;
  for (std::size_t i = 0; i < state_.Lines.LineCount() && !addresses; ++i) {
    addresses = LineAddress(state_.Lines.LineAt(i)).has_value();
  }
  if (!addresses) return;
  const std::optional<std::uint16_t> selected = SelectedAddress(state_);
  const std::optional<std::uint16_t> address =
      AskHexAddress(window_, kGoToAddressCaption, selected ? FormatHex4(*selected) : std::string());
  if (!address) return;
  if (const std::optional<std::size_t> line = LineOfAddress(state_, *address)) GoToLine(*line, true);
}

std::optional<FindHit> Viewer::FindHex(std::string_view text, FindDirection direction, bool newSearch) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadHexBytes(text);
  if (!bytes) return std::nullopt;
  const int selected = state_.Lines.SelectedLine();
  const std::optional<std::size_t> current =
      selected == Listing::kNoSelection ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(selected));
  const std::optional<FindHit> hit = FindBytes(state_, *bytes, current, direction, newSearch);
  if (hit) GoToLine(hit->line, false);
  return hit;
}

void Viewer::TakeSteering(std::string_view text, std::string_view name) {
  if (!state_.File.Loaded) return;
  steering_.Take(state_, files_, window_, text, name);
  BuildView(state_, *this, state_.CurrentKind, state_.CurrentView);
  window_.ShowListing(state_.Lines);
}

void Viewer::OpenDroppedFile(const std::string& path) {
  if (path.empty()) return;
  CloseShownFile();
  history_.Clear();
  LoadChosenFile(path);
  ShowListing();
}

std::optional<std::string> Viewer::OpenablePathOf(const std::string& entry) {
  if (openable_) return openable_(entry);
  if (!FileExists(files_, entry)) return std::nullopt;
  return entry;
}

void Viewer::OpenRecentFile(std::size_t index) {
  if (index >= recent_.Paths().size()) return;
  const std::string entry = recent_.Paths()[index];
  const std::optional<std::string> path = OpenablePathOf(entry);
  if (!path) {
    recent_.Remove(entry);
    ShowMessage(MissingRecentFileMessage(entry));
    return;
  }
  OpenDroppedFile(*path);
}

}  // namespace quarnel
