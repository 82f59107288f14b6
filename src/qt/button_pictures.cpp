#include "qt/button_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "shell/commands.h"

namespace quarnel::qt {
namespace {

const QColor kGround(0xC0, 0xC0, 0xC0);
const QColor kOutline(0x20, 0x20, 0x20);

// 665: an open red door in its frame, a yellow arrow leaving through it.
void DrawDoor(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(0x60, 0x40, 0x20));
  p.drawRect(3, 2, 12, 20);  // the frame, dark inside
  p.setBrush(QColor(0xD0, 0x10, 0x10));
  p.drawPolygon(QPolygon({QPoint(15, 2), QPoint(21, 5), QPoint(21, 24), QPoint(15, 22)}));  // the door, swung open
  p.setBrush(QColor(0xFF, 0xE0, 0x00));
  p.drawPolygon(QPolygon({QPoint(2, 11), QPoint(10, 11), QPoint(10, 8), QPoint(16, 13), QPoint(10, 18), QPoint(10, 15),
                          QPoint(2, 15)}));  // the arrow, pointing out
}

// 666: a printer with a sheet in it and one coming out.
void DrawPrinter(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(Qt::white);
  p.drawRect(7, 2, 11, 8);  // the sheet waiting at the back
  p.setBrush(QColor(0x70, 0x70, 0x78));
  p.drawRect(2, 9, 21, 9);  // the body
  p.setBrush(QColor(0x30, 0xD0, 0x30));
  p.drawRect(19, 11, 2, 2);  // its lamp
  p.setBrush(Qt::white);
  p.drawRect(6, 15, 13, 8);  // the printed sheet
  p.drawLine(8, 18, 16, 18);
  p.drawLine(8, 20, 14, 20);
}

// 667: an open yellow folder with a curved arrow above it.
void DrawFolder(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(0xC8, 0x96, 0x00));
  p.drawPolygon(QPolygon({QPoint(2, 9), QPoint(8, 9), QPoint(10, 11), QPoint(18, 11), QPoint(18, 22),
                          QPoint(2, 22)}));  // the back with its tab
  p.setBrush(QColor(0xFF, 0xD8, 0x30));
  p.drawPolygon(QPolygon({QPoint(2, 22), QPoint(6, 14), QPoint(23, 14), QPoint(18, 22)}));  // the open front
  QPainterPath arc;
  arc.moveTo(9, 9);
  arc.cubicTo(10, 2, 18, 1, 20, 7);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x10, 0x30, 0xA0), 2));
  p.drawPath(arc);
  p.setPen(QPen(QColor(0x10, 0x30, 0xA0), 1));
  p.setBrush(QColor(0x10, 0x30, 0xA0));
  p.drawPolygon(QPolygon({QPoint(17, 7), QPoint(23, 7), QPoint(20, 11)}));  // the arrow's head
}

// 668: a blue diskette with its label and shutter.
void DrawDiskette(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(0x20, 0x40, 0xC0));
  p.drawPolygon(QPolygon({QPoint(2, 2), QPoint(20, 2), QPoint(23, 5), QPoint(23, 23), QPoint(2, 23)}));
  p.setBrush(Qt::white);
  p.drawRect(5, 3, 14, 9);  // the label
  p.drawLine(7, 6, 17, 6);
  p.drawLine(7, 9, 15, 9);
  p.setBrush(QColor(0xB0, 0xB0, 0xB8));
  p.drawRect(7, 15, 11, 8);  // the metal shutter
  p.setBrush(QColor(0x20, 0x40, 0xC0));
  p.drawRect(13, 17, 3, 5);  // its window
}

struct Picture {
  int id;
  const char* themeName;
  void (*draw)(QPainter&);
};

constexpr Picture kPictures[] = {
    {command::Quit, "application-exit", DrawDoor},    // bitmap 665
    {command::Print, "document-print", DrawPrinter},  // bitmap 666
    {command::Open, "document-open", DrawFolder},     // bitmap 667
    {command::Save, "document-save", DrawDiskette},   // bitmap 668
};

const Picture* PictureFor(int buttonId) {
  for (const Picture& picture : kPictures) {
    if (picture.id == buttonId) return &picture;
  }
  return nullptr;
}

}  // namespace

QPixmap DrawButtonPicture(int buttonId) {
  const Picture* picture = PictureFor(buttonId);
  if (picture == nullptr) return {};
  QPixmap pixmap(kPictureSize, kPictureSize);
  pixmap.fill(kGround);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  picture->draw(painter);
  return pixmap;
}

QIcon ButtonIcon(int buttonId) {
  const Picture* picture = PictureFor(buttonId);
  if (picture == nullptr) return {};
  const QString name = QString::fromLatin1(picture->themeName);
  if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  return QIcon(DrawButtonPicture(buttonId));
}

}  // namespace quarnel::qt
