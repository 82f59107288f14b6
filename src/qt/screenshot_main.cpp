// quarnel-screenshot FILE PNG: the viewer window on FILE in the text view,
// enlarged and with a find hit, grabbed into PNG. Runs with the built-in preferences, never the user's.
#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/posix/posix_file_port.h"
#include "qt/german_qt_texts.h"
#include "qt/viewer_app.h"
#include "shell/commands.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fputs("usage: quarnel-screenshot FILE PNG\n", stderr);
    return 2;
  }
  quarnel::qt::InstallGermanQtTexts();
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  quarnel::PosixFilePort files;
  quarnel::qt::ViewerApp viewer(files, quarnel::FetchResult{quarnel::FetchCode::Found, argv[1]});
  viewer.Open();
  viewer.Shell().OnCommand(quarnel::command::TextView, 0, false);
  // Larger than the template, with a hit of the find bar: what the desktop window adds.
  viewer.Window().resize(940, 720);
  viewer.Window().RunDesktopCommand(quarnel::command::Find);
  viewer.Window().Finder().Field().setText(QStringLiteral("CALL"));
  viewer.Window().RunDesktopCommand(quarnel::command::FindNext);
  viewer.Window().RunDesktopCommand(quarnel::command::FindNext);
  QApplication::processEvents();
  if (!viewer.Window().grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "quarnel-screenshot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
