#pragma once

#include <QString>

namespace tovrel {

/// The application title from the executable's path: the file name cut before
/// its first ".", every character after the first in lower case.
///   "/opt/ABC.DEF.EXE" -> "Abc", "/usr/bin/tovrel" -> "tovrel"
QString TitleFromExecutablePath(const QString& path);

/// The title of the running program (formed once at start-up).
QString ApplicationTitle();

/// The tray icon's tip: the title cut to its first 63 characters.
QString TrayTip(const QString& title);

}  // namespace tovrel
