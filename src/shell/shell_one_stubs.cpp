// Placeholders for start-up, preferences and the main window, so that every front end links while the shell is
// being built; each definition moves to its own file as it is written.
#include "shell/preferences.h"
#include "shell/startup.h"
#include "shell/viewer.h"

namespace quarnel {

FetchResult FetchArgument(std::string_view, int) { return {}; }
StartupResult Startup(ViewState&, WindowPort&, FilePort&, const FetchResult&, PlatformStyle) { return {}; }

void ReadPreferences(Preferences&, FilePort&, const std::string&) {}
bool WritePreferences(const Preferences&, FilePort&, const std::string&) { return false; }

Viewer::Viewer(ViewState& state, WindowPort& window, FilePort& files, PrinterPort& printer, StartupResult startup)
    : state_(state), window_(window), files_(files), printer_(printer), startup_(std::move(startup)) {}
void Viewer::SetStatusText(StatusField field, std::string_view text) { window_.SetStatusText(field, text); }
MessageAnswer Viewer::ShowMessage(const MessageBoxSpec& box) { return window_.ShowMessage(box); }
void Viewer::UpdateMenus() {}
void Viewer::OnInitDialog() {}
void Viewer::OnCommand(int, int, bool) {}
void Viewer::OnListRightButtonDown() {}
void Viewer::OnContextMenuRequest(ScreenPoint) {}
void Viewer::OnClose() { window_.EndDialog(); }
void Viewer::OnListSelectionChanged(int index) { state_.Lines.SelectLine(index); }
void Viewer::OpenDroppedFile(const std::string&) {}

}  // namespace quarnel
