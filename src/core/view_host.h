// What the document and view code needs from the window around it: the status
// lines, message boxes, and the menu update after a change of view. The shell
// implements it over the front end's window; tests use a scripted fake.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/codes.h"

namespace quarnel {

enum class MessageButtons { Ok, YesNo };
enum class MessageOwner { None, MainWindow, AddressBox };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest {
  std::string text;     // Windows-1252
  std::string caption;  // Windows-1252
  MessageButtons buttons = MessageButtons::Ok;
  MessageOwner owner = MessageOwner::None;
  // Stays above every window and holds the whole program until answered; only
  // the page-count question, which may come while the printer dialog's owner is gone.
  bool stayOnTop = false;
  // Why it happened, Windows-1252: the Qt viewer and quarnel-listing put it on
  // a second line; the Win32 box shows its text alone.
  std::string reason{};
  // The text is a path as the platform spells it (UTF-8 on Linux), not Windows-1252.
  bool textIsPath = false;

  bool operator==(const MessageBoxRequest&) const = default;
};

class ViewHost {
 public:
  virtual ~ViewHost() = default;
  // Sets one of the status lines; the text is Windows-1252.
  virtual void SetStatusText(StatusField field, std::string_view text) = 0;
  // Shows a modal message box and returns the answer (Ok for an OK-only box).
  virtual MessageAnswer ShowMessage(const MessageBoxRequest& box) = 0;
  // Brings the main menu's states up to date with the view state.
  virtual void UpdateMenus() = 0;
};

}  // namespace quarnel
