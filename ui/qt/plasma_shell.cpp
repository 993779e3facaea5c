#include "ui/qt/plasma_shell.h"

#if TOVREL_PLASMA_SHELL

// The protocol is spoken through libwayland-client on Qt's own connection, not
// through Qt's Wayland client library: that library would be loaded on X11 too,
// where it is never used.
#include <plasma-shell-client-protocol.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace tovrel {
namespace {

// set_skip_switcher came with version 5; set_skip_taskbar with 2.
constexpr uint32_t kPlasmaShellVersion = 5;

void* NativeResource(const char* name, QWindow* window = nullptr) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr) return nullptr;
  return window == nullptr ? native->nativeResourceForIntegration(name)
                           : native->nativeResourceForWindow(name, window);
}

// Binds the compositor's org_kde_plasma_shell, or gives null where it offers
// none. The registry is read on a queue of its own, so that its answer is
// awaited here without dispatching any of Qt's own Wayland events.
org_kde_plasma_shell* BindPlasmaShell(wl_display* display) {
  static constexpr wl_registry_listener kListener = {
      .global =
          [](void* data, wl_registry* registry, uint32_t name, const char* interface,
             uint32_t version) {
            auto* shell = static_cast<org_kde_plasma_shell**>(data);
            if (*shell != nullptr ||
                std::strcmp(interface, org_kde_plasma_shell_interface.name) != 0)
              return;
            *shell = static_cast<org_kde_plasma_shell*>(
                wl_registry_bind(registry, name, &org_kde_plasma_shell_interface,
                                 std::min(version, kPlasmaShellVersion)));
          },
      .global_remove = [](void*, wl_registry*, uint32_t) {},
  };
  wl_event_queue* queue = wl_display_create_queue(display);
  auto* display_on_queue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display_on_queue), queue);
  wl_registry* registry = wl_display_get_registry(display_on_queue);
  wl_proxy_wrapper_destroy(display_on_queue);
  org_kde_plasma_shell* shell = nullptr;
  wl_registry_add_listener(registry, &kListener, &shell);
  wl_display_roundtrip_queue(display, queue);
  // The shell and the surfaces made from it go to Qt's queue; the compositor
  // sends them nothing this program listens to.
  if (shell != nullptr) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shell), nullptr);
  wl_registry_destroy(registry);
  wl_event_queue_destroy(queue);
  return shell;
}

// The one binding of the protocol, made when the first window is shown.
org_kde_plasma_shell* Shell() {
  static org_kde_plasma_shell* const shell = [] {
    auto* display = static_cast<wl_display*>(NativeResource("wl_display"));
    return display == nullptr ? nullptr : BindPlasmaShell(display);
  }();
  return shell;
}

struct PlasmaSurfaceDeleter {
  void operator()(org_kde_plasma_surface* surface) const {
    org_kde_plasma_surface_destroy(surface);
  }
};
using PlasmaSurface = std::unique_ptr<org_kde_plasma_surface, PlasmaSurfaceDeleter>;

class PlasmaWindow : public QObject {
 public:
  explicit PlasmaWindow(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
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
          if (surface_) PlaceSurface();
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
    if (surface_ || handle_ == nullptr || !window_->isVisible()) return;
    auto* wl_surface = static_cast<::wl_surface*>(NativeResource("surface", handle_));
    if (wl_surface == nullptr || Shell() == nullptr) return;
    surface_.reset(org_kde_plasma_shell_get_surface(Shell(), wl_surface));
    const uint32_t version = org_kde_plasma_surface_get_version(surface_.get());
    if (version >= ORG_KDE_PLASMA_SURFACE_SET_SKIP_TASKBAR_SINCE_VERSION)
      org_kde_plasma_surface_set_skip_taskbar(surface_.get(), 1);
    if (version >= ORG_KDE_PLASMA_SURFACE_SET_SKIP_SWITCHER_SINCE_VERSION)
      org_kde_plasma_surface_set_skip_switcher(surface_.get(), 1);
    // A window the program never moved (an error box) is left to the compositor.
    if (position_) PlaceSurface();
  }

  void PlaceSurface() {
    org_kde_plasma_surface_set_position(surface_.get(), position_->x(), position_->y());
  }

  QWidget* window_;
  std::optional<QPoint> position_;  // where the program last put the window
  QPointer<QWindow> handle_;
  PlasmaSurface surface_;
};

}  // namespace

void UsePlasmaShell(QWidget* window) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  new PlasmaWindow(window);
}

bool CompositorOffersPlasmaShell() {
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return false;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  static constexpr wl_registry_listener kListener = {
      .global =
          [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, org_kde_plasma_shell_interface.name) == 0)
              *static_cast<bool*>(data) = true;
          },
      .global_remove = [](void*, wl_registry*, uint32_t) {},
  };
  bool offered = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kListener, &offered);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return offered;
}

}  // namespace tovrel

#else

namespace tovrel {

void UsePlasmaShell(QWidget*) {}

bool CompositorOffersPlasmaShell() {
  return false;
}

}  // namespace tovrel

#endif
