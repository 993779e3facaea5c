/*
 * An event filter, owned by the window it watches, sets the window's hints at each showing by the
 * program and undoes a minimise, while every event still goes on to the window.
 */
#include "ui/qt/taskbarless_window.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "ui/qt/plasma_shell.h"
#include "ui/qt/x11_window.h"

namespace tovrel {
namespace {

class TaskbarlessWindow : public QObject {
 public:
  explicit TaskbarlessWindow(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      // The show event comes before the window is mapped.
      SkipTaskbarPagerAndSwitcher(window_);
    } else if (event->type() == QEvent::WindowStateChange && window_->isMinimized()) {
      // Once the state change has been handled everywhere.
      QTimer::singleShot(0, window_, [window = window_] { RestoreIfMinimised(window); });
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void KeepOutOfTaskbar(QWidget* window) {
  new TaskbarlessWindow(window);
  UsePlasmaShell(window);
}

void RestoreIfMinimised(QWidget* window) {
  // Looked at again here, since the window may have been restored between the state change and the
  // timer's call.
  if (!window->isMinimized() || OnAnotherDesktop(window)) return;
  // Clears the minimised bit alone, so a window that was maximised before comes back maximised.
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

}  // namespace tovrel
