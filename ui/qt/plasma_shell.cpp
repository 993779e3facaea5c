#include "ui/qt/plasma_shell.h"

#if TOVREL_PLASMA_SHELL

#include <qpa/qplatformnativeinterface.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWaylandClientExtensionTemplate>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <optional>

#include "qwayland-plasma-shell.h"

namespace tovrel {
namespace {

// set_skip_switcher came with version 5; set_skip_taskbar with 2.
constexpr int kPlasmaShellVersion = 5;

class PlasmaShell : public QWaylandClientExtensionTemplate<PlasmaShell>,
                    public QtWayland::org_kde_plasma_shell {
 public:
  PlasmaShell() : QWaylandClientExtensionTemplate<PlasmaShell>(kPlasmaShellVersion) {}
};

class PlasmaSurface : public QtWayland::org_kde_plasma_surface {
 public:
  explicit PlasmaSurface(::org_kde_plasma_surface* surface)
      : QtWayland::org_kde_plasma_surface(surface) {}
  ~PlasmaSurface() override { destroy(); }
};

// The one binding of the protocol, made with the first window: the compositor's
// answer comes through the event loop.
PlasmaShell* Shell() {
  static PlasmaShell* shell = new PlasmaShell;
  return shell;
}

class PlasmaWindow : public QObject {
 public:
  explicit PlasmaWindow(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
    connect(Shell(), &QWaylandClientExtension::activeChanged, this, [this] { Attach(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      switch (event->type()) {
        case QEvent::Show:
          // The platform window exists from here on; its surface events come to it.
          if (QWindow* handle = window_->windowHandle(); handle != handle_) {
            if (handle_ != nullptr) handle_->removeEventFilter(this);
            handle_ = handle;
            if (handle_ != nullptr) handle_->installEventFilter(this);
          }
          Attach();
          break;
        case QEvent::Hide:
          // Qt destroys the surface of a hidden window.
          surface_.reset();
          break;
        case QEvent::Move:
          // Qt's Wayland platform reports a position of its own (0, 0) once the
          // compositor has configured the window: only the program's own moves
          // place it.
          if (event->spontaneous()) break;
          position_ = window_->pos();
          if (surface_) surface_->set_position(position_->x(), position_->y());
          break;
        default:
          break;
      }
    } else if (watched == handle_ && handle_ != nullptr) {
      if (event->type() == QEvent::PlatformSurface &&
          static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
              QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        surface_.reset();
      } else if (event->type() == QEvent::Expose) {
        Attach();
      }
    }
    return false;
  }

 private:
  void Attach() {
    if (surface_ || !Shell()->isActive() || handle_ == nullptr || !window_->isVisible()) return;
    auto* wlSurface = static_cast<::wl_surface*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", handle_));
    if (wlSurface == nullptr) return;
    surface_ = std::make_unique<PlasmaSurface>(Shell()->get_surface(wlSurface));
    surface_->set_skip_taskbar(1);
    surface_->set_skip_switcher(1);
    // A window the program never moved (an error box) is left to the compositor.
    if (position_) surface_->set_position(position_->x(), position_->y());
  }

  QWidget* window_;
  std::optional<QPoint> position_;  // where the program last put the window
  QPointer<QWindow> handle_;
  std::unique_ptr<PlasmaSurface> surface_;
};

}  // namespace

void UsePlasmaShell(QWidget* window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  new PlasmaWindow(window);
}

}  // namespace tovrel

#else

namespace tovrel {

void UsePlasmaShell(QWidget*) {}

}  // namespace tovrel

#endif
