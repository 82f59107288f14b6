// What the desktop viewers' windows (the Qt viewer, the web page) show beyond
// the template's controls: the find bar, several selected lines, the
// clipboard and the list's zoom. The shell's Viewer decides what each of their
// commands does and tells the window what to draw; the Win32 program has none
// of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/listing.h"

namespace quarnel {

// What the find bar holds when a search runs.
struct FindBarEntry {
  bool shown = false;  // the bar is open
  std::string text;    // Windows-1252
  // False when the typed text holds a character that Windows-1252 lacks: no listing line can hold it.
  bool textFits = true;
  bool matchCase = false;
  bool hex = false;  // the "Hex" switch: the text names bytes, searched in the file
};

class DesktopWindowPort {
 public:
  virtual ~DesktopWindowPort() = default;

  // Shows the find bar with its text selected and the keyboard focus in it.
  virtual void OpenFindBar() = 0;
  virtual FindBarEntry ReadFindBar() = 0;
  // The bar's note (Windows-1252); empty clears it. A hit itself is shown
  // through WindowPort::SelectListingLine.
  virtual void SetFindNote(std::string_view note) = 0;

  // The rows the user selected in the list, in any order.
  virtual std::vector<int> SelectedRows() = 0;
  virtual void SelectAllRows() = 0;
  // The text (UTF-8) goes to the system's clipboard.
  virtual void PutOnClipboard(const std::string& text) = 0;

  // The list font's point size, and a new one for the list and its column header.
  virtual int Zoom() const = 0;
  virtual void SetZoom(int pointSize) = 0;

  // The Listing was rebuilt with the same lines in other characters: the list
  // shows the new texts and keeps its scroll position, its selected rows (those
  // still there) and the find bar; its current line is the Listing's selected one.
  virtual void RedrawListing(const Listing& listing) = 0;
};

}  // namespace quarnel
