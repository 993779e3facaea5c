#pragma once
// Qt's own texts (the fields' context menus, the boxes' buttons) in the user's
// language, as the desktop's own controls show them. The program's own texts
// are Slovak as they stand and are never translated.

#include <QStringList>

class QLocale;
class QTranslator;

namespace tovrel {

/// Where Qt's translations are looked for, in order: Qt's own folder (the
/// system's package), then translations/ beside the executable, which the
/// portable folder carries.
QStringList QtTranslationFolders();

/// Loads Qt's translation for `locale` from the first folder that has one and
/// installs it in the application, which owns it. Null when no folder has one
/// (English, or a language Qt has no translation for).
QTranslator* InstallQtTranslation(const QLocale& locale, const QStringList& folders);

}  // namespace tovrel
