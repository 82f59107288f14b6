// The WebAssembly module's entry points, called by the page's script. One run
// of the viewer lives here: the state, the ports and the shell's Viewer. The
// entry points that can open a dialog return to the page only once it is
// answered (the page calls them as asynchronous calls and waits).
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/file_loading.h"
#include "core/view_state.h"
#include "shell/cp1252.h"
#include "shell/file_parameter.h"
#include "shell/menu_table.h"
#include "shell/preferences.h"
#include "shell/recent_files.h"
#include "shell/shown_row.h"
#include "shell/startup.h"
#include "shell/steering_store.h"
#include "shell/tool_buttons.h"
#include "shell/viewer.h"
#include "shell/window_title.h"
#include "web/web_file_port.h"
#include "web/web_printer.h"
#include "web/web_window.h"

// clang-format off
EM_JS(void, js_set_tooltip, (int id, const char* text), { Module.page.setTooltip(id, UTF8ToString(text)); });
// clang-format on

namespace quarnel::web {
namespace {

// The recent files of the page are the files of its own site it was linked to: those it can fetch
// again. A file of the user's own cannot be read again without the user, so it is not kept.
void KeepRecentFiles(Viewer& viewer, WebFilePort& files, const std::string& preferenceFile) {
  viewer.Recent().Read(ReadPreferenceFile(files, preferenceFile));
  viewer.Recent().SetPathMaker([&files](const std::string& path) { return files.LinkOf(path); });
}

struct Run {
  ViewState state;
  WebWindow window;
  WebFilePort files;
  WebPrinterPort printer;
  std::optional<Viewer> viewer;
  std::string text;  // the last text handed to the page, as UTF-8
  std::string preferenceFile;
};

Run& TheRun() {
  static Run run;
  return run;
}

// The page is the program's one window; nothing reaches the viewer before it was started or after it ended.
Viewer* LiveViewer() {
  Run& run = TheRun();
  return run.viewer && !run.window.Ended() ? &*run.viewer : nullptr;
}

// The "?file=" parameter as the command line's first argument; a refused one is reported, and
// start-up goes on as without an argument.
FetchResult ArgumentOf(Run& run, const std::string& parameter) {
  if (parameter.empty()) return {};
  if (!FileParameterAllowed(parameter)) {
    run.window.ShowMessage({kForeignFileRefused, kErrorCaption, MessageButtons::Ok, MessageOwner::None});
    return {};
  }
  return {FetchCode::Found, Utf8ToCp1252(FileParameterName(parameter))};
}

// The path a recent entry (a link of this site) opens as: the file is there while the run still
// maps its path to that link, which the page has just fetched it again for.
std::optional<std::string> LinkedPath(WebFilePort& files, const std::string& link) {
  const std::string path = kFileFolder + Utf8ToCp1252(FileParameterName(link));
  if (files.LinkOf(path) != link) return std::nullopt;
  return path;
}

// [Zuletzt] after [Prefs], as the Linux viewer writes it; a file that cannot be written costs only it.
void WriteRecentFiles(Run& run) {
  RecentFiles recent = run.viewer->Recent();
  recent.SetPathMaker(nullptr);
  UpdatePreferenceFile(run.files, run.preferenceFile, [&recent](IniFile& ini) { recent.Write(ini); });
}

// The viewer over the page, made ready for its initialisation.
void SetUpViewer(Run& run, StartupResult startup) {
  // The page names files and keeps its preferences the Windows way (beside the program), but it is no
  // Win32 program bound to its template's menus: it offers the third character mode and the
  // program-flow analysis like the Linux viewer.
  run.state.Umlauts17hOffered = true;
  run.state.FlowAnalysisOffered = true;
  run.state.RecordingsOffered = true;
  run.preferenceFile = startup.PreferenceFile;
  run.viewer.emplace(run.state, run.window, run.files, run.printer, std::move(startup));
  run.viewer->OfferCopyInContextMenu(true);
  run.viewer->AttachDesktop(run.window);
  KeepRecentFiles(*run.viewer, run.files, run.preferenceFile);
  run.viewer->SetRecentEntryPath([&run](const std::string& link) { return LinkedPath(run.files, link); });
  run.window.OnEnded([&run] { WriteRecentFiles(run); });
  for (const ToolButton& button : kToolButtons) js_set_tooltip(button.id, Cp1252ToUtf8(button.tip).c_str());
  run.window.SetListColours(run.state.Prefs.TextColour, run.state.Prefs.BackgroundColour);
}

}  // namespace
}  // namespace quarnel::web

