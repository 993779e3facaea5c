#pragma once
// The buttons of the see-through main window drawn by the desktop's style, with
// every opaque pure white pixel turned into the nearest off-white: white is
// the window's see-through colour, and a style makes white of its own where
// the palette has none (Fusion lightens a button's face towards its top edge,
// and a dark scheme's captions are white).

#include <QProxyStyle>

class QImage;

namespace tovrel {

/// Every fully opaque pure white pixel of `image` (premultiplied ARGB) becomes
/// the nearest off-white; partly transparent pixels, which blend with what lies
/// beneath, stay as they are.
void MoveOffColourKey(QImage& image);

class OffKeyStyle : public QProxyStyle {
 public:
  /// On the desktop's style, or on `base` (which it then owns).
  explicit OffKeyStyle(QStyle* base = nullptr);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace tovrel
