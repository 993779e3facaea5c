#pragma once
// The program's icon in the notification area. A left-button press on it asks
// for the main window; every other button, a double click and movement do
// nothing. The icon follows the tray host: when a host appears again after it
// went away (a panel restart), the icon is put into the new one. When no host
// has been there for a while, `Unreachable` tells the program so that it can
// keep its window within the user's reach; `InTrayChanged` tells it each time
// the icon gets into a host or loses it.
//
// On X11 the host is looked for only when the X server announces a change (a
// new tray manager, a destroyed window) or the session bus one of the
// StatusNotifier watcher and its hosts, so a hidden program never wakes up on
// its own; other platforms poll every kWatchIntervalMs as well. There, when a
// StatusNotifier host has come but Qt has no item to put into it, the icon
// goes in as a StatusNotifierItem of the program's own.

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/common/lack_of_tray.h"

class QMenu;

namespace tovrel {

class StatusNotifierItem;

class TrayIcon : public QObject, private QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  static constexpr int kWatchIntervalMs = 1000;  ///< without X11: how often the host is looked for
  static constexpr int kGraceMs =
      kNoTrayGraceMs;  ///< no host for this long (at start-up too): Unreachable

  /// `tip` is cut to the 63 characters the notification area holds.
  TrayIcon(const QIcon& icon, const QString& tip, QObject* parent = nullptr);
  ~TrayIcon() override;

  /// Puts the icon into the tray host (or into the next one that appears).
  void Show();
  /// Takes the icon out for good.
  void Remove();

  /// True while the icon sits in a tray host, so that the window can come back.
  bool InTray() const { return shown_ && hostProbe_(); }

  /// The program's own StatusNotifier item, while it stands in for Qt's (tests).
  const StatusNotifierItem* OwnItem() const { return ownItem_.get(); }

  /// Replaces the check for a tray host (tests; the default asks Qt, and the
  /// watcher while the program has an item of its own). A change
  /// of the answer counts as a host that came or went.
  void SetHostProbe(std::function<bool()> probe);

  /// The icon as Qt sees it (tests).
  QSystemTrayIcon& Icon() { return icon_; }

 signals:
  /// A left-button press on the icon (or the show entry of a StatusNotifier menu).
  void LeftPressed();
  /// No tray host has been there for kGraceMs while the icon should be shown.
  void Unreachable();
  /// A host came or went while the icon is shown: InTray() has another answer.
  void InTrayChanged();

 private:
  void OnActivated(QSystemTrayIcon::ActivationReason reason);
  void AddMenuForStatusNotifierHost();
  Q_SLOT void HostCame();   // a StatusNotifier watcher or host came
  Q_SLOT void LookAgain();  // or went
  void Watch();
  bool HostHasIcon() const;
  bool StandInForQtsItem(bool inTray);
  void SetHostThere(bool there);
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  bool x11Events_ = false;  // the host is watched through X events, not polled
  QSystemTrayIcon icon_;
  std::unique_ptr<QMenu> menu_;
  QString menuEntry_;
  QString plainTip_;
  std::function<bool()> hostProbe_;
  std::unique_ptr<StatusNotifierItem> ownItem_;
  QElapsedTimer qtLacksItemSince_;  // a host is there and Qt has no item in it
  QTimer watch_;                    // polls without X11; on X11 defers a look after an X event
  QTimer grace_;                    // runs while no host is there
  bool shown_ = false;
  bool hostThere_ = false;
};

}  // namespace tovrel
