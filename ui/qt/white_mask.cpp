#include "ui/qt/white_mask.h"

#include <QImage>
#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include "ui/qt/device_pixels.h"

namespace tovrel {

QRegion NonWhiteRegion(const QImage& image) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  // One rectangle per run of non-white pixels in a row. Rows are one pixel high
  // and runs within a row do not overlap, which is the banded form that
  // QRegion::setRects takes as it stands, without a union per rectangle.
  QList<QRect> runs;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    int x = 0;
    while (x < pixels.width()) {
      while (x < pixels.width() && (row[x] & 0xffffff) == 0xffffff) ++x;
      const int start = x;
      while (x < pixels.width() && (row[x] & 0xffffff) != 0xffffff) ++x;
      if (x > start) runs.append(QRect(start, y, x - start, 1));
    }
  }
  QRegion region;
  region.setRects(runs.constData(), static_cast<int>(runs.size()));
  return region;
}

WhiteEraser::WhiteEraser(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("WhiteEraser"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(window->rect());
  raise();
}

void WhiteEraser::paintEvent(QPaintEvent* event) {
  if (Paused) return;
  const qreal ratio = devicePixelRatioF();
  // Qt limits the painting to what is repainted; what lies beyond is done already.
  const QRegion repainted = DeviceRegionCovering(event->region(), ratio);
  if (repainted.isEmpty()) return;
  const QRegion kept = repainted & kept_;
  const QRegion cleared = repainted - kept_;
  QPainter painter(this);
  // Counted in device pixels from here on: the layer lies at the window's origin.
  painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  // The window's background is transparent, so a style's anti-aliased edge
  // (the rounded corner of a button) is left partly transparent: the kept
  // pixels get white beneath them, and show as they were drawn on white,
  // where the kept region was found, none blended with what lies beneath.
  if (!kept.isEmpty()) {
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.setClipRegion(kept);
    painter.fillRect(kept.boundingRect(), Qt::white);
  }
  if (!cleared.isEmpty()) {
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setClipRegion(cleared);
    painter.fillRect(cleared.boundingRect(), Qt::transparent);
  }
}

}  // namespace tovrel
