#include "shell/viewer.h"

#include <algorithm>

#include "core/file_kind.h"
#include "core/file_loading.h"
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
#include "views/view_builder.h"

namespace quarnel {
namespace {

// Loads File.Path; a file that loads is recognised and shown in its view. A
// file that does not has been reported by LoadFile and leaves no file loaded.
// The file's steering is read before the view is built.
void LoadAndBuild(ViewState& state, FilePort& files, ViewHost& host, RecentFiles& recent, SteeringStore& steering) {
  if (!LoadFile(state, files, host)) return;
  steering.Load(state, files, host);
  recent.Add(state.File.Path);
  DetectFileKind(state, host);
  BuildView(state, host, state.CurrentKind, state.CurrentView);
}

// A chosen or dropped file is loaded as the hex dump would show it until LoadFile takes the start view.
void LoadChosenFile(const std::string& path, ViewState& state, FilePort& files, ViewHost& host, RecentFiles& recent,
                    SteeringStore& steering) {
  state.File.Path = path;
  state.CurrentView = ViewMode::HexDump;
  host.UpdateMenus();
  LoadAndBuild(state, files, host, recent, steering);
}

// The file is closed and its listing gone from the list before anything is
// asked, so that the dialog and the kind question do not show the closed
// file's lines behind a status that says no file is loaded.
void CloseShownFile(ViewState& state, WindowPort& window, ViewHost& host) {
  CloseFile(state, host);
  window.ShowListing(state.Lines);
}

// The open command. The shown file is closed before the dialog opens, so a
// cancelled dialog leaves no file at all.
void OpenAnotherFile(ViewState& state, WindowPort& window, FilePort& files, ViewHost& host, RecentFiles& recent,
                     SteeringStore& steering) {
  CloseShownFile(state, window, host);
  const std::string path = ChooseOpenFile(window, state);
  if (path.empty()) {
    state.CurrentView = ViewMode::NoView;
    host.UpdateMenus();
    return;
  }
  LoadChosenFile(path, state, files, host, recent, steering);
}

}  // namespace

Viewer::Viewer(ViewState& state, WindowPort& window, FilePort& files, PrinterPort& printer, StartupResult startup)
    : state_(state), window_(window), files_(files), printer_(printer), startup_(std::move(startup)) {}

void Viewer::SetStatusText(StatusField field, std::string_view text) { window_.SetStatusText(field, text); }

MessageAnswer Viewer::ShowMessage(const MessageBoxRequest& box) { return window_.ShowMessage(box); }

void Viewer::UpdateMenus() { ApplyMenuRules(state_, window_); }

// The front end has attached the menu, the buttons' pictures and tooltips,
// the list's right-button handler and the address box's font; it gives the
// focus to button 1004 afterwards.
void Viewer::OnInitDialog() {
  SetStatusText(StatusField::FileName, state_.File.DisplayName);
  window_.SetCaption(kWindowCaption);
  state_.CurrentView = ViewMode::NoView;
  state_.Lines.Clear();
  UpdateMenus();
  if (startup_.FileGiven) LoadAndBuild(state_, files_, *this, recent_, steering_);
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
    const int selected = state_.Lines.SelectedLine();
    const std::optional<std::uint16_t> address =
        selected == Listing::kNoSelection ? std::nullopt
                                          : LineAddress(state_.Lines.LineAt(static_cast<std::size_t>(selected)));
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
  const MainCommand* command = FindMainCommand(id);
  if (command == nullptr) return;  // the dialog's OK and cancel (Enter, Esc) among them
  switch (command->action) {
    case CommandAction::ChangeState: command->change(state_); break;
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
      OpenAnotherFile(state_, window_, files_, *this, recent_, steering_);
      ShowListing();
      break;
  }
  if (command->menus) UpdateMenus();
  if (command->rebuild) RebuildView(command->keepsPlace);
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
  pendingMenu_ = BuildContextMenu(state_);
  if (!offerCopy_ || !state_.File.Loaded || state_.Lines.LineCount() == 0) return;
  if (!pendingMenu_->items.empty()) pendingMenu_->items.push_back({0, "", false});
  pendingMenu_->items.push_back({command::Copy, kCopyMenuText, false});
}

void Viewer::OnContextMenuRequest(ScreenPoint at) { ShowPendingContextMenu(pendingMenu_, window_, at); }

void Viewer::OnClose() {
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
  const std::optional<std::uint16_t> target = FollowTarget(state_, static_cast<std::size_t>(index));
  if (!target) return;
  state_.Lines.SelectLine(index);
  if (const std::optional<std::size_t> line = LineOfAddress(state_, *target)) GoToLine(*line, true);
}

void Viewer::GoBack() {
  const int selected = state_.Lines.SelectedLine();
  const PlaceHistory::Place current = PlaceOf(state_.Lines, selected < 0 ? 0 : static_cast<std::size_t>(selected));
  if (const std::optional<PlaceHistory::Place> place = history_.Back(current)) {
    if (const std::optional<std::size_t> line = LineOfPlace(state_, *place)) GoToLine(*line, false);
  }
}

void Viewer::GoForward() {
  const int selected = state_.Lines.SelectedLine();
  const PlaceHistory::Place current = PlaceOf(state_.Lines, selected < 0 ? 0 : static_cast<std::size_t>(selected));
  if (const std::optional<PlaceHistory::Place> place = history_.Forward(current)) {
    if (const std::optional<std::size_t> line = LineOfPlace(state_, *place)) GoToLine(*line, false);
  }
}

void Viewer::GoToAddress() {
  if (!state_.File.Loaded) return;
  // A view whose lines show no addresses (a text) has nothing to go to.
  bool addresses = false;
  for (std::size_t i = 0; i < state_.Lines.LineCount() && !addresses; ++i) {
    addresses = LineAddress(state_.Lines.LineAt(i)).has_value();
  }
  if (!addresses) return;
  const std::string shown = LineAddressText(state_);
  const std::string preset = shown.empty() ? std::string() : shown.substr(shown.size() - 5, 4);
  const std::optional<std::uint16_t> address = AskHexAddress(window_, kGoToAddressCaption, preset);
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
  CloseShownFile(state_, window_, *this);
  history_.Clear();
  LoadChosenFile(path, state_, files_, *this, recent_, steering_);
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
