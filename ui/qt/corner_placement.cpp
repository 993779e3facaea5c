#include "ui/qt/corner_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/common/device_pixels.h"
#include "ui/qt/x11_window.h"

#if TOVREL_NATIVE_SCREEN
#include <qpa/qplatformscreen.h>
#endif

namespace tovrel {

CornerPlacement::CornerPlacement(QWidget* window, int rightGap, int bottomGap)
    : window_(window), rightGap_(rightGap), bottomGap_(bottomGap) {
  Place();
  window_->installEventFilter(this);
}

CornerPlacement::~CornerPlacement() {
  window_->removeEventFilter(this);
}

bool CornerPlacement::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize ||
                             type == QEvent::Show || type == QEvent::WindowActivate)) {
    if (window_->frameGeometry().size() != placedWith_) Place();
  }
  return false;
}

void CornerPlacement::Place() {
  const QSize outer = window_->frameGeometry().size();
  // While a window is mapped anew Qt may report a stale outer size smaller than
  // the window itself (1 x 1 under load); no frame is that small: the next
  // report is waited for.
  if (outer.width() < window_->width() || outer.height() < window_->height()) return;
  placedWith_ = outer;
  // move() places a top-level window by its frame's top-left corner.
  window_->move(CornerOfPrimaryScreen(outer.grownBy(UnreportedFrame()), rightGap_, bottomGap_));
}

QMargins CornerPlacement::UnreportedFrame() {
  // Qt reports a frame, or the window has none, or it is on a platform that
  // reports every frame (X11).
  if (window_->frameGeometry().size() != window_->size() ||
      window_->windowFlags().testFlag(Qt::FramelessWindowHint) ||
      !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return {};
  }
  // Qt's Wayland platform, where the compositor may draw the frame (KWin does).
  if (!unreportedFrame_) unreportedFrame_ = XWaylandDialogFrame().value_or(QMargins());
  return *unreportedFrame_;
}

namespace {

Rect FromQRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

// The part of the screen that no panel covers. Qt's Wayland platform knows
// none and gives the whole screen; there the compositor's word to XWayland
// stands in, where it has one.
QRect AvailableGeometry(const QScreen* screen) {
  if (const auto area = XWaylandWorkArea()) return screen->geometry() & *area;
  return screen->availableGeometry();
}

}  // namespace

QPoint CornerOfPrimaryScreen(QSize outer, int rightGap, int bottomGap) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const Point corner =
      CornerPosition(FromQRect(screen->geometry()), FromQRect(AvailableGeometry(screen)),
                     outer.width(), outer.height(), rightGap, bottomGap);
  return {corner.x, corner.y};
}

std::optional<QPoint> DeviceCornerOfPrimaryScreen(QSize deviceSize, int rightGap, int bottomGap) {
#if TOVREL_NATIVE_SCREEN
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || screen->handle() == nullptr) return std::nullopt;
  const qreal ratio = screen->devicePixelRatio();
  // The platform's screen counts in device pixels.
  const QPlatformScreen* native = screen->handle();
  const Point corner = CornerPosition(
      FromQRect(native->geometry()), FromQRect(native->availableGeometry()), deviceSize.width(),
      deviceSize.height(), DeviceEdge(rightGap, ratio), DeviceEdge(bottomGap, ratio));
  return QPoint(corner.x, corner.y);
#else
  (void)deviceSize;
  (void)rightGap;
  (void)bottomGap;
  return std::nullopt;
#endif
}

QPoint KeptOnPrimaryScreen(const QRect& frame, int rightGap, int bottomGap) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const Point position =
      PositionAfterScreenChange(FromQRect(frame), FromQRect(screen->geometry()),
                                FromQRect(AvailableGeometry(screen)), rightGap, bottomGap);
  return {position.x, position.y};
}

}  // namespace tovrel
