// What the shell needs from the front end's window. The Qt and Win32 front
// ends implement it; the tests use a scripted fake that records every call.
// All texts are Windows-1252 byte strings; a front end converts at its edge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"
#include "core/listing.h"
#include "core/view_host.h"

namespace quarnel {

class AddressBox;

struct FileFilter {
  std::string description;
  std::string pattern;  // "*.BIN;*.ASM"
  bool operator==(const FileFilter&) const = default;
};

struct FileDialogRequest {
  std::string title;
  std::vector<FileFilter> filters;
  std::string proposedName;  // preset of the name field; empty for the open dialog
  // The folder the dialog starts in, as the file port names it; empty leaves
  // it to the system (the Win32 program's dialogs always do).
  std::string folder;
  bool mustExist = false;  // only a file that is there can be chosen
  // The dialog itself asks before an existing file is chosen; the save command
  // asks on its own, so no request wants this today.
  bool promptOverwrite = false;
  MessageOwner owner = MessageOwner::None;
  bool operator==(const FileDialogRequest&) const = default;
};

// What choosing a context menu item does, for the front ends that say so
// (a screen reader reads a choice as one of several, a switch as on or off).
enum class MenuItemKind {
  Action,  // does something: opens a box, copies
  Choice,  // one of a pair of choices, the one in force checked
  Switch,  // on or off by itself, checked when on
};

// A context menu item; id 0 is a separator.
struct MenuItem {
  int id = 0;
  std::string text;
  bool checked = false;
  MenuItemKind kind = MenuItemKind::Action;
  bool operator==(const MenuItem&) const = default;
};

struct ContextMenu {
  std::vector<MenuItem> items;
  bool operator==(const ContextMenu&) const = default;
};

// A line of text the user is asked for ("Marke benennen…", "Kommentar…").
struct TextQuestion {
  std::string caption;  // Windows-1252, as every text below
  std::string prompt;
  std::string preset;  // in the field, selected
  bool operator==(const TextQuestion&) const = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

class WindowPort {
 public:
  virtual ~WindowPort() = default;

  virtual void SetStatusText(StatusField field, std::string_view text) = 0;
  // A modal message box; returns the answer (Ok for an OK-only box).
  virtual MessageAnswer ShowMessage(const MessageBoxRequest& box) = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  // The Listing was rebuilt or emptied: show all its lines and its selected line.
  virtual void ShowListing(const Listing& listing) = 0;

  // Main menu states; DrawMenuBar follows a round of changes.
  virtual void EnableMenuItem(int id, bool enabled) = 0;
  virtual void CheckMenuItem(int id, bool checked) = 0;
  virtual void DrawMenuBar() = 0;

  // The system's file dialogs: the chosen path, or empty when cancelled.
  virtual std::string ChooseOpenFile(const FileDialogRequest& request) = 0;
  virtual std::string ChooseSaveFile(const FileDialogRequest& request) = 0;

  // Shows a pop-up menu, never an empty one, at the point, owned by the main window: the Win32
  // program's with its right edge there, the desktop viewers' opening at the pointer as their
  // desktops' menus do. The chosen item reaches the shell later as a menu command
  // (Viewer::OnCommand with notification 0), never from inside this call.
  virtual void ShowContextMenu(const ContextMenu& menu, ScreenPoint at) = 0;

  // Runs the address box modally with the shell's logic deciding every step;
  // returns the box's end code: 0 to FFFFh, or kAddressBoxCancelled.
  virtual std::int32_t RunAddressBox(AddressBox& box) = 0;

  // Ends the main window; the shell has closed the file and written the preferences.
  virtual void EndDialog() = 0;

  // The desktop viewers only; the Win32 program, which stays as it is, keeps these empty.
  // A line of text, Windows-1252, or nothing when the box was cancelled.
  virtual std::optional<std::string> AskText(const TextQuestion& question) {
    (void)question;
    return std::nullopt;
  }
  // Selects the line of the list shown and scrolls it into sight (follow, go to, find).
  virtual void SelectListingLine(int index) { (void)index; }
  // The status bar's text for the selected line: its address, or empty.
  virtual void ShowLineAddress(std::string_view text) { (void)text; }
};

}  // namespace quarnel
