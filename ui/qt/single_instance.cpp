#include "ui/qt/single_instance.h"

#include <unistd.h>  // getuid

#include <QApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QVariantMap>
#include <cstdio>

#include "ui/common/single_instance.h"
#include "ui/qt/Unit1.h"

namespace tovrel {
namespace {

// How long a second start waits for the first to take its call and answer;
// the first may be busy starting on a loaded machine.
constexpr int kAskTimeoutMs = 5000;
// The interface a desktop's launcher speaks to a running program.
constexpr char kApplicationInterface[] = "org.freedesktop.Application";
constexpr char kTokenKey[] = "activation-token";
// What the first sends back on the local socket once its window is shown.
constexpr char kShownReply = '1';

QString BusName() {
  return QString::fromLatin1(kAppId);
}

// The first's answer on the bus: Activate, as a launcher calls it.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  explicit ApplicationAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}

 public slots:  // NOLINT: the bus calls them by name
  void Activate(const QVariantMap& platformData) {
    ShowAsAsked(platformData.value(QLatin1String(kTokenKey)).toString());
  }
};

// The start's activation token, handed on to the first, whose window a
// Wayland compositor raises only with it.
QString OwnActivationToken() {
  return qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
}

void Pause() {
  QThread::msleep(kClaimPauseMs);
}

}  // namespace

void ShowAsAsked(const QString& activationToken) {
  // Qt's Wayland platform hands this token to the compositor at the next activation.
  if (!activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
    qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
  if (Form1 != nullptr) {
    Form1->ShowFromTray();
    return;
  }
  // Still starting: the box that reports a settings file that failed to load
  // is the one thing on the screen.
  if (QWidget* box = QApplication::activeModalWidget()) {
    box->raise();
    box->activateWindow();
  }
}

SessionInstance::SessionInstance() {
  InstanceStart start = StartOnBus();
  // Where there is no session bus, the program's own lock and socket.
  if (start == InstanceStart::kUnavailable) start = StartLocally();
  if (start == InstanceStart::kNoAnswer) {
    std::fputs("tovrel: the Tovrel that runs in this session does not answer; starting beside it\n",
               stderr);
  }
  shownThere_ = start == InstanceStart::kShownThere;
}

SessionInstance::~SessionInstance() = default;

InstanceStart SessionInstance::StartOnBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr) return InstanceStart::kUnavailable;
  // The answer is in place before the name is claimed.
  auto* answer = new QObject(this);
  new ApplicationAdaptor(answer);
  bus.registerObject(QLatin1String(kAppObjectPath), answer, QDBusConnection::ExportAdaptors);
  const InstanceMeans means{
      [&] {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            bus.interface()->registerService(BusName(), QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) return Claim::kUnavailable;
        return reply.value() == QDBusConnectionInterface::ServiceRegistered ? Claim::kOurs
                                                                            : Claim::kTaken;
      },
      [&] {
        QDBusMessage ask = QDBusMessage::createMethodCall(BusName(), QLatin1String(kAppObjectPath),
                                                          QLatin1String(kApplicationInterface),
                                                          QStringLiteral("Activate"));
        QVariantMap platformData;
        if (const QString token = OwnActivationToken(); !token.isEmpty())
          platformData.insert(QLatin1String(kTokenKey), token);
        ask << platformData;
        return bus.call(ask, QDBus::Block, kAskTimeoutMs).type() == QDBusMessage::ReplyMessage;
      },
      Pause};
  const InstanceStart start = StartInstance(means);
  if (start != InstanceStart::kFirst) bus.unregisterObject(QLatin1String(kAppObjectPath));
  return start;
}

InstanceStart SessionInstance::StartLocally() {
  // The user's runtime folder is the user's alone; without one, the
  // temporary folder, the user's id in the name.
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::tempPath();
  const std::string stem = LocalInstanceName(
      getuid(),
      SessionDisplay(qgetenv("WAYLAND_DISPLAY").toStdString(), qgetenv("DISPLAY").toStdString()));
  socketPath_ = folder + QLatin1Char('/') + QString::fromStdString(stem);
  lock_ = std::make_unique<QLockFile>(socketPath_ + QStringLiteral(".lock"));
  // Held as long as the program runs: only a holder that has gone (its process
  // ended, or another program has its number now) leaves a lock that a start
  // may take over, however old.
  lock_->setStaleLockTime(0);
  const InstanceMeans means{
      [&] {
        if (lock_->tryLock(0)) return Claim::kOurs;
        return lock_->error() == QLockFile::LockFailedError ? Claim::kTaken : Claim::kUnavailable;
      },
      [&] {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (!socket.waitForConnected(kAskTimeoutMs)) return false;
        socket.write(OwnActivationToken().toUtf8() + '\n');
        // The reply comes once the window is shown; a first that ends without one is no answer.
        while (socket.bytesAvailable() == 0) {
          if (!socket.waitForReadyRead(kAskTimeoutMs)) return false;
        }
        char reply = 0;
        return socket.getChar(&reply) && reply == kShownReply;
      },
      Pause};
  const InstanceStart start = StartInstance(means);
  if (start != InstanceStart::kFirst) return start;
  // A socket left by a holder that was killed goes; the lock says it is ours.
  QLocalServer::removeServer(socketPath_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketPath_)) {
    std::fprintf(stderr, "tovrel: %s: %s\n", qPrintable(socketPath_),
                 qPrintable(server_->errorString()));
  }
  connect(server_, &QLocalServer::newConnection, this, &SessionInstance::Answer);
  return start;
}

void SessionInstance::Answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [socket] {
      if (!socket->canReadLine()) return;
      const QString token = QString::fromUtf8(socket->readLine()).trimmed();
      ShowAsAsked(token);
      socket->putChar(kShownReply);
      socket->disconnectFromServer();
    });
  }
}

}  // namespace tovrel

#include "single_instance.moc"
