#include "ui/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <QWidget>

// Built with Qt 6.4's private headers of the bridge to the accessibility bus.
// Qt 6.8 watches the bus's flags itself; its bridge's classes differ.
#ifndef TOVREL_LATE_SCREEN_READER
#define TOVREL_LATE_SCREEN_READER 0
#endif
#if TOVREL_LATE_SCREEN_READER
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#error "Qt's private bridge to the accessibility bus is reached on Qt 6.4 only"
#endif
#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#endif

namespace tovrel {
namespace {

constexpr const char* kDecorative = "tovrelDecorative";

bool IsDecorative(const QAccessibleInterface* interface) {
  return interface != nullptr && interface->object() != nullptr &&
         interface->object()->property(kDecorative).toBool();
}

// A widget's accessible side without its decorative children.
class WithoutDecorative : public QAccessibleWidget {
 public:
  explicit WithoutDecorative(QWidget* widget) : QAccessibleWidget(widget) {}

  int childCount() const override { return static_cast<int>(Kept().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> kept = Kept();
    return index >= 0 && index < kept.size() ? kept[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(Kept().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  QList<QAccessibleInterface*> Kept() const {
    QList<QAccessibleInterface*> kept;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* child = QAccessibleWidget::child(i);
      if (child != nullptr && !IsDecorative(child)) kept.append(child);
    }
    return kept;
  }
};

bool HasDecorativeChild(const QWidget* widget) {
  for (const QObject* child : widget->children())
    if (child->property(kDecorative).toBool()) return true;
  return false;
}

// Only a plain widget's own side is replaced; a window's (a dialog's) keeps Qt's.
bool LeavesOutDecorative(const QWidget* widget) {
  return QLatin1String(widget->metaObject()->superClass()->className()) ==
             QLatin1String("QWidget") &&
         HasDecorativeChild(widget);
}

// Asked for every class of an object, the most derived first: answers for the
// widget's own class, so that its role and the rest stay as Qt gives them.
QAccessibleInterface* ParentOfDecorative(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || className != QLatin1String(widget->metaObject()->className()) ||
      !LeavesOutDecorative(widget))
    return nullptr;
  return new WithoutDecorative(widget);
}

#if TOVREL_LATE_SCREEN_READER
// Qt's bridge keeps its connection to the accessibility bus in a private member.
// An explicit instantiation may name a private member; the pointer to it is
// handed out through a friend function of the tag.
struct BridgeConnectionTag {
  using Member = DBusConnection* QSpiAccessibleBridge::*;
  friend Member BridgeConnection(BridgeConnectionTag);
};
template <typename Tag, typename Tag::Member M>
struct PrivateMember {
  friend typename Tag::Member BridgeConnection(Tag) { return M; }
};
template struct PrivateMember<BridgeConnectionTag, &QSpiAccessibleBridge::dbusConnection>;

// Has Qt's bridge connect to the accessibility bus and publish the windows.
// Where the bus's address came from the X server's root window, Qt 6.4 has
// connected at start already and told the bridge before the bridge listened:
// the bridge is told again. Otherwise Qt's connection reads the flags anew, as
// it does when the bus appears, and connects if one of them is on.
void TurnBridgeOn() {
  if (QAccessible::isActive()) return;
  QSpiAccessibleBridge* bridge = QSpiAccessibleBridge::instance();
  if (bridge == nullptr) return;
  DBusConnection* connection = bridge->*BridgeConnection(BridgeConnectionTag{});
  if (connection == nullptr) return;
  if (connection->isEnabled())
    bridge->enabledChanged(true);
  else
    QMetaObject::invokeMethod(connection, "serviceRegistered", Qt::QueuedConnection);
}
#endif

class ScreenReaderWatch : public QObject {
  Q_OBJECT
 public:
  explicit ScreenReaderWatch(QObject* owner) : QObject(owner) {
    QDBusConnection::sessionBus().connect(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
        this, SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
  }

 private slots:
  void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& /*invalidated*/) {
    if (interface != QLatin1String("org.a11y.Status")) return;
    const bool on = changed.value(QStringLiteral("IsEnabled")).toBool() ||
                    changed.value(QStringLiteral("ScreenReaderEnabled")).toBool();
#if TOVREL_LATE_SCREEN_READER
    if (on) TurnBridgeOn();
#else
    (void)on;
#endif
  }
};

}  // namespace

void MarkDecorative(QWidget* widget) {
  static const bool installed = [] {
    QAccessible::installFactory(ParentOfDecorative);
    return true;
  }();
  (void)installed;
  widget->setProperty(kDecorative, true);
  // Qt asks the factories only for an object it has no accessible side for
  // yet, and Qt 6.8 builds the window's already while the window is made, even
  // with accessibility off. Such a side, which still counts the picture, is
  // dropped: the next query builds the one that leaves it out.
  QWidget* parent = widget->parentWidget();
  if (parent == nullptr || !LeavesOutDecorative(parent)) return;
  QAccessibleInterface* built = QAccessible::queryAccessibleInterface(parent);
  if (built != nullptr && dynamic_cast<WithoutDecorative*>(built) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(built));
}

void FollowScreenReaders(QObject* owner) {
  if (TOVREL_LATE_SCREEN_READER != 0 && QDBusConnection::sessionBus().isConnected())
    new ScreenReaderWatch(owner);
}

bool CanFollowScreenReaders() {
  return TOVREL_LATE_SCREEN_READER != 0 || QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
}

}  // namespace tovrel

#include "accessibility.moc"
