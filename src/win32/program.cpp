/*
 * Creates the state, window and printer, runs start-up and the main window, then releases the
 * brush.
 */
#include "win32/program.h"

#include "shell/startup.h"
#include "shell/viewer.h"
#include "win32/main_dialog.h"
#include "win32/win32_printer.h"
#include "win32/win32_window.h"

namespace quarnel::win32 {

int RunProgram(HINSTANCE instance, std::string_view commandLine, FilePort& files) {
  ViewState state;
  Win32Window window(instance);
  Win32PrinterPort printer(window);
  StartupResult startup = Startup(state, window, files, FetchArgument(commandLine, 1), PlatformStyle::Windows);

  HBRUSH listBrush = ::CreateSolidBrush(static_cast<COLORREF>(state.Prefs.BackgroundColour));
  {
    // The inner block ends the viewer before the brush is deleted, and before the printer, window
    // and state it was given go.
    Viewer viewer(state, window, files, printer, std::move(startup));
    RunMainDialog(instance, viewer, window, listBrush);
  }
  if (listBrush != nullptr) ::DeleteObject(listBrush);
  return 0;
}

}  // namespace quarnel::win32