using quarnel::web::LiveViewer;
using quarnel::web::TheRun;

extern "C" {

// 1 when the "?file=" parameter may be fetched.
EMSCRIPTEN_KEEPALIVE int quarnel_file_parameter_allowed(const char* parameter) {
  return quarnel::FileParameterAllowed(parameter) ? 1 : 0;
}

// A file the page read (chosen, dropped or fetched): its first bytes, at most
// one more than a file may hold, and the whole file's size.
EMSCRIPTEN_KEEPALIVE void quarnel_put_file(const char* name, const std::uint8_t* bytes, int count, double size) {
  TheRun().files.PutFile(quarnel::Utf8ToCp1252(name), std::vector<std::uint8_t>(bytes, bytes + count),
                         static_cast<std::uint64_t>(size));
}

// A file fetched for the "?file=" parameter, put in under the name start-up takes from it.
EMSCRIPTEN_KEEPALIVE void quarnel_put_linked_file(const char* parameter, const std::uint8_t* bytes, int count,
                                                  double size) {
  TheRun().files.PutLinkedFile(parameter, quarnel::Utf8ToCp1252(quarnel::FileParameterName(parameter)),
                               std::vector<std::uint8_t>(bytes, bytes + count), static_cast<std::uint64_t>(size));
}

// A file fetched for the "?file=" parameter that did not come: 1 the link names a folder, 2 the site
// has no such file, 3 no answer in time, anything else another failure. Opening it reports why.
EMSCRIPTEN_KEEPALIVE void quarnel_put_linked_failure(const char* parameter, int why) {
  quarnel::FileFailure failure = quarnel::FileFailure::ReadError;
  switch (why) {
    case 1: failure = quarnel::FileFailure::Folder; break;
    case 2: failure = quarnel::FileFailure::NotFound; break;
    case 3: failure = quarnel::FileFailure::NoAnswer; break;
    default: break;
  }
  TheRun().files.PutLinkedFailure(parameter, quarnel::Utf8ToCp1252(quarnel::FileParameterName(parameter)), failure);
}

// Start-up and the window's initialisation. A "?file=" parameter stands for
// the command line's first argument; without one the open dialog asks.
EMSCRIPTEN_KEEPALIVE void quarnel_start(const char* fileParameter) {
  quarnel::web::Run& run = TheRun();
  if (run.viewer) return;
  const quarnel::FetchResult argument1 = quarnel::web::ArgumentOf(run, fileParameter);
  run.state.RomFilesOffered = true;  // the open dialog at start-up counts them already
  quarnel::web::SetUpViewer(
      run, quarnel::Startup(run.state, run.window, run.files, argument1, quarnel::PlatformStyle::Windows));
  run.viewer->OnInitDialog();
}

// A menu item (fromControl 0) or a button (fromControl 1).
EMSCRIPTEN_KEEPALIVE void quarnel_command(int id, int fromControl) {
  if (quarnel::Viewer* viewer = LiveViewer()) viewer->OnCommand(id, 0, fromControl != 0);
}

EMSCRIPTEN_KEEPALIVE void quarnel_right_button_down() {
  if (quarnel::Viewer* viewer = LiveViewer()) viewer->OnListRightButtonDown();
}

EMSCRIPTEN_KEEPALIVE void quarnel_context_menu_request(int x, int y) {
  if (quarnel::Viewer* viewer = LiveViewer()) viewer->OnContextMenuRequest({x, y});
}

EMSCRIPTEN_KEEPALIVE void quarnel_select_line(int index) {
  if (quarnel::Viewer* viewer = LiveViewer()) viewer->OnListSelectionChanged(index);
}

// A file dropped on the page, put into the store under this name first.
EMSCRIPTEN_KEEPALIVE void quarnel_open_dropped(const char* name) {
  if (quarnel::Viewer* viewer = LiveViewer()) {
    viewer->OpenDroppedFile(quarnel::web::kFileFolder + quarnel::Utf8ToCp1252(name));
  }
}

// The page is being left or reloaded: the window closes as with "B&eenden".
EMSCRIPTEN_KEEPALIVE void quarnel_close() {
  if (quarnel::Viewer* viewer = LiveViewer()) viewer->OnClose();
}

// Menu 200 for the page's menu bar: "kind\tid\ttext\tcheckable" rows ended by "\n", kind P (drop-down),
// E (its end), C (command) or S (separator); the page shows every row, the third character mode's included.
EMSCRIPTEN_KEEPALIVE const char* quarnel_menu_rows() {
  static const std::string rows = [] {
    std::string text;
    for (const quarnel::MenuRow& row : quarnel::kMenu200) {
      constexpr char kKinds[] = {'P', 'E', 'C', 'S'};
      text += kKinds[static_cast<int>(row.kind)];
      text += '\t' + std::to_string(row.id) + '\t';
      quarnel::AppendCp1252AsUtf8(text, row.text);
      text += row.checkable ? "\t1\n" : "\t0\n";
    }
    return text;
  }();
  return rows.c_str();
}

EMSCRIPTEN_KEEPALIVE int quarnel_line_count() { return static_cast<int>(TheRun().state.Lines.LineCount()); }

// Line index of the Listing as UTF-8, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* quarnel_line(int index) {
  quarnel::web::Run& run = TheRun();
  run.text.clear();
  if (index >= 0) quarnel::AppendCp1252AsUtf8(run.text, run.state.Lines.LineAt(static_cast<std::size_t>(index)));
  return run.text.c_str();
}

