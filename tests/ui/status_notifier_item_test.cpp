// A StatusNotifier host that comes after the program, where Qt has no item to
// put into it (the offscreen platform has no tray of its own, as Qt's themes
// have none when no host was there as the first icon was made): the program's
// own item reaches the watcher, shows the icon and the tip, and a left press
// on it asks for the window. Runs on a session bus of its own
// (dbus-run-session), with a watcher played by the test.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QImage>
#include <QMutex>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

#include "ui/qt/status_notifier_item.h"
#include "ui/qt/tray_icon.h"

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// The watcher, on a connection and in a thread of its own, as the panel's is
// in a process of its own: it answers while the program waits for it. It
// keeps the names of the items handed to it and says whether a host is there.
class Watcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistered)

 public:
  explicit Watcher(const QString& connection)
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)) {
    moveToThread(&thread_);
    thread_.start();
  }
  ~Watcher() override {
    Stop();
    thread_.quit();
    thread_.wait();
  }

  bool Start() {
    bool started = false;
    QMetaObject::invokeMethod(
        this,
        [this, &started] {
          started = bus_.registerObject(
                        QStringLiteral("/StatusNotifierWatcher"), this,
                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) &&
                    bus_.registerService(kWatcher);
        },
        Qt::BlockingQueuedConnection);
    return started;
  }
  void Stop() {
    QMetaObject::invokeMethod(
        this,
        [this] {
          bus_.unregisterService(kWatcher);
          bus_.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
          const QMutexLocker lock(&itemsLock_);
          items_.clear();
        },
        Qt::BlockingQueuedConnection);
  }
  QStringList Items() const {
    const QMutexLocker lock(&itemsLock_);
    return items_;
  }
  bool HostRegistered() const { return host; }

  // What a host does with an item: reads it and calls it. The item answers
  // from the test's own thread, which runs its events while it waits.
  QVariantMap ReadItem(const QString& service) {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        service, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    ask << QStringLiteral("org.kde.StatusNotifierItem");
    const QDBusMessage answer = bus_.call(ask, QDBus::BlockWithGui);
    if (answer.type() != QDBusMessage::ReplyMessage) return {};
    return qdbus_cast<QVariantMap>(answer.arguments().constFirst());
  }
  bool CallItem(const QString& service, const QString& method, const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.kde.StatusNotifierItem"), method);
    call.setArguments(arguments);
    return bus_.call(call, QDBus::BlockWithGui).type() == QDBusMessage::ReplyMessage;
  }

  std::atomic<bool> host = true;

 public slots:
  void RegisterStatusNotifierItem(const QString& service) {
    const QMutexLocker lock(&itemsLock_);
    items_ << service;
  }

 private:
  QDBusConnection bus_;
  QThread thread_;
  mutable QMutex itemsLock_;
  QStringList items_;
};

// One image of the item's icon, as a host unpacks the protocol's a(iiay).
struct HostImage {
  int width = 0;
  int height = 0;
  QByteArray argb;
};
QList<HostImage> ReadImages(const QDBusArgument& argument) {
  QList<HostImage> images;
  argument.beginArray();
  while (!argument.atEnd()) {
    HostImage image;
    argument.beginStructure();
    argument >> image.width >> image.height >> image.argb;
    argument.endStructure();
    images << image;
  }
  argument.endArray();
  return images;
}
QList<HostImage> Images(const QVariant& value) {
  return ReadImages(value.value<QDBusArgument>());
}

QString TipTitle(const QVariant& value) {
  const auto argument = value.value<QDBusArgument>();
  QString iconName, title, text;
  argument.beginStructure();
  argument >> iconName;
  ReadImages(argument);  // the tip's own images
  argument >> title >> text;
  argument.endStructure();
  return title;
}

QIcon OneColourIcon(QRgb colour) {
  QPixmap picture(32, 32);
  picture.fill(QColor::fromRgba(colour));
  return QIcon(picture);
}

constexpr int kLongEnoughMs = 20000;  // for a look each second on a loaded machine

}  // namespace

class StatusNotifierItemTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "needs a session bus of its own: run under dbus-run-session");
  }

  void AHostThatComesLateGetsTheIconAndItsPress() {
    tovrel::TrayIcon tray(OneColourIcon(0xff123456), "Tovrel <meter>");
    QSignalSpy leftPressed(&tray, &tovrel::TrayIcon::LeftPressed);
    QSignalSpy inTrayChanged(&tray, &tovrel::TrayIcon::InTrayChanged);
    tray.Show();
    QVERIFY(!tray.InTray());

    Watcher watcher(QStringLiteral("late panel"));
    QVERIFY(watcher.Start());
    QTRY_VERIFY_WITH_TIMEOUT(
        tray.OwnItem() && watcher.Items() == QStringList{tray.OwnItem()->Service()}, kLongEnoughMs);
    QTRY_VERIFY_WITH_TIMEOUT(tray.InTray(), kLongEnoughMs);
    QCOMPARE(inTrayChanged.count(), 1);

    const QString service = tray.OwnItem()->Service();
    const QVariantMap item = watcher.ReadItem(service);
    QCOMPARE(item.value("Title").toString(), QStringLiteral("Tovrel <meter>"));
    QCOMPARE(TipTitle(item.value("ToolTip")), QStringLiteral("Tovrel <meter>"));
    QCOMPARE(item.value("Status").toString(), QStringLiteral("Active"));
    QCOMPARE(item.value("ItemIsMenu").toBool(), false);
    QCOMPARE(item.value("Menu").value<QDBusObjectPath>().path(), QStringLiteral("/NO_DBUSMENU"));
    // Each size the icon is drawn at, as ARGB in network byte order.
    const QList<HostImage> images = Images(item.value("IconPixmap"));
    QVERIFY(!images.isEmpty());
    for (const HostImage& image : images) {
      QCOMPARE(image.argb.size(), image.width * image.height * 4);
      QCOMPARE(image.argb.left(4), QByteArray("\xff\x12\x34\x56", 4));
    }

    QVERIFY(watcher.CallItem(service, "ContextMenu", {5, 5}));
    QVERIFY(watcher.CallItem(service, "SecondaryActivate", {5, 5}));
    QCOMPARE(leftPressed.count(), 0);
    QVERIFY(watcher.CallItem(service, "Activate", {5, 5}));
    QCOMPARE(leftPressed.count(), 1);

    // The icon taken out for good: the item leaves the bus.
    tray.Remove();
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(service));
  }

  // The watcher starts anew (its host's restart), knowing no item: the item
  // is handed to it again; while no host is there, the icon is not in a tray.
  void AWatcherThatStartsAnewIsGivenTheItemAgain() {
    tovrel::TrayIcon tray(OneColourIcon(0xff000000), "Tovrel");
    tray.Show();
    Watcher watcher(QStringLiteral("restarted panel"));
    QVERIFY(watcher.Start());
    QTRY_VERIFY_WITH_TIMEOUT(tray.InTray(), kLongEnoughMs);
    const QString service = tray.OwnItem()->Service();

    watcher.Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!tray.InTray(), kLongEnoughMs);
    QVERIFY(watcher.Start());
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Items(), QStringList{service}, kLongEnoughMs);
    QTRY_VERIFY_WITH_TIMEOUT(tray.InTray(), kLongEnoughMs);
    QCOMPARE(tray.OwnItem()->Service(), service);

    watcher.host = false;
    QTRY_VERIFY_WITH_TIMEOUT(!tray.InTray(), kLongEnoughMs);
  }

  // A watcher with no host yet is no tray: nothing is handed to it.
  void NoItemForAWatcherWithoutAHost() {
    tovrel::TrayIcon tray(OneColourIcon(0xff000000), "Tovrel");
    tray.Show();
    Watcher watcher(QStringLiteral("no host"));
    watcher.host = false;
    QVERIFY(watcher.Start());
    QTest::qWait(3 * tovrel::TrayIcon::kWatchIntervalMs);
    QVERIFY(!tray.OwnItem());
    QVERIFY(watcher.Items().isEmpty());
  }
};

QTEST_MAIN(StatusNotifierItemTest)
#include "status_notifier_item_test.moc"
