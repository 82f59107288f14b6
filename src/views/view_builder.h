// The one way into the renderers: rebuilds the Listing for a view and kind.
#pragma once

#include "core/codes.h"
#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

inline constexpr char kReassemblyColumnHeader[] = "Adr.   Code         Mnemo                Kommentar";
inline constexpr char kReassembleQuestion[] = "Interpretation als Maschinencode und Reassemblierung versuchen?";
inline constexpr char kUnknownKindCaption[] = "Dateityp unbekannt, evtl. MC?";

// Rebuilds the Listing whole for the view and kind (callers pass CurrentKind
// and CurrentView): the z80 header block first when the file has one, then
// exactly one renderer; a file of unknown kind in the text view is
// reassembled only when the user says so, else shown as hex dump. Ends by
// showing the line count, also of a listing whose renderer stopped at an
// over-long line. Does nothing while no file is loaded. Returns false when the
// renderer stopped so (its error box has been shown), else true.
bool BuildView(ViewState& state, ViewHost& host, FileKind kind, ViewMode view);

}  // namespace quarnel
