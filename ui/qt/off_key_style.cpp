/*
 * Draws push buttons by way of an off-screen image, so that finished pixels can be checked and
 * changed before they reach the window. Other controls go straight to the base style.
 */
#include "ui/qt/off_key_style.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOption>

#include "ui/common/colour_key.h"

namespace tovrel {

void MoveOffColourKey(QImage& image) {
  Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
  // Premultiplied colours are unscaled at full alpha, so a plain comparison finds opaque key
  // pixels; half-transparent white, 0x80808080, does not match.
  constexpr QRgb kOpaqueKey = 0xFF000000u | kColourKey;
  constexpr QRgb kOpaqueOffWhite = 0xFF000000u | kNearestDrawnWhite;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (row[x] == kOpaqueKey) row[x] = kOpaqueOffWhite;
  }
}

OffKeyStyle::OffKeyStyle(QStyle* base) : QProxyStyle(base) {}

void OffKeyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  // The whole button (face, caption and focus frame) is drawn into a layer of
  // its own, and the layer's white moved off the key before it is shown.
  if (element != CE_PushButton || option->rect.isEmpty()) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const qreal ratio = painter->device()->devicePixelRatioF();
  // Sized in device pixels to stay sharp: 75 x 25 at a ratio of 2 gives 150 x 50.
  QImage layer((QSizeF(option->rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(ratio);
  // A new QImage's pixels are uninitialised.
  layer.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the layer's pixels are edited.
    QPainter onLayer(&layer);
    onLayer.setFont(painter->font());
    onLayer.setPen(painter->pen());
    onLayer.setBrush(painter->brush());
    onLayer.setRenderHints(painter->renderHints());
    onLayer.setLayoutDirection(painter->layoutDirection());
    // A button at (10, 5) has to land on the layer's origin.
    onLayer.translate(-option->rect.topLeft());
    QProxyStyle::drawControl(element, option, &onLayer, widget);
  }
  MoveOffColourKey(layer);
  painter->drawImage(option->rect.topLeft(), layer);
}

}  // namespace tovrel
