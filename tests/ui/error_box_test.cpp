// The standard error box: caption, icon, button, the full-stop rule and plain
// text; and no exception of the program ever leaving a handler.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "core/errors.h"
#include "ui/qt/app_title.h"
#include "ui/qt/error_box.h"

namespace {

// Values copied from a box while it is up, for checks made after it has closed. The defaults
// differ from what the tests expect, so a box that was never recorded fails them.
struct SeenBox {
  QString caption, text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool modal = false;
};

// Runs `open` and, once the box it opens is up, records it and presses OK.
SeenBox CloseNextBox(const std::function<void()>& open) {
  SeenBox seen;
  // Queued before open() runs, because open() blocks in the box's own event loop; the timer fires
  // inside that loop, when the box is already the active modal widget.
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box != nullptr);
    // The values must follow the order of SeenBox's fields.
    seen = {box->windowTitle(),     box->text(),   box->textFormat(), box->icon(),
            box->standardButtons(), box->isModal()};
    // The click comes after the recording, as it ends the box's loop and lets open() return.
    box->button(QMessageBox::Ok)->click();
  });
  open();
  return seen;
}

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT
 private slots:
  // The last character is compared with the full stop by its code: letters, digits and ">" lie
  // above 2E and get one, "!" is 21 and gets none, and a full stop itself is not doubled.
  void ShowsTheMessageWithTheFullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("a letter at the end gets a full stop") << "File not found"
                                                          << "File not found.";
    QTest::newRow("a full stop at the end stays single") << "Done."
                                                         << "Done.";
    QTest::newRow("a character below the full stop gets none") << "Stop!"
                                                               << "Stop!";
    QTest::newRow("a digit at the end gets one") << "I/O error 32"
                                                 << "I/O error 32.";
    QTest::newRow("markup is shown as typed") << "<b>bold</b>"
                                              << "<b>bold</b>.";
  }
  void ShowsTheMessageWithTheFullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    const SeenBox box = CloseNextBox([&] { tovrel::ShowErrorBox(message); });
    QCOMPARE(box.text, text);
    // Plain text format keeps Qt from reading the tags as markup.
    QCOMPARE(box.format, Qt::PlainText);
  }

  void IsAModalErrorWithOkAndTheTitleAsCaption() {
    const SeenBox box = CloseNextBox([] { tovrel::ShowErrorBox("x"); });
    QCOMPARE(box.caption, tovrel::ApplicationTitle());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(box.modal);
  }

  // Without a taskbar entry a minimised modal box could not be brought back.
  void AMinimisedBoxComesBackAtOnce() {
    // Starts as true, so the test fails if the inner timer never gets to look at the box.
    bool minimised = true;
    QTimer::singleShot(0, [&minimised] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      box->setWindowState(Qt::WindowMinimized);
      // The delay lets the event loop handle the change of state first. With the box as context,
      // the timer is dropped if the box is destroyed earlier.
      QTimer::singleShot(50, box, [&minimised, box] {
        minimised = box->isMinimized();
        box->button(QMessageBox::Ok)->click();
      });
    });
    tovrel::ShowErrorBox("x");
    QVERIFY(!minimised);
  }

  void CtrlCCopiesTheCaptionAndTheText() {
    // Emptied so that text left from before cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    QString copied;
    QTimer::singleShot(0, [&copied] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box != nullptr);
      box->activateWindow();
      // The key sequence is sent only once the window is active, and the clipboard is read before
      // OK closes the box.
      QVERIFY(QTest::qWaitForWindowActive(box));
      QTest::keySequence(box, QKeySequence::Copy);
      copied = QGuiApplication::clipboard()->text();
      qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    tovrel::ShowErrorBox("I/O error 27");
    const QString rule = "---------------------------";
    // Each of the seven lines ends with a line feed, so the split yields an empty eighth item.
    QCOMPARE(copied.split('\n'), QStringList({rule, tovrel::ApplicationTitle(), rule,
                                              "I/O error 27.", rule, "OK", rule, ""}));
  }

  void ReportsTheProgramsErrorsAtTheHandlersBoundary() {
    // Stays false if the exception gets past ReportErrors, since the assignment after the call
    // would be skipped.
    bool after = false;
    const SeenBox box = CloseNextBox([&] {
      tovrel::ReportErrors([] { throw tovrel::EInOutError(tovrel::kFileNotFound); });
      after = true;  // the caller goes on
    });
    QCOMPARE(box.text, QString("File not found."));
    QVERIFY(after);
  }

  void ReportsOtherStandardErrorsToo() {
    // bad_alloc comes from the standard library, not the program; its what() text is shown with
    // the full stop added.
    const SeenBox box = CloseNextBox([] { tovrel::ReportErrors([] { throw std::bad_alloc(); }); });
    QCOMPARE(box.text, QString("std::bad_alloc."));
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
