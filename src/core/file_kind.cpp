#include "core/file_kind.h"

#include <string>

namespace quarnel {

std::string_view KindText(FileKind) { return "???"; }

// Placeholder until the detection rules land: every file is unknown.
void DetectFileKind(ViewState& state, ViewHost& host) {
  const ByteView all = state.File.All();
  state.File.HasZ80Header = all.At(13) == 0xD3 && all.At(14) == 0xD3 && all.At(15) == 0xD3;
  state.CurrentKind = FileKind::KindUnknown;
  state.CurrentView = ViewMode::HexDump;
  host.UpdateMenus();
  host.SetStatusText(StatusField::KindLine, std::string("Dateityp  : ") + std::string(KindText(state.CurrentKind)));
}

}  // namespace quarnel
