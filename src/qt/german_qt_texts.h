// Qt's own dialogs (file, printer) in German, like the rest of the viewer,
// whatever the user's locale is.
#pragma once

namespace quarnel::qt {

// Makes German the default locale and loads Qt's German translation into the
// running application; false when the translation is not installed, and Qt's
// own texts then stay in English.
bool InstallGermanQtTexts();

}  // namespace quarnel::qt
