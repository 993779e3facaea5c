/*
 * Tries the folders in the order given and stops at the first whose qtbase file both loads and
 * installs, so an earlier folder hides a later one.
 */
#include "ui/qt/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tovrel {

QStringList QtTranslationFolders() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

QTranslator* InstallQtTranslation(const QLocale& locale, const QStringList& folders) {
  for (const QString& folder : folders) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qtbase_sk_SK.qm, then qtbase_sk.qm, and so on for the user's languages.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator)) {
      return translator;
    }
    // A failed try is deleted here, or it would stay a child of the application until exit.
    delete translator;
  }
  return nullptr;
}

}  // namespace tovrel
