// Placement at the primary screen's bottom-right corner when that screen does
// not start at 0, 0: a 1024 x 768 primary screen at 1280, 256, right of a
// 1280 x 1024 one (a laptop with an external primary screen). Run with the
// offscreen platform's two-screen configuration (fixtures/two_screens.json),
// which adds its screens in the order of their names: the first is primary.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/premene.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/corner_placement.h"
#include "ui/qt/tray_icon.h"

namespace {
const QString kFixtures = QStringLiteral(TOVREL_FIXTURES);
const QRect kPrimary(1280, 256, 1024, 768);
}  // namespace

class CornerPlacementTest : public QObject {
  Q_OBJECT
 private slots:
  // The two screens as configured, and a program folder whose pictures load,
  // so that the ticks under the windows report nothing.
  void initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kPrimary);
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkpath("grafika"));
    for (const char* name : {"cajg2.bmp", "cajg3.bmp", "cajg4.bmp"})
      QVERIFY(QFile::copy(kFixtures + "red.bmp", folder_.path() + "/grafika/" + name));
  }

  void TheCornerCountsFromThePrimaryScreensOrigin() {
    QCOMPARE(tovrel::CornerOfPrimaryScreen(QSize(173, 262), 0, 30), QPoint(2131, 732));
  }

  void BothWindowsOpenAtThePrimaryScreensCorner() {
    TForm1 form;
    tovrel::premene::ProgramFolder = folder_.path().toStdString() + "/";
    form.TrayIcon().SetHostProbe([] { return true; });
    form.ShowFromTray();
    QCOMPARE(form.frameGeometry(), QRect(2131, 732, 173, 262));

    TForm2 dialog;
    Form2 = &dialog;
    QRect placed;
    QTimer::singleShot(50, &dialog, [&] {
      placed = dialog.frameGeometry();
      dialog.reject();
    });
    form.Button3Click();
    Form2 = nullptr;
    QVERIFY(kPrimary.contains(placed));
    QCOMPARE(placed.right() + 1, kPrimary.right() + 1 - 30);
    QCOMPARE(placed.bottom() + 1, kPrimary.bottom() + 1 - 60);
  }

 private:
  QTemporaryDir folder_;
};

QTEST_MAIN(CornerPlacementTest)
#include "corner_placement_test.moc"
