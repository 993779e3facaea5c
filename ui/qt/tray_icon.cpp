#include "ui/qt/tray_icon.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QTextDocument>  // Qt::mightBeRichText
#include <QWidget>
#include <algorithm>

#include "ui/qt/app_title.h"
#include "ui/qt/status_notifier_item.h"

namespace tovrel {
namespace {

// Desktops that speak the StatusNotifier protocol register this service. Some of
// their hosts (GNOME's AppIndicator extension among them) send no single left
// click to the program and open the icon's menu instead.
const QString kWatcher = kStatusNotifierWatcher;

bool StatusNotifierHostThere() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kWatcher);
}

// Whether Qt's icon sits in the X tray: there it is a small top-level widget
// of its own. A StatusNotifier item (Qt's, or that of KDE's platform theme)
// has none.
bool IconInXTray() {
  const QWidgetList widgets = QApplication::topLevelWidgets();
  return std::any_of(widgets.begin(), widgets.end(),
                     [](const QWidget* widget) { return widget->inherits("QSystemTrayIconSys"); });
}

}  // namespace

TrayIcon::TrayIcon(const QIcon& icon, const QString& tip, QObject* parent)
    : QObject(parent), icon_(icon), hostProbe_([this] { return HostHasIcon(); }) {
  // Qt renders a tip that looks like markup; the title is shown as typed.
  const QString plainTip = TrayTip(tip);
  plainTip_ = plainTip;
  icon_.setToolTip(
      Qt::mightBeRichText(plainTip)
          ? QStringLiteral("<p style='white-space:pre'>%1</p>").arg(plainTip.toHtmlEscaped())
          : plainTip);
  connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
  x11Events_ = QGuiApplication::platformName() == QLatin1String("xcb");
  watch_.setSingleShot(x11Events_);
  watch_.setInterval(x11Events_ ? 0 : kWatchIntervalMs);
  connect(&watch_, &QTimer::timeout, this, &TrayIcon::Watch);
  grace_.setSingleShot(true);
  grace_.setInterval(kGraceMs);
  connect(&grace_, &QTimer::timeout, this, [this] {
    if (shown_ && !hostThere_) emit Unreachable();
  });
  if (x11Events_) QCoreApplication::instance()->installNativeEventFilter(this);

  // A StatusNotifier host that comes or goes (a panel that starts after the
  // program, as at log-in, or starts again) says so on the session bus, which
  // the X server does not hear of.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    auto* watcher =
        new QDBusServiceWatcher(kWatcher, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayIcon::HostCame);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &TrayIcon::LookAgain);
    const QString path = kStatusNotifierWatcherPath;
    bus.connect(kWatcher, path, kWatcher, QStringLiteral("StatusNotifierHostRegistered"), this,
                SLOT(HostCame()));
    bus.connect(kWatcher, path, kWatcher, QStringLiteral("StatusNotifierHostUnregistered"), this,
                SLOT(LookAgain()));
  }
  menuEntry_ = tip;
  AddMenuForStatusNotifierHost();
}

void TrayIcon::AddMenuForStatusNotifierHost() {
  if (menu_ || !StatusNotifierHostThere()) return;
  // There the menu is the one sure way to the window: one entry, the title.
  menu_ = std::make_unique<QMenu>();
  connect(menu_->addAction(menuEntry_), &QAction::triggered, this, &TrayIcon::LeftPressed);
  icon_.setContextMenu(menu_.get());
}

void TrayIcon::HostCame() {
  AddMenuForStatusNotifierHost();
  if (!shown_) return;
  // A watcher that starts anew knows no item from before it.
  if (ownItem_) ownItem_->Register();
  // Where Qt found no StatusNotifier host at the start it keeps to the X tray,
  // whose proxy (Plasma 5's xembedsniproxy) hands an icon on to the watcher
  // only as it docks: a new watcher knows of no icon from before it, so the
  // icon docks anew. A StatusNotifier item is left alone: it goes to the new
  // watcher by itself, and one taken down and put up again while the watcher
  // and its host start (KDE's, under Plasma 6) may never reach the tray.
  if (!IconInXTray()) {
    LookAgain();
    return;
  }
  icon_.hide();
  icon_.show();
  LookAgain();
}

void TrayIcon::LookAgain() {
  if (shown_) QTimer::singleShot(0, this, &TrayIcon::Watch);
}

TrayIcon::~TrayIcon() {
  if (x11Events_) QCoreApplication::instance()->removeNativeEventFilter(this);
  Remove();
}

void TrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:  // the left button went down on the icon
      emit LeftPressed();
      break;
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Context:
    case QSystemTrayIcon::Unknown:
      break;
  }
}

void TrayIcon::Show() {
  shown_ = true;
  icon_.show();
  if (!x11Events_) watch_.start();
  SetHostThere(hostProbe_());
  if (!hostThere_) grace_.start();
}

void TrayIcon::Remove() {
  shown_ = false;
  hostThere_ = false;
  watch_.stop();
  grace_.stop();
  icon_.hide();
  ownItem_.reset();
}

bool TrayIcon::HostHasIcon() const {
  return QSystemTrayIcon::isSystemTrayAvailable() || (ownItem_ && StatusNotifierHostRegistered());
}

// Qt's own themes ask once, as the first icon is made, whether a StatusNotifier
// host is there, and make no item when none is: a program started before the
// panel (as at log-in) would never get into it. When Qt has had no tray for a
// look while the watcher has a host (a host that just came or went may be seen
// by one of the two asks and not the other), the program puts up an item of
// its own, as Qt would have. Returns whether it did so now.
bool TrayIcon::StandInForQtsItem(bool inTray) {
  if (inTray || ownItem_ || !StatusNotifierHostRegistered()) {
    qtLacksItemSince_.invalidate();
    return false;
  }
  if (!qtLacksItemSince_.isValid()) {
    qtLacksItemSince_.start();
    return false;
  }
  if (qtLacksItemSince_.elapsed() < kWatchIntervalMs / 2) return false;
  ownItem_ = std::make_unique<StatusNotifierItem>(icon_.icon(), menuEntry_, plainTip_);
  connect(ownItem_.get(), &StatusNotifierItem::Activated, this, &TrayIcon::LeftPressed);
  ownItem_->Register();
  return true;
}

void TrayIcon::SetHostProbe(std::function<bool()> probe) {
  hostProbe_ = std::move(probe);
  if (shown_) SetHostThere(hostProbe_());
}

void TrayIcon::Watch() {
  if (!shown_) return;
  bool there = hostProbe_();
  if (!x11Events_ && StandInForQtsItem(there)) there = hostProbe_();
  if (there && !hostThere_) {
    // A new host: dock anew in the X tray. Qt does this itself for a host that
    // replaces one it knew, but not when no host was there when the icon was
    // first shown. Elsewhere the icon is a StatusNotifier item or none, and
    // an item finds a new host by itself.
    if (x11Events_) {
      icon_.hide();
      icon_.show();
    }
    grace_.stop();
  } else if (!there && hostThere_) {
    grace_.start();
  }
  SetHostThere(there);
}

void TrayIcon::SetHostThere(bool there) {
  if (there == hostThere_) return;
  hostThere_ = there;
  emit InTrayChanged();
}

// A tray manager announces itself with a MANAGER message to the root window, and
// a host that goes away destroys its window; either is a reason to look again,
// once the event has been handled. Nothing is taken from the event itself.
bool TrayIcon::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto kind = static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f;
  if (shown_ && (kind == XCB_CLIENT_MESSAGE || kind == XCB_DESTROY_NOTIFY)) watch_.start();
  return false;
}

}  // namespace tovrel
