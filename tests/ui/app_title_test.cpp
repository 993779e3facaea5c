// The application title from the executable's path, and the icon's tip.
#include <QTest>

#include "ui/qt/app_title.h"

class AppTitleTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs the function of the same name without _data once for each row added here.
  void TitleFromTheFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("cut before the first full stop, the rest in lower case") << "/opt/x/ABC.DEF.EXE"
                                                                            << "Abc";
    QTest::newRow("a lower-case first letter stays") << "/usr/bin/abc.exe"
                                                     << "abc";
    QTest::newRow("no full stop: the whole name") << "/work/build/ui/tovrel"
                                                  << "tovrel";
    // T is kept and OVREL becomes ovrel; the row with abc.exe shows that a small first letter is
    // not raised either.
    QTest::newRow("the first letter is left as it is") << "/bin/TOVREL"
                                                       << "Tovrel";
    // The folders must go before the cut at the full stop: Meter.x then gives Meter, whereas
    // cutting the whole path first would stop inside /a.b.
    QTest::newRow("only the part after the last slash counts") << "/a.b/C.D/Meter.x"
                                                               << "Meter";
    // The first full stop is at position 0, so nothing stands before it.
    QTest::newRow("a name that starts with a full stop is empty") << "/bin/.hidden"
                                                                  << "";
    QTest::newRow("letters beyond ASCII are lowered too") << "/bin/ŠTÁT.bin"
                                                          << "Štát";
  }
  void TitleFromTheFileName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(tovrel::TitleFromExecutablePath(path), title);
  }

  void TheTipHoldsTheFirst63Characters_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tip");
    QTest::newRow("a short title as it is") << "Tovrel"
                                            << "Tovrel";
    QTest::newRow("63 characters as they are") << QString(63, 'a') << QString(63, 'a');
    // The odd letter at the end shows which character goes: the tip must be the 63 a's without the
    // b.
    QTest::newRow("64 characters lose the last") << QString(63, 'a') + "b" << QString(63, 'a');
  }
  void TheTipHoldsTheFirst63Characters() {
    QFETCH(QString, title);
    QFETCH(QString, tip);
    QCOMPARE(tovrel::TrayTip(title), tip);
  }
};

// Only strings are converted here, so no GUI application, and thus no display, is needed.
QTEST_GUILESS_MAIN(AppTitleTest)
#include "app_title_test.moc"
