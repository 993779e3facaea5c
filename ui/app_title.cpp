/*
 * Derives the title from the executable's file name and shortens it for the tip.
 */
#include "ui/app_title.h"

#include <QCoreApplication>

namespace tovrel {

namespace {
constexpr int kTipLength = 63;  // the notification area's tip holds 63 characters
}

QString TitleFromExecutablePath(const QString& path) {
  QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  // Cut at the first dot: "ABC.DEF.EXE" leaves "ABC", ".hidden" leaves nothing.
  name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
  // Computed once, on the first call, which needs a living QCoreApplication.
  static const QString title = TitleFromExecutablePath(QCoreApplication::applicationFilePath());
  return title;
}

QString TrayTip(const QString& title) {
  return title.left(kTipLength);
}

}  // namespace tovrel
