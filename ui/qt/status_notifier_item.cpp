#include "ui/qt/status_notifier_item.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QImage>
#include <QList>
#include <QtEndian>

#include "ui/qt/app_icon.h"

namespace tovrel {
namespace {

const QString kWatcher = kStatusNotifierWatcher;
const QString kWatcherPath = kStatusNotifierWatcherPath;
// Hosts look for the item at this path of the name the watcher is given.
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
// The most a look at the watcher may hold the program up.
constexpr int kBusTimeoutMs = 1000;

// One image of the icon as the protocol carries it: ARGB, 32 bits a pixel, in
// network byte order, row after row.
struct IconImage {
  int width = 0;
  int height = 0;
  QByteArray argb;
};
using IconImages = QList<IconImage>;

struct ToolTip {
  QString iconName;
  IconImages images;
  QString title;
  QString text;
};

}  // namespace
}  // namespace tovrel

Q_DECLARE_METATYPE(tovrel::IconImage)
Q_DECLARE_METATYPE(tovrel::ToolTip)

namespace tovrel {
namespace {

QDBusArgument& operator<<(QDBusArgument& out, const IconImage& image) {
  out.beginStructure();
  out << image.width << image.height << image.argb;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, IconImage& image) {
  in.beginStructure();
  in >> image.width >> image.height >> image.argb;
  in.endStructure();
  return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const ToolTip& tip) {
  out.beginStructure();
  out << tip.iconName << tip.images << tip.title << tip.text;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, ToolTip& tip) {
  in.beginStructure();
  in >> tip.iconName >> tip.images >> tip.title >> tip.text;
  in.endStructure();
  return in;
}

IconImages ImagesOf(const QIcon& icon) {
  IconImages images;
  for (const int size : kIconSizes) {
    const QImage image =
        icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) continue;
    QByteArray argb(image.width() * image.height() * 4, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(argb.data());
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x, out += 4) qToBigEndian(row[x], out);
    }
    images.append({image.width(), image.height(), argb});
  }
  return images;
}

// What a host reads and calls: the item's D-Bus interface, over the item.
class ItemAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ Category)
  Q_PROPERTY(QString Id READ Id)
  Q_PROPERTY(QString Title READ Title)
  Q_PROPERTY(QString Status READ Status)
  Q_PROPERTY(int WindowId READ WindowId)
  Q_PROPERTY(QString IconThemePath READ None)
  Q_PROPERTY(QString IconName READ None)
  Q_PROPERTY(tovrel::IconImages IconPixmap READ IconPixmap)
  Q_PROPERTY(QString OverlayIconName READ None)
  Q_PROPERTY(tovrel::IconImages OverlayIconPixmap READ NoImages)
  Q_PROPERTY(QString AttentionIconName READ None)
  Q_PROPERTY(tovrel::IconImages AttentionIconPixmap READ NoImages)
  Q_PROPERTY(QString AttentionMovieName READ None)
  Q_PROPERTY(tovrel::ToolTip ToolTip READ Tip)
  Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
  Q_PROPERTY(QDBusObjectPath Menu READ Menu)

 public:
  explicit ItemAdaptor(StatusNotifierItem* item)
      : QDBusAbstractAdaptor(item), item_(item), images_(ImagesOf(item->Icon())) {}

  QString Category() const { return QStringLiteral("ApplicationStatus"); }
  QString Id() const { return QCoreApplication::applicationName(); }
  QString Title() const { return item_->Title(); }
  QString Status() const { return QStringLiteral("Active"); }
  int WindowId() const { return 0; }
  QString None() const { return {}; }
  IconImages IconPixmap() const { return images_; }
  IconImages NoImages() const { return {}; }
  tovrel::ToolTip Tip() const { return {{}, {}, item_->Tip(), {}}; }
  // A left press activates; there is no menu to open instead.
  bool ItemIsMenu() const { return false; }
  QDBusObjectPath Menu() const { return QDBusObjectPath(QStringLiteral("/NO_DBUSMENU")); }

 public slots:
  void Activate(int, int) { emit item_->Activated(); }
  void SecondaryActivate(int, int) {}
  void ContextMenu(int, int) {}
  void Scroll(int, const QString&) {}

 private:
  StatusNotifierItem* item_;
  IconImages images_;
};

}  // namespace

bool StatusNotifierHostRegistered() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  ask << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
  const QDBusMessage answer = bus.call(ask, QDBus::Block, kBusTimeoutMs);
  return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
         answer.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

StatusNotifierItem::StatusNotifierItem(const QIcon& icon, const QString& title, const QString& tip,
                                       QObject* parent)
    : QObject(parent), icon_(icon), title_(title), tip_(tip) {
  static int made = 0;
  qDBusRegisterMetaType<IconImage>();
  qDBusRegisterMetaType<IconImages>();
  qDBusRegisterMetaType<ToolTip>();
  // The protocol's form of name; the last part is the program's own, so that
  // it never meets an item of Qt's, numbered from 1.
  service_ = QStringLiteral("org.kde.StatusNotifierItem-%1-tovrel%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(++made);
  new ItemAdaptor(this);
}

StatusNotifierItem::~StatusNotifierItem() {
  if (!onBus_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(service_);
  bus.unregisterObject(kItemPath);
}

void StatusNotifierItem::Register() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  if (!onBus_) {
    onBus_ = bus.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors);
    if (onBus_ && !bus.registerService(service_)) {
      bus.unregisterObject(kItemPath);
      onBus_ = false;
    }
    if (!onBus_) return;
  }
  // Not waited for: a watcher that does not answer holds nothing up, and one
  // that starts anew is given the item again.
  QDBusMessage hand = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher,
                                                     QStringLiteral("RegisterStatusNotifierItem"));
  hand << service_;
  bus.asyncCall(hand, kBusTimeoutMs);
}

}  // namespace tovrel

#include "status_notifier_item.moc"
