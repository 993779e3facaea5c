// The choice of Qt's X11 platform on a Wayland session.
#include <QTest>

#include "ui/qt/x11_window.h"

// Each row sets the three environment variables, hands ChoosePlatform a made-up command line and
// compares QT_QPA_PLATFORM afterwards, so the result is read from the process environment.
class X11WindowTest : public QObject {
  Q_OBJECT
 private slots:
  // The environment as a session would have it; the test's own platform is
  // restored after each case.
  void init() { saved_ = qgetenv("QT_QPA_PLATFORM"); }
  void cleanup() {
    qputenv("QT_QPA_PLATFORM", saved_);
    // Removed, not put back: a later case sees only the display variables it sets itself.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
  }

  void PrefersX11OnAWaylandSessionWithXWayland_data() {
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platform");
    QTest::newRow("Wayland with XWayland: X11")
        << QByteArray("wayland-0") << QByteArray(":0") << QByteArray() << QStringList()
        << QByteArray("xcb");
    QTest::newRow("Wayland without XWayland: Qt's choice")
        << QByteArray("wayland-0") << QByteArray() << QByteArray() << QStringList() << QByteArray();
    QTest::newRow("an X11 session: Qt's choice")
        << QByteArray() << QByteArray(":0") << QByteArray() << QStringList() << QByteArray();
    QTest::newRow("the user's platform stays")
        << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland") << QStringList()
        << QByteArray("wayland");
    // Both displays are set here as in the first row, yet the variable must stay empty: the
    // argument alone holds back "xcb".
    QTest::newRow("a -platform argument stays")
        << QByteArray("wayland-0") << QByteArray(":0") << QByteArray()
        << QStringList{"-platform", "wayland"} << QByteArray();
  }
  void PrefersX11OnAWaylandSessionWithXWayland() {
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, chosen);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platform);
    // An empty value stands for an absent one, so the rows need ChoosePlatform to treat a variable
    // set to "" like an unset one.
    qputenv("WAYLAND_DISPLAY", wayland);
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", chosen);
    // Owns the characters argv points into, so it must outlive the call and stay unchanged once
    // the pointers are taken. "-platform wayland" gives three entries; no null pointer ends the
    // list.
    QList<QByteArray> bytes = {"tovrel"};
    for (const QString& argument : arguments) bytes << argument.toUtf8();
    QList<char*> argv;
    for (QByteArray& argument : bytes) argv << argument.data();
    tovrel::ChoosePlatform(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
  }

 private:
  QByteArray saved_;
};

// A QCoreApplication loads no platform plugin, so the test needs no display.
QTEST_GUILESS_MAIN(X11WindowTest)
#include "x11_window_test.moc"
