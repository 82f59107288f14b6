#include "views/view_builder.h"

#include <string>

#include "core/number_format.h"
#include "views/hex_dump.h"

namespace quarnel {

// Placeholder until the text views land: every view lists the hex dump.
void BuildView(ViewState& state, ViewHost& host, FileKind kind, ViewMode view) {
  (void)kind;
  (void)view;
  if (!state.File.Loaded) return;
  state.Lines.Clear();
  host.SetStatusText(StatusField::ColumnHeader, " ");
  RenderHexDump(state, host);
  host.SetStatusText(StatusField::LineCount,
                     FormatDecimal(static_cast<std::int32_t>(state.Lines.LineCount())) + " Zeilen");
}

}  // namespace quarnel
