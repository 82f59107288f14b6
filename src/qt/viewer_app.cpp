#include "qt/viewer_app.h"

namespace quarnel::qt {

ViewerApp::ViewerApp(FilePort& files, const FetchResult& argument1, std::unique_ptr<PrinterPort> printer)
    : printer_(printer ? std::move(printer) : std::make_unique<QtPrinterPort>(&window_)) {
  StartupResult startup = Startup(state_, window_, files, argument1, PlatformStyle::Linux);
  viewer_.emplace(state_, window_, files, *printer_, std::move(startup));
  window_.Attach(*viewer_);
  window_.SetListColours(state_.Prefs.TextColour, state_.Prefs.BackgroundColour);
}

void ViewerApp::Open() {
  window_.show();
  viewer_->OnInitDialog();
  window_.FocusFirstControl();
}

}  // namespace quarnel::qt
