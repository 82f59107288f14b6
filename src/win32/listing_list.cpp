/*
 * Copies a Listing into a list box, and reads the selected index and single lines back out of it.
 */
#include "win32/listing_list.h"

#include <cstddef>

namespace quarnel::win32 {

void FillListBox(HWND list, const Listing& listing) {
  const std::size_t count = listing.LineCount();
  // The storage estimate counts a NUL for each line: lines of 3 and 5 characters need 4 + 6 = 10
  // bytes.
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count; ++i) bytes += listing.LineAt(i).size() + 1;

  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  ::SendMessageA(list, LB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(bytes));
  std::string line;  // the list box wants each line NUL-terminated
  for (std::size_t i = 0; i < count; ++i) {
    line.assign(listing.LineAt(i));
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(listing.SelectedLine()), 0);
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
}

int SelectedListLine(HWND list) {
  const LRESULT index = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

std::string ListBoxLine(HWND list, int index) {
  const LRESULT length = ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index outside the list makes LB_GETTEXTLEN answer LB_ERR, which gives an empty string.
  if (length == LB_ERR || length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT got =
      ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  if (got == LB_ERR || got < 0) return {};
  // LB_GETTEXTLEN may report more than the text really has, so the count actually copied decides;
  // the other branch only drops the place kept for the NUL.
  text.resize(static_cast<std::size_t>(got) < text.size() ? static_cast<std::size_t>(got) : text.size() - 1);
  return text;
}

}  // namespace quarnel::win32
