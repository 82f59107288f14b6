// Dialog units as the templates give them, turned into pixels for a font:
// a horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height.
#pragma once

#include "shell/viewer_template.h"

class QWidget;

namespace quarnel::qt {

struct DialogBaseUnits {
  int charWidth = 0;   // average character width of the dialog's font, in pixels
  int charHeight = 0;  // its height, in pixels
};

// The base units of the widget's own font.
DialogBaseUnits BaseUnitsOf(const QWidget& widget);

// Rounded to the nearest pixel, as the platform's MulDiv does.
int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base);
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base);
DialogRect ToPixels(const DialogRect& units, const DialogBaseUnits& base);

// Sets the widget's geometry to the template's rectangle in pixels.
void Place(QWidget& widget, const DialogRect& units, const DialogBaseUnits& base);

}  // namespace quarnel::qt
