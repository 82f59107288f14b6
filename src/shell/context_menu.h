// The list's context menu: its items by view and kind, and its commands,
// which change only the working copies and rebuild the Listing.
#pragma once

#include "core/view_host.h"
#include "core/view_state.h"
#include "shell/window_port.h"

namespace quarnel {

ContextMenu BuildContextMenu(const ViewState& state);

// Carries out context command 2001 to 2004 (from a menu), then rebuilds the
// Listing unless the address box was cancelled.
void OnContextCommand(ViewState& state, ViewHost& host, WindowPort& window, int id);

}  // namespace quarnel
