/*
 * Builds one viewer run: Startup fills the state, the Viewer is made over it and the window, and
 * only then is the window attached to the Viewer. Open relies on that wiring, and the window's end
 * calls back to save the desktop sections.
 */
#include "qt/viewer_app.h"

#include <QFileInfo>

#include "qt/text_edge.h"

namespace quarnel::qt {

ViewerApp::ViewerApp(FilePort& files, const FetchResult& argument1, std::unique_ptr<PrinterPort> printer)
    : files_(files), printer_(printer ? std::move(printer) : std::make_unique<QtPrinterPort>(&window_)) {
  state_.RomFilesOffered = true;
  StartupResult startup = Startup(state_, window_, files, argument1, PlatformStyle::Linux);
  // Taken out here because startup is moved into the Viewer below.
  preferenceFile_ = startup.PreferenceFile;
  desktop_ = ReadDesktopSections(files_, preferenceFile_);
  viewer_.emplace(state_, window_, files, *printer_, std::move(startup));
  viewer_->OfferCopyInContextMenu(true);
  viewer_->Recent() = desktop_.recent;
  // Relative paths become absolute, so an entry does not depend on the working directory.
  viewer_->Recent().SetPathMaker(
      [](const std::string& path) { return ToFileSystemPath(QFileInfo(FromFileSystemText(path)).absoluteFilePath()); });
  window_.Attach(*viewer_);
  viewer_->AttachDesktop(window_);
  window_.SetListColours(state_.Prefs.TextColour, state_.Prefs.BackgroundColour);
  window_.OnEnded([this] { WriteDesktopSections(); });
  if (auto* qtPrinter = dynamic_cast<QtPrinterPort*>(printer_.get())) {
    // Reads the path at each call, so the name follows the file loaded at that moment.
    qtPrinter->NameDocumentsAfter([this] { return FromFileSystemText(state_.File.Path); });
  }
}

void ViewerApp::Open() {
  window_.PlaceOnScreen(desktop_.window);
  window_.show();
  viewer_->OnInitDialog();
  window_.FocusFirstControl();
}

void ViewerApp::WriteDesktopSections() {
  // Replaces the values read at start-up with the window's and the list's present ones.
  desktop_.window = window_.Placement();
  desktop_.recent = viewer_->Recent();
  desktop_.recent.SetPathMaker(nullptr);
  // Like [Prefs], a file that cannot be written costs only these sections.
  quarnel::WriteDesktopSections(files_, preferenceFile_, desktop_);
}

}  // namespace quarnel::qt
