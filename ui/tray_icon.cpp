#include "ui/tray_icon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>

#include "ui/app_title.h"

namespace tovrel {
namespace {

// Desktops that speak the StatusNotifier protocol register this service. Some of
// their hosts (GNOME's AppIndicator extension among them) send no single left
// click to the program and open the icon's menu instead.
bool StatusNotifierHostThere() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() &&
         bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

}  // namespace

TrayIcon::TrayIcon(const QIcon& icon, const QString& tip, QObject* parent)
    : QObject(parent), icon_(icon), hostProbe_(&QSystemTrayIcon::isSystemTrayAvailable) {
  icon_.setToolTip(TrayTip(tip));
  connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
  watch_.setInterval(kWatchIntervalMs);
  connect(&watch_, &QTimer::timeout, this, &TrayIcon::Watch);

  if (StatusNotifierHostThere()) {
    // There the menu is the one sure way to the window: one entry, the title.
    menu_ = std::make_unique<QMenu>();
    connect(menu_->addAction(tip), &QAction::triggered, this, &TrayIcon::LeftPressed);
    icon_.setContextMenu(menu_.get());
  }
}

TrayIcon::~TrayIcon() {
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
  hostThere_ = hostProbe_();
  missingMs_ = 0;
  icon_.show();
  watch_.start();
}

void TrayIcon::Remove() {
  shown_ = false;
  watch_.stop();
  icon_.hide();
}

void TrayIcon::SetHostProbe(std::function<bool()> probe) {
  hostProbe_ = std::move(probe);
  hostThere_ = shown_ && hostProbe_();
}

void TrayIcon::Watch() {
  const bool there = hostProbe_();
  if (there && !hostThere_) {
    // A new host: dock anew. Qt does this itself for a host that replaces one
    // it knew, but not when no host was there when the icon was first shown.
    icon_.hide();
    icon_.show();
  }
  hostThere_ = there;
  missingMs_ = there ? 0 : missingMs_ + kWatchIntervalMs;
  if (missingMs_ == kGraceMs) emit Unreachable();
}

}  // namespace tovrel
