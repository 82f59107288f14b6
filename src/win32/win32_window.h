// The window port over the real dialogs: the main window "VIEWER", its menu
// and list, the address box "INPUTBOX", the message boxes and file dialogs.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/window_port.h"
#include "win32/windows_api.h"

namespace quarnel::win32 {

class Win32Window final : public WindowPort {
 public:
  explicit Win32Window(HINSTANCE instance) : instance_(instance) {}

  // The main window has been created: its fields, list and menu are reached through it.
  void AttachMainWindow(HWND dialog, HMENU menu);
  void DetachMainWindow();
  HWND MainWindow() const { return main_; }
  HWND List() const { return list_; }
  HINSTANCE Instance() const { return instance_; }
  // The system's fixed-pitch font, which the address box's field gets.
  void SetFixedFont(HFONT font) { fixedFont_ = font; }

  // WindowPort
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

 private:
  HWND Owner(MessageOwner owner) const;

  HINSTANCE instance_;
  HWND main_ = nullptr;
  HWND list_ = nullptr;
  HMENU menu_ = nullptr;
  HWND addressBox_ = nullptr;
  HFONT fixedFont_ = nullptr;
};

}  // namespace quarnel::win32
