// The frame of the viewer's small dialogs (the message boxes, the address box):
// a title and a close button but no minimise or maximise, and wide enough for
// the desktop to show the whole caption in the title bar.
#pragma once

#include <QString>
#include <Qt>

class QDialog;
class QMessageBox;

namespace quarnel::qt {

// A dialog's title bar: its caption and a close button, nothing to minimise or maximise.
Qt::WindowFlags SmallDialogFlags();

// The width a dialog takes at least so that its title bar shows the caption
// whole: the caption in the title bar's bold face, and room for the bar's
// icon and buttons.
int CaptionWidth(const QString& caption);

// A message box laid out at least that wide for its own caption.
void FitCaption(QMessageBox& box);

}  // namespace quarnel::qt
