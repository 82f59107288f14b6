#include "qt/dialog_frame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace quarnel::qt {
namespace {

// The title bar's icon, its close button and the desktops' margins beside the caption.
constexpr int kTitleBarAllowance = 120;

}  // namespace

Qt::WindowFlags SmallDialogFlags() {
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

int CaptionWidth(const QString& caption) {
  // Title bars draw the caption in the desktop's own font, mostly bold: the widest of the two.
  QFont bold = QApplication::font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(caption) + kTitleBarAllowance;
}

void FitCaption(QMessageBox& box) {
  // A message box sizes itself to its text when it is shown; a spacer across
  // its grid is the one width it keeps.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  grid->addItem(new QSpacerItem(CaptionWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace quarnel::qt
