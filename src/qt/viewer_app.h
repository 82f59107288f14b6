// One run of the viewer: the state, the ports and the shell's Viewer, wired
// up in the order start-up asks for. The program and the tests both use it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/view_state.h"
#include "platform/posix/posix_file_port.h"
#include "qt/qt_printer.h"
#include "qt/qt_window.h"
#include "shell/desktop_sections.h"
#include "shell/startup.h"
#include "shell/viewer.h"

namespace quarnel::qt {

class ViewerApp {
 public:
  // The whole start-up with argument 1 as fetched (the open dialog runs
  // here when it names no file), then the window is made ready: placed and
  // zoomed as [Fenster] says, the recent files taken from [Zuletzt].
  ViewerApp(FilePort& files, const FetchResult& argument1, std::unique_ptr<PrinterPort> printer = nullptr);

  // Shows the window and runs its initialisation: the file is loaded and shown.
  void Open();

  QtWindow& Window() { return window_; }
  Viewer& Shell() { return *viewer_; }
  ViewState& State() { return state_; }

 private:
  // The window's end: [Fenster] and [Zuletzt] go into the preference file after [Prefs].
  void WriteDesktopSections();

  ViewState state_;
  QtWindow window_;
  FilePort& files_;
  std::unique_ptr<PrinterPort> printer_;
  std::optional<Viewer> viewer_;
  std::string preferenceFile_;
  DesktopSections desktop_;
};

}  // namespace quarnel::qt
