#include "ui/qt/corner_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
  window_->move(CornerOfPrimaryScreen(placedWith_, rightGap_, bottomGap_));
}

namespace {

Rect FromQRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

QPoint CornerOfPrimaryScreen(QSize outer, int rightGap, int bottomGap) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const Point corner =
      CornerPosition(FromQRect(screen->geometry()), FromQRect(screen->availableGeometry()),
                     outer.width(), outer.height(), rightGap, bottomGap);
  return {corner.x, corner.y};
}

QPoint KeptOnPrimaryScreen(const QRect& frame, int rightGap, int bottomGap) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const Point position =
      PositionAfterScreenChange(FromQRect(frame), FromQRect(screen->geometry()),
                                FromQRect(screen->availableGeometry()), rightGap, bottomGap);
  return {position.x, position.y};
}

}  // namespace tovrel
