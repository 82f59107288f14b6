// The fonts of the window: the templates' fonts, or their nearest twins here.
#pragma once

#include <QFont>

namespace quarnel::qt {

// "VIEWER" uses a 10-point fixed-pitch font for every control, the list included.
QFont ViewerFont();
// "INPUTBOX" is laid out for a 10-point sans serif.
QFont AddressBoxFont();
// The system's fixed-pitch font, which the address field gets.
QFont SystemFixedFont();

}  // namespace quarnel::qt
