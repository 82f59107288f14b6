// The main window "VIEWER" as a web page. It implements the window port by
// handing each call to the page's script, converting the shell's
// Windows-1252 texts to UTF-8 on the way; it decides nothing itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/desktop_window_port.h"
#include "shell/window_port.h"
#include "shell/window_section.h"

namespace quarnel::web {

class WebWindow final : public WindowPort, public DesktopWindowPort {
 public:
  // The list's colours, Prefs.TextColour on Prefs.BackgroundColour (0x00BBGGRR).
  void SetListColours(std::int32_t text, std::int32_t background);
  bool Ended() const { return ended_; }
  // Called once the window has ended, when the shell has written the preferences.
  void OnEnded(std::function<void()> ended) { onEnded_ = std::move(ended); }

  // WindowPort API
  void SetStatusText(StatusField field, std::string_view text) override;
  MessageAnswer ShowMessage(const MessageBoxRequest& box) override;
  void SetCaption(std::string_view caption) override;
  void ShowListing(const Listing& listing) override;
  void EnableMenuItem(int id, bool enabled) override;
  void CheckMenuItem(int id, bool checked) override;
  void DrawMenuBar() override {}
  std::string ChooseOpenFile(const FileDialogRequest& request) override;
  std::string ChooseSaveFile(const FileDialogRequest& request) override;
  void ShowContextMenu(const ContextMenu& menu, ScreenPoint at) override;
  std::int32_t RunAddressBox(AddressBox& box) override;
  void EndDialog() override;
  std::optional<std::string> AskText(const TextQuestion& question) override;
  void SelectListingLine(int index) override;
  void ShowLineAddress(std::string_view text) override;

  // DesktopWindowPort API. The page leaves the zoom to the browser's own.
  void OpenFindBar() override;
  FindBarEntry ReadFindBar() override;
  void SetFindNote(std::string_view note) override;
  std::vector<int> SelectedRows() override;
  void SelectAllRows() override;
  void PutOnClipboard(const std::string& text) override;
  int Zoom() const override { return kDefaultZoom; }
  void SetZoom(int) override {}
  void RedrawListing(const Listing& listing) override;

 private:
  bool ended_ = false;
  std::function<void()> onEnded_;
};

// Texts of the page (a file's name, a typed entry) come as UTF-8 and go to the
// shell as Windows-1252 (Utf8ToCp1252 of the shell; "?" for a character without
// a byte). A file's name is converted so once on its way in and back on its way
// out, so that the name field, the boxes, the printout and the download agree.

}  // namespace quarnel::web
