// Draws the program's pictures: the three frames of the meter animation
// (cajg2.bmp, cajg3.bmp, cajg4.bmp: 90 x 90, 24-bit Windows bitmaps) and the
// 32 x 32 application icon (a PNG).
// It also draws the icon at the usual sizes of a desktop's icon theme.
//   make_pictures <picture folder> <icon file> [<hicolor folder>]
// An icon file named *.ico is written as a Windows icon instead: 32 x 32 and
// 16 x 16, 24-bit colour with a transparency mask.
//
// The main window lets every pure-white pixel through, so the frames are drawn
// on white without anti-aliasing: an edge blended towards white would leave a
// pale fringe on a dark desktop. The meter disc's red mark swings left, middle,
// right; the program shows the frames in the order 2, 3, 4, 3, so the disc seems
// to rock back and forth while the lightning bolt flickers.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cstdio>
#include <iterator>  // size

namespace {

constexpr int kSize = 90;
const QColor kBody(0x2f, 0x3e, 0x4e);
const QColor kOutline(0x10, 0x14, 0x18);
const QColor kGlass(0xd8, 0xdc, 0xe0);
const QColor kDigit(0x20, 0x20, 0x20);
const QColor kDisc(0xb8, 0xbc, 0xc0);
const QColor kDiscEdge(0x70, 0x74, 0x78);
const QColor kMark(0xd0, 0x20, 0x20);
const QColor kBolt(0xff, 0xc8, 0x00);
const QColor kBoltBright(0xff, 0xf0, 0x60);

QPolygon Bolt(int x, int y, int scale) {
  // A lightning bolt in a 6 x 10 grid, scaled.
  const int points[][2] = {{3, 0}, {0, 6}, {2, 6}, {1, 10}, {6, 3}, {4, 3}, {5, 0}};
  QPolygon bolt;
  for (const auto& p : points) bolt << QPoint(x + p[0] * scale, y + p[1] * scale);
  return bolt;
}

// frame 0, 1, 2: the mark on the disc at the left, in the middle, at the right.
QImage Frame(int frame) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kOutline, 2));

  // The meter's housing.
  p.setBrush(kBody);
  p.drawRoundedRect(QRect(8, 4, 74, 82), 8, 8);

  // The counter window with five drums; the last drum turns with the disc.
  p.setBrush(kGlass);
  p.drawRect(QRect(15, 12, 60, 20));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 5; ++i) {
    p.setBrush(i == 4 ? kMark : kDigit);
    p.drawRect(QRect(18 + i * 11, 15, 9, 15));
    p.setBrush(kGlass);
    const int offset = i == 4 ? frame * 3 : 0;
    p.drawRect(QRect(21 + i * 11, 18 + offset, 3, 4));
  }

  // The disc seen edge-on through its slot, with the red mark.
  p.setPen(QPen(kOutline, 2));
  p.setBrush(kDigit);
  p.drawRect(QRect(15, 40, 60, 18));
  p.setPen(QPen(kDiscEdge, 1));
  p.setBrush(kDisc);
  p.drawEllipse(QRect(19, 43, 52, 12));
  p.setPen(Qt::NoPen);
  p.setBrush(kMark);
  const int markX[] = {25, 42, 59};
  p.drawRect(QRect(markX[frame], 48, 6, 7));

  // The lightning bolt: brighter in the middle frame.
  p.setPen(QPen(kOutline, 1));
  p.setBrush(frame == 1 ? kBoltBright : kBolt);
  p.drawPolygon(Bolt(37, 61, 2));
  p.end();
  return image;
}

// Drawn on a 32 x 32 grid and scaled, so that every size shows the same icon.
// A light face inside the meter's dark rim: the face stands out on a dark
// panel, the rim and its outline on a light one.
QImage Icon(int size = 32) {
  const QColor face(0xe4, 0xea, 0xf0);
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);
  p.setPen(Qt::NoPen);
  p.setBrush(kOutline);
  p.drawEllipse(QRectF(0.5, 0.5, 31, 31));
  p.setBrush(kBody);
  p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
  p.setBrush(face);
  p.drawEllipse(QRectF(4, 4, 24, 24));
  p.setPen(QPen(kOutline, 1.5));
  p.setBrush(kBolt);
  p.drawPolygon(Bolt(10, 4, 2).translated(1, 1));
  p.setPen(Qt::NoPen);
  p.setBrush(kMark);
  p.drawRect(QRectF(19, 22, 6, 4));
  p.end();
  return image;
}

