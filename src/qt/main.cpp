// quarnel: the AC1 file viewer on the Linux desktop. The first argument names the file.
#include <QApplication>
#include <string>
#include <vector>

#include "platform/posix/posix_file_port.h"
#include "qt/german_qt_texts.h"
#include "qt/viewer_app.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  // Qt takes its own options (-platform, -style and the like) out of argv first.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quarnel"));
  QApplication::setDesktopFileName(QStringLiteral("quarnel"));
  quarnel::qt::InstallGermanQtTexts();
  const std::vector<std::string> args(argv, argv + argc);
  quarnel::PosixFilePort files;
  quarnel::qt::ViewerApp viewer(files, quarnel::FetchArgumentFromArgv(args, 1));
  viewer.Open();
  return QApplication::exec();
}
