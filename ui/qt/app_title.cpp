/*
 * Wraps the title functions of ui/common for QString, converting to UTF-16 and back and lending
 * them Qt's lower-casing.
 */
#include "ui/qt/app_title.h"

#include <QCoreApplication>

#include "ui/common/app_title.h"
#include "ui/qt/qt_text.h"

namespace tovrel {
namespace {

std::u16string QtLowerCase(std::u16string_view text) {
  return ToU16(FromU16(text).toLower());
}

}  // namespace

QString TitleFromExecutablePath(const QString& path) {
  return FromU16(tovrel::TitleFromExecutablePath(ToU16(path), QtLowerCase));
}

QString ApplicationTitle() {
  // The first call must come after the QCoreApplication is built: its path is read then and kept.
  static const QString title = TitleFromExecutablePath(QCoreApplication::applicationFilePath());
  return title;
}

QString TrayTip(const QString& title) {
  return FromU16(tovrel::TrayTip(ToU16(title)));
}

}  // namespace tovrel
