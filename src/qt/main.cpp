// quarnel: the AC1 file viewer on the Linux desktop. The first argument names the file.
#include <QApplication>

#include "platform/posix/posix_file_port.h"
#include "qt/argv_argument.h"
#include "qt/viewer_app.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quarnel"));
  QApplication::setDesktopFileName(QStringLiteral("quarnel"));
  quarnel::PosixFilePort files;
  quarnel::qt::ViewerApp viewer(files, quarnel::qt::ArgumentOneFromArgv(argc, argv));
  viewer.Open();
  return QApplication::exec();
}
