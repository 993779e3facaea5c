// What a screen reader is given of a window with a decorative picture: the
// picture is left out however early Qt has built the window's accessible side.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/qt/accessibility.h"

namespace {

// A window of its own class, as the program's are.
class Window : public QWidget {
  Q_OBJECT
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void ThePictureIsLeftOut_data() {
    QTest::addColumn<bool>("builtBeforeMarking");
    QTest::newRow("the window's side built before the picture is marked (Qt 6.8)") << true;
    QTest::newRow("the window's side built when first asked for (Qt 6.4)") << false;
  }
  void ThePictureIsLeftOut() {
    QFETCH(bool, builtBeforeMarking);
    Window window;
    auto* picture = new QLabel(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    if (builtBeforeMarking) QVERIFY(QAccessible::queryAccessibleInterface(&window) != nullptr);
    tovrel::MarkDecorative(picture);
    QAccessibleInterface* side = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(side != nullptr);
    QCOMPARE(side->childCount(), 1);
    QCOMPARE(side->child(0)->object(), button);
    QCOMPARE(side->indexOfChild(QAccessible::queryAccessibleInterface(button)), 0);
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->parent()->object(), &window);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
