// The list's context menu: its items by view and kind, and its commands,
// which change only the working copies and rebuild the Listing.
#pragma once

#include <cstddef>
#include <optional>

#include "core/view_host.h"
#include "core/view_state.h"
#include "shell/window_port.h"

namespace quarnel {

ContextMenu BuildContextMenu(const ViewState& state);

// What the context items name: the name and comment boxes, the bad-name message.
inline constexpr char kNameLabelCaption[] = "Marke benennen";
inline constexpr char kCommentCaption[] = "Kommentar";
inline constexpr char kEntryCaption[] = "Einsprung hinzuf\374gen:";

// The main window's context-menu request: shows the pending menu, if there is
// one with items, at the point, and forgets it. Without a pending menu (a
// click outside the list, the keyboard's menu key) nothing is shown. A menu
// without items would show as nothing in one front end and as an empty frame
// in another, so it is never handed to the window.
void ShowPendingContextMenu(std::optional<ContextMenu>& pending, WindowPort& window, ScreenPoint at);

// The lines the user has marked in the list, first to last; the context
// items on blocks take them all, the others the selected line.
struct MarkedLines {
  std::size_t first = 0;
  std::size_t last = 0;
};

// Carries out a context command (from a menu), then rebuilds the Listing
// unless its box was cancelled.
void OnContextCommand(ViewState& state, ViewHost& host, WindowPort& window, int id,
                      std::optional<MarkedLines> marked = std::nullopt);

// The context command that opens the address box in the current view (the
// desktop viewers' Ctrl+G), or 0 when the view has none.
int AddressBoxCommand(const ViewState& state);

}  // namespace quarnel
