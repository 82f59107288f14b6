// Qt's own dialogs (file, printer) in German, like the rest of the viewer,
// whatever the user's locale is.
#pragma once

namespace quarnel::qt {

// Loads Qt's German translation into the running application; false when the
// translation is not installed, and Qt's dialogs then stay in English.
bool InstallGermanQtTexts();

}  // namespace quarnel::qt
