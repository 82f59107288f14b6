// The desktop viewers' own commands, decided once for the Qt window and the
// web page: finding a text, copying the selected lines, the list's zoom.
#pragma once

#include "core/view_state.h"
#include "shell/desktop_window_port.h"
#include "shell/find_in_listing.h"

namespace quarnel {

// The find bar's search in the direction. A closed bar or an empty text opens
// the bar first, and an empty text searches nothing. A hit becomes the
// Listing's selected line and the list's current one; the note says how the
// search ended.
void FindInShownListing(ViewState& state, DesktopWindowPort& desktop, FindSession& session, FindDirection direction);

// The request for the bar's entry in the listing as `state` shows it: the
// character mode that shows the zero slashed lets a typed 0 find its Ø.
FindRequest FindRequestFor(const ViewState& state, const FindBarEntry& entry, FindDirection direction);

// The selected rows to the clipboard, or the selected line where the list has
// no rows selected; nothing at all goes there when neither is.
void CopySelectedLines(const ViewState& state, DesktopWindowPort& desktop);

// command::ZoomIn, ZoomOut or ZoomReset on the list's font.
void ZoomList(DesktopWindowPort& desktop, int id);

}  // namespace quarnel
