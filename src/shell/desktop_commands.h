// The desktop viewers' own commands, decided once for the Qt window and the
// web page: finding a text, copying the selected lines, the list's zoom.
#pragma once

#include <optional>

#include "core/view_state.h"
#include "shell/desktop_window_port.h"
#include "shell/find_in_listing.h"

namespace quarnel {

// The find bar made ready for a search: a closed bar or an empty text opens
// it first; nothing to search for an empty text (the note is cleared then).
std::optional<FindBarEntry> ReadyFindBar(DesktopWindowPort& desktop);

// The search for the bar's text in the listing shown, from its selected line:
// the hit, which the caller makes the selected line, or nothing.
std::optional<FindHit> FindText(const ViewState& state, const FindBarEntry& entry, FindSession& session,
                                FindDirection direction);

// The request for the bar's entry in the listing as `state` shows it: the
// character mode that shows the zero slashed lets a typed 0 find its Ø.
FindRequest FindRequestFor(const ViewState& state, const FindBarEntry& entry, FindDirection direction);

// The selected rows to the clipboard, or the selected line where the list has
// no rows selected; nothing at all goes there when neither is.
void CopySelectedLines(const ViewState& state, DesktopWindowPort& desktop);

// command::ZoomIn, ZoomOut or ZoomReset on the list's font.
void ZoomList(DesktopWindowPort& desktop, int id);

}  // namespace quarnel
