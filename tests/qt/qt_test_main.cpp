// The Qt tests' main: one QApplication on the offscreen platform for all
// tests, and preferences kept in a folder of their own, never the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

extern "C" const char* __lsan_default_options() { return "suppressions=" QUARNEL_LSAN_SUPPRESSIONS; }

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  qputenv("HOME", config.path().toLocal8Bit());
  return RUN_ALL_TESTS();
}
