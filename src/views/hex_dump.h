// The hex dump view: sixteen bytes to a line with their characters or their
// line checksum beside them, and the CRC of the file at the end.
#pragma once

#include "core/view_host.h"
#include "core/view_state.h"

namespace quarnel {

inline constexpr char kHexColumnHeader[] = "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F";
inline constexpr char kCrcLinePrefix[] = "Pr\374fsumme : CRC (SDLC) = ";

// Lists every byte of the file, sixteen to a line from DisplayAddress, with
// the characters or the line checksum beside them, then a blank line and the
// CRC line. Replaces whatever the Listing held.
void RenderHexDump(ViewState& state, ViewHost& host);

}  // namespace quarnel
