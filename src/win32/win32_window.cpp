/*
 * Carries out the shell's window requests with Win32 calls on the handles of one main window.
 * AttachMainWindow stores the dialog, its list and its menu; before that and after
 * DetachMainWindow they are null, and requests that draw on them return without effect. Message
 * boxes and file dialogs instead go through Owner, which turns the request's owner into a window
 * handle.
 */
#include "win32/win32_window.h"

#include <string>

#include "shell/commands.h"
#include "win32/address_dialog.h"
#include "win32/file_dialogs.h"
#include "win32/listing_list.h"
#include "win32/message_box.h"

namespace quarnel::win32 {

void Win32Window::AttachMainWindow(HWND dialog, HMENU menu) {
  main_ = dialog;
  // The list is a child control of the dialog, so its handle is good only as long as the dialog
  // exists.
  list_ = ::GetDlgItem(dialog, command::ListingList);
  menu_ = menu;
}

void Win32Window::DetachMainWindow() {
  main_ = nullptr;
  list_ = nullptr;
  menu_ = nullptr;
}

HWND Win32Window::Owner(MessageOwner owner) const {
  switch (owner) {
    case MessageOwner::MainWindow: return main_;
    // Falls back to the main window while no address box handle is set.
    case MessageOwner::AddressBox: return addressBox_ != nullptr ? addressBox_ : main_;
    case MessageOwner::None: return nullptr;
  }
  return nullptr;
}

void Win32Window::SetStatusText(StatusField field, std::string_view text) {
  // The text is copied below because a string_view need not end in the NUL that the API reads up
  // to.
  if (main_ == nullptr) return;
  ::SetDlgItemTextA(main_, static_cast<int>(field), std::string(text).c_str());
}

MessageAnswer Win32Window::ShowMessage(const MessageBoxRequest& box) { return ShowMessageBox(Owner(box.owner), box); }

void Win32Window::SetCaption(std::string_view caption) {
  if (main_ != nullptr) ::SetWindowTextA(main_, std::string(caption).c_str());
}

void Win32Window::ShowListing(const Listing& listing) {
  if (list_ != nullptr) FillListBox(list_, listing);
}

void Win32Window::EnableMenuItem(int id, bool enabled) {
  if (menu_ != nullptr)
    ::EnableMenuItem(menu_, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void Win32Window::CheckMenuItem(int id, bool checked) {
  if (menu_ != nullptr)
    ::CheckMenuItem(menu_, static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void Win32Window::DrawMenuBar() {
  if (main_ != nullptr) ::DrawMenuBar(main_);
}

std::string Win32Window::ChooseOpenFile(const FileDialogRequest& request) {
  return RunOpenDialog(request, Owner(request.owner), instance_);
}

std::string Win32Window::ChooseSaveFile(const FileDialogRequest& request) {
  return RunSaveDialog(request, Owner(request.owner), instance_);
}

void Win32Window::ShowContextMenu(const ContextMenu& menu, ScreenPoint at) {
  if (main_ == nullptr) return;
  HMENU popup = ::CreatePopupMenu();
  if (popup == nullptr) return;
  for (const MenuItem& item : menu.items) {
    // Id 0 marks a separator, so no command can use it.
    if (item.id == 0) {
      ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    ::AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(item.id), item.text.c_str());
    ::CheckMenuItem(popup, static_cast<UINT>(item.id), MF_BYCOMMAND | (item.checked ? MF_CHECKED : MF_UNCHECKED));
  }
  // Without TPM_RETURNCMD the chosen item is posted to the main window as a
  // WM_COMMAND, which arrives after this call has returned.
  ::TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, main_, nullptr);
  ::DestroyMenu(popup);
}

std::int32_t Win32Window::RunAddressBox(AddressBox& box) {
  // Passes addressBox_ along, the member Owner reads for messages raised from the box.
  return RunAddressDialog(instance_, main_, fixedFont_, box, addressBox_);
}

void Win32Window::EndDialog() {
  // The dialog closes only once its dialog procedure has returned.
  if (main_ != nullptr) ::EndDialog(main_, 0);
}

}  // namespace quarnel::win32
