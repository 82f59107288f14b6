// quarnel: the AC1 file viewer on the Linux desktop. The first argument names the file.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/posix_file_port.h"
#include "qt/german_qt_texts.h"
#include "qt/viewer_app.h"
#include "shell/viewer_command_line.h"

namespace {

// The options QApplication takes out of argv for itself.
const std::vector<quarnel::ToolkitOption> kQtOptions{
    {"-platform", true},      {"-platformpluginpath", true},
    {"-platformtheme", true}, {"-plugin", true},
    {"-qmljsdebugger", true}, {"-qwindowgeometry", true},
    {"-qwindowicon", true},   {"-qwindowtitle", true},
    {"-style", true},         {"-stylesheet", true},
    {"-session", true},       {"-display", true},
    {"-geometry", true},      {"-name", true},
    {"-title", true},         {"-visual", true},
    {"-reverse", false},      {"-widgetcount", false},
    {"-nograb", false},       {"-dograb", false},
    {"-sync", false},
};

// Until the application stands, a fatal message of Qt's is its finding no
// display (no platform plugin could connect): the user gets the viewer's own
// German words and status 1 instead of Qt's abort.
void NoDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  std::fputs(quarnel::kNoDisplayMessage, stderr);
  std::fflush(stderr);
  std::_Exit(quarnel::kNoDisplayExitCode);
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt starts, so that they work where there is no display.
  const quarnel::ViewerCommandLine command = quarnel::ParseViewerCommandLine({argv, argv + argc}, kQtOptions);
  switch (command.run) {
    case quarnel::ViewerRun::Help: std::fputs(quarnel::kViewerUsage, stdout); return 0;
    case quarnel::ViewerRun::Version: std::fputs(quarnel::kViewerVersion, stdout); return 0;
    case quarnel::ViewerRun::BadUsage:
      std::fprintf(stderr, "quarnel: %s\n%s", command.error.c_str(), quarnel::kViewerUsage);
      return quarnel::kBadUsageExitCode;
    case quarnel::ViewerRun::Window: break;
  }
  const QtMessageHandler previous = qInstallMessageHandler(NoDisplay);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  QApplication::setApplicationName(QStringLiteral("quarnel"));
  QApplication::setDesktopFileName(QStringLiteral("quarnel"));
  quarnel::qt::InstallGermanQtTexts();
  quarnel::PosixFilePort files;
  quarnel::qt::ViewerApp viewer(files, command.file);
  viewer.Open();
  return QApplication::exec();
}
