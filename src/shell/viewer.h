// The main window's logic: initialisation, every command, the menu states,
// the context menu's pending state and closing. The front end forwards its
// window's events here and draws what this object tells it through the ports.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/file_port.h"
#include "core/view_host.h"
#include "core/view_state.h"
#include "shell/context_menu.h"
#include "shell/desktop_window_port.h"
#include "shell/find_in_listing.h"
#include "shell/listing_navigation.h"
#include "shell/printer_port.h"
#include "shell/recent_files.h"
#include "shell/recording_list.h"
#include "shell/startup.h"
#include "shell/steering_store.h"
#include "shell/window_port.h"

namespace quarnel {

class Viewer final : public ViewHost {
 public:
  Viewer(ViewState& state, WindowPort& window, FilePort& files, PrinterPort& printer, StartupResult startup);

  // ViewHost: what the document and view code reaches the window through.
  void SetStatusText(StatusField field, std::string_view text) override;
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override;
  void UpdateMenus() override;

  // Initialisation steps of the main window, loading the start-up file.
  void OnInitDialog();
  // A command; acted on only for notification 0 (a menu item or a button
  // click). Context commands 2001 to 2004 count only from a menu
  // (fromControl false).
  void OnCommand(int id, int notification, bool fromControl);
  // The right mouse button went down in the list: builds the pending menu.
  // The context items on blocks take the lines the desktop viewers' list has
  // marked, first to last; the selected line alone where it marks none.
  void OnListRightButtonDown();
  // The window's context-menu request: shows the pending menu, if any, and forgets it.
  void OnContextMenuRequest(ScreenPoint at);
  // The window's close request: closes the file, writes the preferences, ends the window.
  void OnClose();
  // The user selected a line of the list.
  void OnListSelectionChanged(int index);
  // A file dropped on the window opens as with the open command, without its dialog.
  void OpenDroppedFile(const std::string& path);
  // A steering file's text taken on the page (uploaded or dropped): it steers the file shown at once.
  void TakeSteering(std::string_view text, std::string_view name);

  // The desktop viewers: "Kopieren" follows the view's own context items,
  // behind a separator, and is the one item of a view that shows lines but
  // has no items of its own (the texts); without a file there is no menu.
  void OfferCopyInContextMenu(bool offer) { offerCopy_ = offer; }
  // The desktop viewers' window parts: with them attached, OnCommand carries
  // out the desktop commands (find, copy, select all, go to the address, zoom),
  // and switching the character mode keeps the list's place.
  void AttachDesktop(DesktopWindowPort& desktop) { desktop_ = &desktop; }
  // Every file that loads goes to the front of the recent files; the front
  // end reads and writes them with its preference sections.
  RecentFiles& Recent() { return recent_; }
  // Entry `index` of the recent files, opened as a dropped file is; a file
  // that is gone is reported and leaves the list, and the shown file stays.
  void OpenRecentFile(std::size_t index);
  // The path an entry opens as, or nothing when its file is gone. By default
  // an entry is the path itself, there while the file port finds it; a front
  // end whose entries are something else (the browser keeps links) sets its own.
  using OpenablePath = std::function<std::optional<std::string>(const std::string& entry)>;
  void SetRecentEntryPath(OpenablePath openable) { openable_ = std::move(openable); }

  const ViewState& State() const { return state_; }
  // The recording open, if any, and whether its list of files is shown.
  const std::optional<ShownRecording>& Recording() const { return recording_; }
  bool RecordingListShown() const { return recording_ && !shownFile_; }

  // The desktop viewers' ways about a listing and into its program.
  // A double click or Enter on a line: to the line of the address it names;
  // in a recording's list of files, the file of that line is shown in the views.
  void OnListActivated(int index);
  // Alt+Left and Alt+Right.
  void GoBack();
  void GoForward();
  // Ctrl+G "Gehe zu Adresse".
  void GoToAddress();
  // The find bar's "Hex" switch: the bytes of the text searched in the file,
  // the line where the hit begins selected. Nothing when the text is no bytes or not found.
  std::optional<FindHit> FindHex(std::string_view text, FindDirection direction, bool newSearch);

 private:
  // The Listing was rebuilt or emptied: the window shows it from its selected
  // line, and the next search is a new one.
  void ShowListing();
  void OnDesktopCommand(int id);
  // The find bar's search in the direction, as text or, with its "Hex" switch, as bytes.
  void FindFromBar(FindDirection direction);
  // A rebuild after a main command; `keepPlace` for the same lines in other characters.
  void RebuildView(bool keepPlace);
  // The path the recent entry opens as, by the front end's hook or else as itself.
  std::optional<std::string> OpenablePathOf(const std::string& entry);

  ViewState& state_;
  WindowPort& window_;
  FilePort& files_;
  PrinterPort& printer_;
  StartupResult startup_;
  std::optional<ContextMenu> pendingMenu_;
  RecentFiles recent_;
  OpenablePath openable_;
  bool offerCopy_ = false;
  DesktopWindowPort* desktop_ = nullptr;
  FindSession findSession_;
  std::string lastHexSearch_;  // the find bar's last text searched as bytes
  SteeringStore steering_;
  std::optional<MarkedLines> marked_;
  PlaceHistory history_;

  std::optional<ShownRecording> recording_;
  std::optional<std::size_t> shownFile_;  // the recording's file shown in the views

  void LoadSteering() { steering_.Load(state_, files_, *this); }
  void GoToLine(std::size_t line, bool remember);
  // The selected line as the place history keeps it, and a place gone back or forward to.
  PlaceHistory::Place CurrentPlace() const;
  void GoToPlace(const std::optional<PlaceHistory::Place>& place);
  void LoadAndBuild();
  void LoadChosenFile(const std::string& path);
  void CloseShownFile();
  void OpenAnotherFile();
  bool OpenRecording();
  void ShowRecordingList();
  void ShowRecordedFile(std::size_t index);
  void SaveZ80File();
};

}  // namespace quarnel
