#pragma once
// The see-through white of the main window: the window is drawn only where its
// rendered pixels are not pure white (red, green and blue all 255), so the
// desktop shows through the white ones and mouse clicks there reach the window
// below. Without a compositor the window's shape cuts the white out; where a
// compositor draws the windows, the window has an alpha channel and its white
// pixels are painted fully transparent, so the compositor shows what lies
// beneath, and all its other pixels opaque.

#include <QRegion>
#include <QWidget>

class QImage;

namespace tovrel {

/// The region of the pixels of `image` that are not pure white (alpha is ignored).
///   a 3 x 1 image white, grey, white -> the single rectangle (1, 0, 1 x 1)
QRegion NonWhiteRegion(const QImage& image);

/// A see-through layer over the whole of a translucent window, above its other
/// children: after the widgets beneath have painted, it makes every pixel of
/// the kept region opaque, as drawn on white, and clears every other pixel to
/// full transparency; every mouse event goes through it to them. Only the parts
/// repainted are done again. It works in device pixels, so that at a ratio of
/// 1.5 no half-covered pixel is left white or cleared wrongly.
class WhiteEraser : public QWidget {
 public:
  explicit WhiteEraser(QWidget* window);

  /// The device pixels that stay as painted; the rest of the window is cleared.
  const QRegion& Kept() const { return kept_; }
  void Keep(const QRegion& devicePixels) { kept_ = devicePixels; }
  /// While set, paints nothing (the window is being drawn to find its white).
  bool Paused = false;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRegion kept_;
};

}  // namespace tovrel
