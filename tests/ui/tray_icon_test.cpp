// The tray icon: only a left press asks for the window, the tip is cut to 63
// characters, a host's coming and going is told, and a missing tray host is
// noticed after the grace period.
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include "ui/qt/app_icon.h"
#include "ui/qt/tray_icon.h"

namespace {
QIcon SomeIcon() {
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  return QIcon(picture);
}
}  // namespace

class TrayIconTest : public QObject {
  Q_OBJECT
 private slots:
  // A host asks for the size its panel needs (44 pixels on a panel of 22 at
  // 200 %): the icon is drawn for each theme size, never blown up from one.
  void TheHostGetsTheIconDrawnAtTheSizeItAsksFor() {
    tovrel::TrayIcon tray(tovrel::ApplicationIcon(), "Tovrel");
    const QIcon handed = tray.Icon().icon();
    for (const int size : tovrel::kIconSizes) {
      const QImage drawn(QStringLiteral(":/tovrel/hicolor/%1x%1/apps/tovrel.png").arg(size));
      QCOMPARE(drawn.size(), QSize(size, size));
      QCOMPARE(handed.pixmap(QSize(size, size)).toImage().convertToFormat(drawn.format()), drawn);
    }
    // 22 at 200 % comes from the 48 pixel image, made smaller.
    QCOMPARE(handed.pixmap(QSize(22, 22), 2.0).size(), QSize(44, 44));
    QCOMPARE(handed.actualSize(QSize(44, 44)), QSize(44, 44));
  }

  void OnlyALeftPressAsksForTheWindow_data() {
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<int>("presses");
    QTest::newRow("a left press") << QSystemTrayIcon::Trigger << 1;
    QTest::newRow("a double click") << QSystemTrayIcon::DoubleClick << 0;
    QTest::newRow("the middle button") << QSystemTrayIcon::MiddleClick << 0;
    QTest::newRow("the right button") << QSystemTrayIcon::Context << 0;
    QTest::newRow("anything else") << QSystemTrayIcon::Unknown << 0;
  }
  void OnlyALeftPressAsksForTheWindow() {
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(int, presses);
    tovrel::TrayIcon tray(SomeIcon(), "Tovrel");
    QSignalSpy leftPressed(&tray, &tovrel::TrayIcon::LeftPressed);
    emit tray.Icon().activated(reason);
    QCOMPARE(leftPressed.count(), presses);
  }

  void TheTipIsTheTitleCutTo63Characters() {
    tovrel::TrayIcon tray(SomeIcon(), QString(63, 'a') + "bc");
    QCOMPARE(tray.Icon().toolTip(), QString(63, 'a'));
  }

  // Qt would render a tip that looks like markup; an executable named so shows its name.
  void ATipThatLooksLikeMarkupIsShownAsTyped() {
    tovrel::TrayIcon tray(SomeIcon(), "<i>meter</i>");
    QTextDocument shown;
    shown.setHtml(tray.Icon().toolTip());
    QCOMPARE(shown.toPlainText(), QStringLiteral("<i>meter</i>"));
  }

  void InTrayOnlyWhileShownAndAHostIsThere() {
    tovrel::TrayIcon tray(SomeIcon(), "Tovrel");
    bool host = true;
    tray.SetHostProbe([&host] { return host; });
    QSignalSpy changed(&tray, &tovrel::TrayIcon::InTrayChanged);
    QVERIFY(!tray.InTray());  // not shown yet
    tray.Show();
    QVERIFY(tray.InTray());
    QCOMPARE(changed.count(), 1);
    host = false;
    QTRY_VERIFY(!tray.InTray());
    QTRY_COMPARE(changed.count(), 2);
    host = true;
    QTRY_VERIFY(tray.InTray());
    QTRY_COMPARE(changed.count(), 3);
    tray.Remove();
    QVERIFY(!tray.InTray());
  }

  void WithNoHostForTheGracePeriodTheWindowMustStayReachable() {
    tovrel::TrayIcon tray(SomeIcon(), "Tovrel");
    tray.SetHostProbe([] { return false; });
    QSignalSpy unreachable(&tray, &tovrel::TrayIcon::Unreachable);
    tray.Show();
    QTest::qWait(tovrel::TrayIcon::kGraceMs - 2 * tovrel::TrayIcon::kWatchIntervalMs);
    QCOMPARE(unreachable.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(unreachable.count(), 1, 4 * tovrel::TrayIcon::kWatchIntervalMs);
  }
};

QTEST_MAIN(TrayIconTest)
#include "tray_icon_test.moc"
