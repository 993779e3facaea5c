// The signals that end a session or a process lead to the orderly quit, run on
// the event loop's thread, never in the handler itself.
#include <QSignalSpy>
#include <QTest>
#include <csignal>

#include "ui/qt/quit_signals.h"

class QuitSignalsTest : public QObject {
  Q_OBJECT
 private slots:
  void EachSignalRunsTheQuitOnTheEventLoop_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, as kill sends it") << SIGTERM;
    QTest::newRow("SIGINT, as Ctrl+C in a terminal") << SIGINT;
    QTest::newRow("SIGHUP, at the end of the session") << SIGHUP;
  }
  void EachSignalRunsTheQuitOnTheEventLoop() {
    QFETCH(int, signal);
    int quits = 0;
    const tovrel::QuitSignals quitSignals([&quits] { ++quits; });
    QVERIFY(!quitSignals.Received());
    std::raise(signal);
    QCOMPARE(quits, 0);  // the handler only wrote into the pipe
    QTRY_COMPARE(quits, 1);
    QVERIFY(quitSignals.Received());
  }

  void SignalsThatComeTogetherQuitOnce() {
    int quits = 0;
    const tovrel::QuitSignals quitSignals([&quits] { ++quits; });
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    QTRY_COMPARE(quits, 1);
    QTest::qWait(50);
    QCOMPARE(quits, 1);
  }
};

QTEST_GUILESS_MAIN(QuitSignalsTest)
#include "quit_signals_test.moc"
