#pragma once

#include "core/codes.h"
#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

inline constexpr char kReassemblyColumnHeader[] = "Adr.   Code         Mnemo                Kommentar";

// Rebuilds the Listing whole for the view and kind (callers pass CurrentKind
// and CurrentView), then shows the line count. The only way into the renderers.
void BuildView(ViewState& state, ViewHost& host, FileKind kind, ViewMode view);

}  // namespace quarnel
