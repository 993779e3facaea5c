/*
 * Turns Qt rectangles into the common Rect, has the shared functions do the scaling and rounding,
 * and turns the results back.
 */
#include "ui/qt/device_pixels.h"

#include <vector>

#include "ui/common/device_pixels.h"

namespace tovrel {
namespace {

Rect FromQRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

QRect ToQRect(const Rect& r) {
  return {r.left, r.top, r.width, r.height};
}

}  // namespace

QRect ToDevicePixels(const QRect& layout, qreal ratio) {
  return ToQRect(ToDevicePixels(FromQRect(layout), ratio));
}

QRegion DeviceRegionCovering(const QRegion& layout, qreal ratio) {
  // Returned early, so that an empty region's bounding rectangle never goes through the outward
  // rounding.
  if (layout.isEmpty()) return {};
  return ToQRect(DeviceRectCovering(FromQRect(layout.boundingRect()), ratio));
}

QRegion LayoutRegionCovering(const QRegion& device, qreal ratio) {
  if (ratio == 1.0) return device;
  QRegion layout;
  // Rectangles that overlap once rounded merge in the union. At a ratio of 2, device columns 1 and
  // 2 lie in layout columns 0 and 1.
  for (const QRect& rect : device) layout += ToQRect(LayoutRectCovering(FromQRect(rect), ratio));
  return layout;
}

QImage ScaledByNearestNeighbour(const QImage& picture, qreal ratio) {
  if (picture.isNull()) return {};
  // One QRgb a pixel, which the loop below relies on when it copies pixels whole.
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  // Entry i names the source column of output column i, so the table's length is the output width;
  // a ratio of 2 starts 0, 0, 1, 1.
  const std::vector<int> columns = NearestSourcePixels(source.width(), ratio);
  const std::vector<int> rows = NearestSourcePixels(source.height(), ratio);
  QImage scaled(static_cast<int>(columns.size()), static_cast<int>(rows.size()),
                QImage::Format_ARGB32);
  for (int y = 0; y < scaled.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(rows[y]));
    auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
    for (int x = 0; x < scaled.width(); ++x) to[x] = from[columns[x]];
  }
  return scaled;
}

}  // namespace tovrel
