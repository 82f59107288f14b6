#include "qt/fonts.h"

#include <QApplication>

namespace quarnel::qt {

QFont ViewerFont() {
  // Where the machine has no Courier New, fontconfig gives its metric twin
  // (Liberation Mono); the style hint keeps any fallback fixed-pitch.
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(10);
  return font;
}

QFont AddressBoxFont() {
  QFont font = QApplication::font();
  font.setPointSize(10);
  return font;
}

}  // namespace quarnel::qt
