// The pictures of the four buttons: the desktop's icon theme where it has a
// fitting icon, else our own, drawn on the light grey ground of the
// Windows program's pictures.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace quarnel::qt {

inline constexpr int kPictureSize = 25;

// Our own picture for button 1000, 1003, 1004 or 1007; a null pixmap for any other.
QPixmap DrawButtonPicture(int buttonId);
// The theme's icon for the button when the theme has one, else our picture.
QIcon ButtonIcon(int buttonId);

}  // namespace quarnel::qt
