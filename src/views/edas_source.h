// The EDAS*4 source view: one line per record, with its BCD line number and
// the packed blank runs expanded.
#pragma once

#include <cstdint>

#include "core/line_buffer.h"
#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

inline constexpr char kEdasColumnHeader[] = "Zeile Lbl.  Mnemo             Kommentar";

// Writes the record's four BCD digits (thousands first, from the second byte)
// and a blank into the empty line. Each digit is 30h + nibble, converted, so
// the nibbles A to F give ":" to "?".
void FormatEdasLineNumber(std::uint8_t low, std::uint8_t high, UmlautMode umlauts, LineBuffer& line);

// Sets the column header and appends the records from position 5 of the data
// until EdasTextEnd or an FFh. Returns false after the error box when a line
// would grow past the LineBuffer: the lines before stay, nothing is selected.
[[nodiscard]] bool RenderEdasSource(ViewState& state, ViewHost& host);

}  // namespace quarnel
