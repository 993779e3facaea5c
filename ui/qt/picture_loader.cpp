/*
 * Checks a bitmap's headers before reading it whole and decoding it.
 */
#include "ui/qt/picture_loader.h"

#include <QByteArray>
#include <QFile>

namespace tovrel {

QImage LoadBitmapFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) ThrowCannotOpenFile(path);
  const qint64 size = file.size();
  if (size == 0) return QImage();

  const QByteArray head = file.read(static_cast<qint64>(kBitmapHeadBytes));
  CheckBitmapHeaders(std::string_view(head.constData(), static_cast<std::size_t>(head.size())),
                     static_cast<std::uint64_t>(size));

  // Reading the head moved the position; without going back, readAll() would miss those bytes.
  if (!file.seek(0)) ThrowStreamReadError();
  const QByteArray data = file.readAll();
  // readAll() reports no error itself, so a failed read shows only in the length.
  if (data.size() != size) ThrowStreamReadError();
  QImage image;
  if (!image.loadFromData(data, "BMP")) ThrowBitmapNotValid();
  return image;
}

}  // namespace tovrel
