#pragma once
// Places a top-level window by its outer edges, frame and title bar included,
// at given distances from the right and bottom edges of the primary screen.
// The frame's size is known only once the window manager has framed the window,
// after it has been mapped; until then Qt reports the client's size. So the
// window is placed at once and again each time its outer size changes while the
// placement lives. Moving it by hand later changes no size and is left alone.
// On Qt's Wayland platform Qt never learns a frame that the compositor draws
// (KWin's title bar); there the frame KWin gives an X dialog stands in.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

#include "ui/common/corner_placement.h"

class QWidget;

namespace tovrel {

/// The top-left corner for a window of outer size `outer` at the bottom-right
/// corner of the primary screen (see CornerPosition).
QPoint CornerOfPrimaryScreen(QSize outer, int rightGap, int bottomGap);

/// The same corner counted in the primary screen's device pixels, the window
/// system's own, for a frameless window of `deviceSize` device pixels; each gap
/// is a layout length scaled to the screen. Qt rounds a layout position and a
/// layout size to device pixels each on its own, which at a ratio of 1.5 can
/// leave the window one device pixel past the screen's edge; this cannot.
/// None where Qt does not hand out the screen's device pixels (a build without
/// Qt's platform headers).
std::optional<QPoint> DeviceCornerOfPrimaryScreen(QSize deviceSize, int rightGap, int bottomGap);

/// Where a window placed at that corner goes after the primary screen changed:
/// where it is while its frame lies wholly inside the screen's available area,
/// at the corner again otherwise (see PositionAfterScreenChange).
QPoint KeptOnPrimaryScreen(const QRect& frame, int rightGap, int bottomGap);

class CornerPlacement : public QObject {
 public:
  /// Places `window` now and watches it until this object goes.
  CornerPlacement(QWidget* window, int rightGap, int bottomGap);
  ~CornerPlacement() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  // A frame that the compositor draws and Qt does not report, found once.
  QMargins UnreportedFrame();

  QWidget* window_;
  int rightGap_;
  int bottomGap_;
  QSize placedWith_;  // the outer size the last placement reckoned with
  std::optional<QMargins> unreportedFrame_;
};

}  // namespace tovrel
