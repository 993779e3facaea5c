/*
 * Gathers one embedded PNG per entry of kIconSizes into a single QIcon.
 */
#include "ui/qt/app_icon.h"

#include <QString>

namespace tovrel {

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : kIconSizes) {
    // arg() fills both %1: 22 gives 22x22.
    icon.addFile(QStringLiteral(":/tovrel/hicolor/%1x%1/apps/tovrel.png").arg(size),
                 QSize(size, size));
  }
  return icon;
}

}  // namespace tovrel
