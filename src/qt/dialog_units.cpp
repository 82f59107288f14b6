/*
 * Scales template rectangles by the metrics of a widget's font. BaseUnitsOf measures the font the
 * widget has at that moment, so the font must be set first; ToPixels converts and Place applies
 * the result.
 */
#include "qt/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace quarnel::qt {
namespace {

// a * b / c for a positive c, to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c) {
  if (c <= 0) return 0;
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  // Half the divisor is added away from zero before the truncating division: 5 units at charWidth
  // 7 give (35 + 2) / 4 = 9, and -5 units give -9.
  return static_cast<int>((product + (product >= 0 ? half : -half)) / c);
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QWidget& widget) {
  const QFontMetrics metrics(widget.font());
  return {metrics.averageCharWidth(), metrics.height()};
}

int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base) { return MulDiv(units, base.charWidth, 4); }
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base) { return MulDiv(units, base.charHeight, 8); }

DialogRect ToPixels(const DialogRect& units, const DialogBaseUnits& base) {
  return {DialogUnitsToPixelsX(units.x, base), DialogUnitsToPixelsY(units.y, base),
          DialogUnitsToPixelsX(units.width, base), DialogUnitsToPixelsY(units.height, base)};
}

void Place(QWidget& widget, const DialogRect& units, const DialogBaseUnits& base) {
  const DialogRect pixels = ToPixels(units, base);
  widget.setGeometry(pixels.x, pixels.y, pixels.width, pixels.height);
}

}  // namespace quarnel::qt
