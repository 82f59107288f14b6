// The fonts of the window: the templates' fonts, or their nearest twins here.
#pragma once

#include <QFont>

namespace quarnel::qt {

// "VIEWER" uses a 10-point fixed-pitch font for every control, the list
// included; the address field gets it too.
QFont ViewerFont();
// "INPUTBOX" is laid out for a 10-point sans serif.
QFont AddressBoxFont();

}  // namespace quarnel::qt