// The Windows icon format: a directory of images, each a bottom-up 24-bit
// bitmap of twice the height (the colours, then a 1-bit mask where set bits
// are see-through). A pixel is see-through where the drawing covers less than half.
void AppendLittleEndian(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
}

QByteArray IconImage(const QImage& image) {
  const int size = image.width();
  const int colourRow = (size * 3 + 3) / 4 * 4;
  const int maskRow = (size + 31) / 32 * 4;
  QByteArray out;
  AppendLittleEndian(out, 40, 4);  // BITMAPINFOHEADER
  AppendLittleEndian(out, size, 4);
  AppendLittleEndian(out, size * 2, 4);
  AppendLittleEndian(out, 1, 2);   // planes
  AppendLittleEndian(out, 24, 2);  // bits per pixel
  AppendLittleEndian(out, 0, 4);   // no compression
  AppendLittleEndian(out, (colourRow + maskRow) * size, 4);
  for (int i = 0; i < 4; ++i) AppendLittleEndian(out, 0, 4);
  for (int y = size - 1; y >= 0; --y) {
    QByteArray row(colourRow, '\0');
    for (int x = 0; x < size; ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) < 128) continue;  // black under a see-through mask bit
      row[x * 3] = char(qBlue(pixel));
      row[x * 3 + 1] = char(qGreen(pixel));
      row[x * 3 + 2] = char(qRed(pixel));
    }
    out.append(row);
  }
  for (int y = size - 1; y >= 0; --y) {
    QByteArray row(maskRow, '\0');
    for (int x = 0; x < size; ++x) {
      if (qAlpha(image.pixel(x, y)) < 128) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    }
    out.append(row);
  }
  return out;
}

bool SaveWindowsIcon(const QString& path) {
  const int sizes[] = {32, 16};
  QByteArray directory, images;
  AppendLittleEndian(directory, 0, 2);
  AppendLittleEndian(directory, 1, 2);  // an icon
  AppendLittleEndian(directory, std::size(sizes), 2);
  const int firstImage = 6 + 16 * int(std::size(sizes));
  for (const int size : sizes) {
    const QByteArray image = IconImage(Icon(size));
    directory.append(char(size)).append(char(size)).append('\0').append('\0');
    AppendLittleEndian(directory, 1, 2);   // planes
    AppendLittleEndian(directory, 24, 2);  // bits per pixel
    AppendLittleEndian(directory, image.size(), 4);
    AppendLittleEndian(directory, firstImage + images.size(), 4);
    images.append(image);
  }
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(directory + images) > 0 && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <picture folder> <icon file> [<hicolor folder>]\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  for (int frame = 0; frame < 3; ++frame) {
    // RGB888 makes the writer produce a 24-bit bitmap.
    const QString path = folder + QStringLiteral("/cajg%1.bmp").arg(frame + 2);
    if (!Frame(frame).convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  const QString icon = QString::fromLocal8Bit(argv[2]);
  const bool windows = icon.endsWith(QStringLiteral(".ico"));
  if (!(windows ? SaveWindowsIcon(icon) : Icon().save(icon, "PNG"))) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(icon));
    return 1;
  }
  if (argc == 4) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const QString dir = QString::fromLocal8Bit(argv[3]) + QStringLiteral("/%1x%1/apps").arg(size);
      if (!QDir().mkpath(dir) || !Icon(size).save(dir + QStringLiteral("/tovrel.png"), "PNG")) {
        std::fprintf(stderr, "cannot write the %d pixel icon in %s\n", size, argv[3]);
        return 1;
      }
    }
  }
  return 0;
}
