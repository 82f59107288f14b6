// The main window "VIEWER" on Qt 6 Widgets. It implements the window port and
// forwards the user's actions to the shell's Viewer; it decides nothing itself.
#pragma once

#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <map>

#include "core/view_state.h"
#include "qt/find_bar.h"
#include "qt/listing_model.h"
#include "shell/desktop_window_port.h"
#include "shell/viewer.h"
#include "shell/viewer_template.h"
#include "shell/window_port.h"
#include "shell/window_section.h"

namespace quarnel::qt {

class AddressDialog;

class QtWindow final : public QMainWindow, public WindowPort, public DesktopWindowPort {
 public:
  QtWindow();

  // The Viewer is made over this window, so it is attached afterwards.
  void Attach(Viewer& viewer) { viewer_ = &viewer; }
  // The list's colours, Prefs.TextColour on Prefs.BackgroundColour (0x00BBGGRR).
  void SetListColours(std::int32_t text, std::int32_t background);
  // The keyboard focus on the first tab stop, button 1004.
  void FocusFirstControl();

  // Before the window is shown: where it opens (the saved frame or the
  // template's size centred on its screen) and the list's zoom.
  void PlaceOnScreen(const WindowPlacement& placement);
  // The window as [Fenster] keeps it: its frame when not maximised, and the zoom.
  WindowPlacement Placement() const;
  // Called once the shell has ended the window, before it closes: the front
  // end's preference sections are written then.
  void OnEnded(std::function<void()> ended) { onEnded_ = std::move(ended); }

  // The desktop commands, as their keys (and the find bar) reach them: the shell carries them out.
  void RunDesktopCommand(int id);
  // The recent files' drop-down, filled afresh from the shell's list.
  void RefreshRecentMenu();
  QMenu& RecentMenu() { return *recentMenu_; }
  FindBar& Finder() { return *findBar_; }
  QAction& DesktopAction(int id) { return *desktopActions_.at(id); }
  // What a button's tooltip bubble shows: its tooltip and, in brackets, its key.
  QString ShownToolTip(int buttonId) const;

  // What a test or a benchmark looks at.
  QListView& List() { return *list_; }
  ListingModel& Model() { return model_; }
  QLabel& Field(StatusField field) { return *fields_.at(field); }
  QPushButton& Button(int id) { return *buttons_.at(id); }
  QAction& MenuAction(int id) { return *actions_.at(id); }
  AddressDialog* OpenAddressDialog() { return addressDialog_; }
  bool Ended() const { return ended_; }

  // WindowPort API
  void SetStatusText(StatusField field, std::string_view text) override;
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override;
  void SetCaption(std::string_view caption) override;
  void ShowListing(const Listing& listing) override;
  void EnableMenuItem(int id, bool enabled) override;
  void CheckMenuItem(int id, bool checked) override;
  void DrawMenuBar() override;
  std::string ChooseOpenFile(const FileDialogRequest& request) override;
  std::string ChooseSaveFile(const FileDialogRequest& request) override;
  void ShowContextMenu(const ContextMenu& menu, ScreenPoint at) override;
  std::int32_t RunAddressBox(AddressBox& box) override;
  void EndDialog() override;
  std::optional<std::string> AskText(const TextQuestion& question) override;
  void SelectListingLine(int index) override;
  void ShowLineAddress(std::string_view text) override;
  QLabel& LineAddressLabel() { return *lineAddress_; }

  // DesktopWindowPort API
  void OpenFindBar() override;
  FindBarEntry ReadFindBar() override;
  void SetFindNote(std::string_view note) override;
  std::vector<int> SelectedRows() override;
  void SelectAllRows() override;
  void PutOnClipboard(const std::string& text) override;
  int Zoom() const override { return zoom_; }
  void SetZoom(int pointSize) override;
  void RedrawListing(const Listing& listing) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* MakeField(const TemplateControl& control, QWidget& client);
  QWidget* MakeButton(int id, QWidget& client);
  QWidget* MakeList(QWidget& client);
  void OnMenuCommand(int id);
  void OnButton(int id);
  QWidget* OwnerWidget(MessageOwner owner);
  void AddDesktopActions();
  void AddRecentMenu();
  void LayOutControls();
  void ShowTitle();

  QWidget* client_ = nullptr;
  FindBar* findBar_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  std::map<int, QAction*> desktopActions_;
  std::function<void()> onEnded_;
  int zoom_ = kDefaultZoom;
  QLabel* lineAddress_ = nullptr;

  Viewer* viewer_ = nullptr;
  ListingModel model_;
  QListView* list_ = nullptr;
  std::map<StatusField, QLabel*> fields_;
  std::map<int, QPushButton*> buttons_;
  std::map<int, QAction*> actions_;
  AddressDialog* addressDialog_ = nullptr;
  bool showingListing_ = false;
  bool inCloseRequest_ = false;
  bool ended_ = false;
};

}  // namespace quarnel::qt
