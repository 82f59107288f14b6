// A program loaded at 2000h as machine code in the text view, with separator
// lines and the OEM characters: where the tests of the steering and of moving
// about an analysed listing begin.
#pragma once

#include <cstdint>
#include <vector>

#include "core/view_state.h"

namespace quarnel {

inline ViewState LoadedProgram(const std::vector<std::uint8_t>& program, const UserSteering& steering = {}) {
  ViewState state;
  state.File.Bytes = program;
  state.File.Size = static_cast<std::uint32_t>(program.size());
  state.File.Loaded = true;
  state.DisplayAddress = 0x2000;
  state.CurrentView = ViewMode::TextView;
  state.CurrentKind = FileKind::KindCode;
  state.Prefs.Umlauts = UmlautMode::OemUmlauts;
  state.SeparatorLines = 1;
  state.Steering = steering;
  return state;
}

}  // namespace quarnel
