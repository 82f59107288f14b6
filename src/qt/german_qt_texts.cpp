/*
 * Loads qtbase_de from Qt's translations directory and parents the translator to the application
 * object, which must therefore exist before the call.
 */
#include "qt/german_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quarnel::qt {

bool InstallGermanQtTexts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace quarnel::qt
