#pragma once
// A StatusNotifier item of the program's own, for when Qt has none to put into
// a host that came late. Qt's own platform themes ask once, as the first tray
// icon is made, whether a StatusNotifier host is there; a program started
// before the panel (from a log-in's autostart) then has no item for the panel
// that comes after it, wherever no X tray stands in (Wayland).
//
// The item shows the icon and the tip, has no menu, and says `Activated` when
// the host asks for the program (a left press on the icon).

#include <QIcon>
#include <QLatin1String>
#include <QObject>
#include <QString>

namespace tovrel {

/// The session's StatusNotifier watcher, which desktops with such a tray
/// register: its name and its object's path.
inline constexpr QLatin1String kStatusNotifierWatcher{"org.kde.StatusNotifierWatcher"};
inline constexpr QLatin1String kStatusNotifierWatcherPath{"/StatusNotifierWatcher"};

/// Whether the session's StatusNotifier watcher is there and a host has told it
/// that it shows items.
bool StatusNotifierHostRegistered();

class StatusNotifierItem : public QObject {
  Q_OBJECT
 public:
  /// `title` names the program; `tip` is shown over the icon, as plain text.
  StatusNotifierItem(const QIcon& icon, const QString& title, const QString& tip,
                     QObject* parent = nullptr);
  ~StatusNotifierItem() override;

  /// Puts the item on the session bus, if it is not there yet, and hands it to
  /// the watcher; again whenever a watcher starts anew, which knows no item.
  void Register();

  /// The item's name on the bus, which the watcher is given.
  const QString& Service() const { return service_; }

  // What the host reads, in the protocol's own form.
  const QIcon& Icon() const { return icon_; }
  const QString& Title() const { return title_; }
  const QString& Tip() const { return tip_; }

 signals:
  /// The host asks for the program: a left press on the icon.
  void Activated();

 private:
  QIcon icon_;
  QString title_;
  QString tip_;
  QString service_;
  bool onBus_ = false;
};

}  // namespace tovrel
