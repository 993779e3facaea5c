// Enter on a focused push button: pressed by Enter and the keypad's Enter, once
// for a held key, and not with a modifier.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/qt/enter_key.h"

class EnterKeyTest : public QObject {
  Q_OBJECT
 private slots:
  void PressesAFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("repeats");  // auto-repeated presses after the first
    QTest::addColumn<int>("clicks");
    // A default-constructed flag set is empty, which means no modifier.
    const Qt::KeyboardModifiers none;
    QTest::newRow("Enter presses") << int(Qt::Key_Return) << none << 0 << 1;
    // Qt marks keypad keys with KeypadModifier, so this flag must not be counted among the
    // modifiers that block the press.
    QTest::newRow("the keypad's Enter presses")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0 << 1;
    // Three repeats make four key presses in all, and just the first, which is not marked as
    // auto-repeat, may click.
    QTest::newRow("a held Enter presses once") << int(Qt::Key_Return) << none << 3 << 1;
    QTest::newRow("Shift+Enter does not press")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << 0;
    QTest::newRow("Ctrl+Enter does not press")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 0;
  }
  void PressesAFocusedButton() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, repeats);
    QFETCH(int, clicks);
    QPushButton button(QStringLiteral("OK"));
    tovrel::PressOnEnter(&button);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    // The bound is inclusive, so a row with 0 repeats still sends its one real press.
    for (int i = 0; i <= repeats; ++i) {
      QKeyEvent press(QEvent::KeyPress, key, modifiers, QStringLiteral("\r"), /*autorep=*/i > 0);
      // sendEvent delivers straight to the button and returns once it is handled, so the button
      // need not be shown and the spy's count is final after the loop. No release is sent: the
      // click must come from the press itself.
      QApplication::sendEvent(&button, &press);
    }
    QCOMPARE(clicked.count(), clicks);
  }
};

QTEST_MAIN(EnterKeyTest)
#include "enter_key_test.moc"