// Line index as its row shows it (see ShownRowUtf8), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* quarnel_shown_line(int index) {
  quarnel::web::Run& run = TheRun();
  run.text.clear();
  if (index >= 0) run.text = quarnel::ShownRowUtf8(run.state.Lines.LineAt(static_cast<std::size_t>(index)));
  return run.text.c_str();
}

// The recent files for the Datei menu's drop-down: its title, then "item text\tpath" rows ended by "\n".
EMSCRIPTEN_KEEPALIVE const char* quarnel_recent_rows() {
  quarnel::web::Run& run = TheRun();
  run.text = quarnel::Cp1252ToUtf8(quarnel::kRecentMenuText) + "\n";
  if (!run.viewer) return run.text.c_str();
  const std::vector<std::string>& paths = run.viewer->Recent().Paths();
  for (std::size_t i = 0; i < paths.size(); ++i)
    run.text += quarnel::RecentMenuItemText(i, paths[i]) + '\t' + paths[i] + '\n';
  return run.text.c_str();
}

// Entry index of the recent files, which the page has just fetched again: it opens as a dropped
// file does. An entry the page could not fetch is gone: it is reported and leaves the list.
EMSCRIPTEN_KEEPALIVE void quarnel_open_recent(int index) {
  quarnel::Viewer* viewer = LiveViewer();
  if (viewer != nullptr && index >= 0) viewer->OpenRecentFile(static_cast<std::size_t>(index));
}

// A double click or Enter on a line: to the line of the address it names.
EMSCRIPTEN_KEEPALIVE void quarnel_activate(int line) {
  if (quarnel::Viewer* viewer = LiveViewer()) viewer->OnListActivated(line);
}

// A steering file uploaded through "Steuerdatei laden…" or dropped on the page: it steers the
// file shown at once, and the browser keeps it for that file.
EMSCRIPTEN_KEEPALIVE void quarnel_put_steering(const char* name, const char* text) {
  if (quarnel::Viewer* viewer = LiveViewer()) viewer->TakeSteering(text, quarnel::Utf8ToCp1252(name));
}

// The browser tab's title: the file's name and the caption while a file is shown.
EMSCRIPTEN_KEEPALIVE const char* quarnel_window_title() {
  quarnel::web::Run& run = TheRun();
  run.text = quarnel::Cp1252ToUtf8(quarnel::WindowTitle(run.state.File));
  return run.text.c_str();
}

}  // extern "C"
