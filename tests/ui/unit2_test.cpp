// The settings dialog: its layout, the key filter of the number fields, the OK
// rule, the refill at opening and the store-and-save of OK with its errors.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/premene.h"
#include "core/separators.h"
#include "tests/ui/file_bytes.h"
#include "ui/qt/Unit2.h"

using namespace tovrel;
namespace fs = std::filesystem;

namespace {

// One key as the window system delivers it: xcb gives Ctrl+V the character 22,
// Delete the character 127 and Shift+Insert none.
struct Key {
  Qt::Key key = Qt::Key_unknown;
  QString text;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Keys = QList<Key>;

// The second member is the text the key event carries. Editing keys such as Left and Home carry
// none, while Backspace, Enter and Escape come with their control character, so a filter that
// looks at text alone would meet these as characters.
const Key kBackspace{Qt::Key_Backspace, QStringLiteral("\b")};
const Key kDelete{Qt::Key_Delete, QStringLiteral("\x7f")};
const Key kLeft{Qt::Key_Left, {}};
const Key kHome{Qt::Key_Home, {}};
const Key kEnd{Qt::Key_End, {}};
const Key kEnter{Qt::Key_Return, QStringLiteral("\r")};
// The keypad sends Key_Enter with KeypadModifier where the main key sends Key_Return, so a handler
// that knows one code would miss the other.
const Key kKeypadEnter{Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier};
const Key kEscape{Qt::Key_Escape, QStringLiteral("\x1b")};
const Key kCtrlC{Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier};
const Key kCtrlV{Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier};
const Key kCtrlX{Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier};
const Key kCtrlZ{Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier};
// The same shortcut as kCtrlV, but with the plain letter as its text. The two together cover both
// forms in which Ctrl+V can reach a field.
const Key kCtrlVLetter{Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier};
const Key kShiftInsert{Qt::Key_Insert, {}, Qt::ShiftModifier};

// Printable characters, each as the key that types it.
Keys Typed(const QString& text) {
  Keys keys;
  for (const QChar c : text) {
    // Qt's key codes for ASCII letters are those of the capitals, so "a" becomes Key_A (0x41)
    // while the event's text stays "a". A character outside 0x20 to 0x7e, such as é, goes out as
    // Key_unknown and is known by its text alone.
    const char16_t upper = c.toUpper().unicode();
    const bool ascii = upper >= 0x20 && upper < 0x7f;
    keys.append({ascii ? Qt::Key(upper) : Qt::Key_unknown, QString(c)});
  }
  return keys;
}

void Press(QWidget* widget, const Keys& keys) {
  // Click sends a press and a release of each key. The events go straight to the given widget, so
  // a field can be typed into without having the focus.
  for (const Key& key : keys)
    QTest::sendKeyEvent(QTest::Click, widget, key.key, key.text, key.modifiers);
}

// One letter the filter refuses and one digit it accepts: pasted after "1", an unfiltered paste
// gives "1a7", a filtered one would give "17" and no paste leaves "1".
const QString kClipboard = QStringLiteral("a7");
// Price, watts and currency, one to a line. The numbers are in a plainer form than a save writes
// (" 1.00000000000000E+0000" for 1), so a file saved again with the same values would still differ
// from this text.
const std::string kOldFile = "1\r\n100\r\nSk\r\n";

// Closes every error box that opens while it lives, recording its text and
// whether the dialog had already reached the screen by then.
class ErrorBoxes {
 public:
  // Polls from a timer, because the call that raises a box may not return until the box is closed;
  // the timer still fires in the box's own event loop. The dialog is borrowed and must outlive
  // this object.
  explicit ErrorBoxes(const QWidget* dialog) {
    timer_.callOnTimeout([this, dialog] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The settings dialog can itself be the active modal widget, in which case the cast gives
      // null and the tick does nothing. A message box with another object name is left open too.
      if (!box || box->objectName() != QStringLiteral("ErrorBox")) return;
      texts.append(box->text());
      // A widget has no window handle until its native window is made, and that counts as not yet
      // on screen.
      const QWindow* window = dialog->windowHandle();
      dialogOnScreen.append(window && window->isVisible());
      // Closing comes last, after both lists have their entry. It also takes the box out of the
      // modal widgets, so the next tick does not record it again.
      box->done(QMessageBox::Ok);
    });
    timer_.start(5);
  }

  // The two lists run in parallel: entry i of dialogOnScreen belongs to the box whose text is
  // entry i here.
  QStringList texts;
  QList<bool> dialogOnScreen;

 private:
  QTimer timer_;
};

}  // namespace

// Lets a Key be stored in a test data column and fetched by QFETCH. It has to stand outside the
// unnamed namespace, since the macro specialises a Qt template; QList<Key> then needs no
// declaration of its own.
Q_DECLARE_METATYPE(Key)

class Unit2Test : public QObject {
  Q_OBJECT

 private slots:
  // Pins "," as the decimal separator; rows that need "." set it themselves.
  void initTestCase() { SetRegionalSeparators({",", " "}); }

  // A fresh dialog, an empty program folder, the meter state of an earlier
  // start (matching kOldFile) and a clipboard holding text the filter refuses.
  void init() {
    // Set again for every row, because a row before it may have chosen the full stop.
    SetRegionalSeparators({",", " "});
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // The folder is stored with its trailing slash. SettingsPath() joins with the path operator,
    // which adds no second one.
    premene::ProgramFolder = folder_->path().toStdString() + "/";
    premene::UnitPrice = 1;
    premene::TotalWatts = 100;
    premene::CurrencyText = "Sk";
    // Renewed for every row, so that keyFilter() can tell from an unchanged clipboard that nothing
    // was cut or copied.
    QGuiApplication::clipboard()->setText(kClipboard);
    // Built last, once the separators, the folder and the meter state it may look at are in place.
    dialog_ = std::make_unique<TForm2>();
  }

  // Drops the dialog before its folder, so no test sees another's state.
  void cleanup() {
    dialog_.reset();
    // The read-only row of ok() leaves the file at 0444; it is made writable again before the
    // folder is removed. The existence check comes first because fs::permissions throws on a
    // missing file, and many tests write none.
    if (fs::exists(SettingsPath())) fs::permissions(SettingsPath(), fs::perms(0644));
    folder_.reset();
  }

  void layoutFollowsTheForm() {
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Nastavenia"));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    const Qt::WindowFlags flags = dialog_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // family() returns the family asked for, not the face the system found for it, so this holds
    // on a system without that face as well.
    QCOMPARE(dialog_->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(dialog_->font().pointSize(), 8);

    // A face wider than the layout's widens a label (eachLabelShowsItsWholeCaption)
    // and moves the controls right of it; nothing moves up or down, nor
    // changes its size but a label's width. Where every caption fits its place,
    // with a pixel to spare, all is where the layout puts it.
    const struct {
      // The rectangles are x, y, width and height in the dialog. Label1, for one, ends at 5 + 175
      // = 180, which leaves 5 pixels before Edit1 at 185.
      QWidget* member;
      const char* name;
      QRect geometry;
      QString text;
    } controls[] = {
        {dialog_->Label1, "Label1", {5, 15, 175, 13}, "Jednotkova cena 1kWatt / 1Hodinu:"},
        {dialog_->Edit1, "Edit1", {185, 10, 46, 21}, ""},
        {dialog_->Label3, "Label3", {5, 40, 169, 13}, "Celkový súčet spotrebičov vo Watt:"},
        {dialog_->Edit2, "Edit2", {185, 35, 46, 21}, ""},
        {dialog_->Label2, "Label2", {5, 70, 30, 13}, "Mena:"},
        {dialog_->Edit3, "Edit3", {40, 65, 46, 21}, ""},
        {dialog_->Button1, "Button1", {160, 65, 75, 25}, "OK"},
    };
    bool captionsFit = true;
    for (const auto& control : controls) {
      // Pins the object names too, since the data rows of other tests find their controls by them.
      QCOMPARE(dialog_->findChild<QWidget*>(control.name), control.member);
      // Labels, line edits and buttons all have a "text" property, so one comparison serves the
      // three types without a cast.
      QCOMPARE(control.member->property("text").toString(), control.text);
      const QRect geometry = control.member->geometry();
      QCOMPARE(geometry.top(), control.geometry.top());
      QCOMPARE(geometry.height(), control.geometry.height());
      QVERIFY(QRect(QPoint(0, 0), dialog_->size()).contains(geometry));
      if (auto* label = qobject_cast<QLabel*>(control.member)) {
        // A label grows to the right only: its left edge is exact and its width has a lower bound.
        QCOMPARE(geometry.left(), control.geometry.left());
        QVERIFY(geometry.width() >= control.geometry.width());
        // The comparison is strict, which is the pixel to spare: in Label1's 175 pixels a caption
        // of 174 fits and one of 175 does not. One caption that fails turns off the exact
        // comparison below for the whole dialog.
        captionsFit = captionsFit && label->fontMetrics().horizontalAdvance(label->text()) <
                                         control.geometry.width();
      } else {
        // The other controls may be pushed right by a wider label but keep their width.
        QVERIFY(geometry.left() >= control.geometry.left());
        QCOMPARE(geometry.width(), control.geometry.width());
      }
    }
    // The two number fields stay in one column, even though the labels before them differ in
    // width.
    QCOMPARE(dialog_->Edit1->x(), dialog_->Edit2->x());
    // The height is checked in any case; the width only when the captions fit, since wider labels
    // may widen the dialog.
    QCOMPARE(dialog_->height(), 98);
    if (captionsFit) {
      QCOMPARE(dialog_->size(), QSize(240, 98));
      for (const auto& control : controls) QCOMPARE(control.member->geometry(), control.geometry);
    }
    // Dropped text would pass the key filter; only pastes may.
    QVERIFY(!dialog_->Edit1->acceptDrops());
    QVERIFY(!dialog_->Edit2->acceptDrops());
    // A QDialog presses its default button on Enter in a field, and a push button in it is
    // autoDefault unless told otherwise. Both must be off for escapeAndEnterDoNothing() to hold.
    QVERIFY(!dialog_->Button1->autoDefault());
    QVERIFY(!dialog_->Button1->isDefault());
    // The number fields are still empty here, which by the OK rule keeps the button disabled.
    QVERIFY(!dialog_->Button1->isEnabled());
  }

  // Each label shows its whole caption in whatever face the system gives it
  // (run also under a system with DejaVu alone, with a bold face alone, and
  // at 150 and 200 %) and under a desktop font set large, bold and wide, as
  // qt6ct's font settings may set it: its text fits its contents, no other
  // control covers it and the dialog holds it.
  void eachLabelShowsItsWholeCaption_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QFont>("desktop");
    // Size, weight, stretch and letter spacing each add width, so the captions outgrow the places
    // the layout gives them.
    QFont wide(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    wide.setStretch(QFont::Expanded);
    wide.setLetterSpacing(QFont::PercentageSpacing, 120);
    for (const char* label : {"Label1", "Label3", "Label2"}) {
      // The data function runs ahead of its rows, so this is the application's font before a row
      // has set another.
      QTest::addRow("%s, the desktop's font", label) << label << QApplication::font();
      QTest::addRow("%s, a wide bold desktop font", label) << label << wide;
    }
  }
  void eachLabelShowsItsWholeCaption() {
    QFETCH(QString, label);
    QFETCH(QFont, desktop);
    const QFont before = QApplication::font();
    // QVERIFY leaves the function on failure, so the font is put back by a scope guard; otherwise
    // it would reach the tests that follow. The guard holds a reference to before, which must
    // therefore be declared ahead of it.
    const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    QApplication::setFont(desktop);
    // Under that font from the start, as the desktop gives it.
    TForm2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto* caption = dialog.findChild<QLabel*>(label);
    QVERIFY(caption != nullptr);
    // The text's width is set against contentsRect(), which leaves out the label's frame and
    // margins, where no text is drawn.
    const int needed = caption->fontMetrics().horizontalAdvance(caption->text());
    const QRect room = caption->contentsRect();
    QVERIFY2(needed <= room.width(),
             qPrintable(QStringLiteral("\"%1\" in %2: %3 of %4 pixels")
                            .arg(caption->text(), QFontInfo(caption->font()).family())
                            .arg(needed)
                            .arg(room.width())));
    const QRect place = caption->geometry();
    // Direct children only: their geometry is relative to the dialog, like the caption's, so the
    // rectangles can be compared as they are.
    for (const QWidget* other : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == caption || !other->isVisible()) continue;
      QVERIFY2(!other->geometry().intersects(place),
               qPrintable(QStringLiteral("%1 covers %2 of %3's %4")
                              .arg(other->objectName())
                              .arg(other->geometry().intersected(place).width())
                              .arg(label)
                              .arg(place.width())));
    }
    QVERIFY2(dialog.rect().contains(place), qPrintable(label + " leaves the dialog"));
  }

  void keyFilter_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");  // -1: at the end
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("expected");

    const QString c = QStringLiteral(",");
    const QString p = QStringLiteral(".");
    QTest::newRow("digits pass") << c << "" << -1 << 0 << Typed("0123456789") << "0123456789";
    QTest::newRow("backspace removes the character before the caret")
        << c << "123" << -1 << 0 << Keys{kBackspace} << "12";
    QTest::newRow("backspace that empties the field")
        << c << "1" << -1 << 0 << Keys{kBackspace} << "";
    QTest::newRow("Delete removes the character after the caret")
        << c << "123" << 0 << 0 << Keys{kDelete} << "23";
    // From the end of "123", two steps left put the caret after the 1: "9" gives "1923", "8" at
    // Home gives "81923" and "7" at End gives "819237".
    QTest::newRow("arrows, Home and End move the caret")
        << c << "123" << -1 << 0
        << Keys{kLeft, kLeft} + Typed("9") + Keys{kHome} + Typed("8") + Keys{kEnd} + Typed("7")
        << "819237";
    QTest::newRow("a full stop becomes the regional comma")
        << c << "" << -1 << 0 << Typed("1.5") << "1,5";
    QTest::newRow("a comma is the regional comma") << c << "" << -1 << 0 << Typed("1,5") << "1,5";
    QTest::newRow("a separator may come first") << c << "" << -1 << 0 << Typed(",5") << ",5";
    QTest::newRow("a second separator after the first is discarded")
        << c << "1,5" << -1 << 0 << Typed(",.") << "1,5";
    QTest::newRow("a second separator before the first is discarded")
        << c << "1,5" << 0 << 0 << Typed(".,") << "1,5";
    // Replacing the selection would leave a single separator, yet the key is refused: the text
    // still holds one when the key arrives, selected or not. The same goes for the next row.
    QTest::newRow("a separator over the selected whole text holding one is discarded")
        << c << "1,5" << 0 << 3 << Typed(",") << "1,5";
    QTest::newRow("a separator over a selected separator is discarded")
        << c << "1,5" << 1 << 1 << Typed(".") << "1,5";
    QTest::newRow("a digit replaces the selection") << c << "1,5" << 0 << 3 << Typed("7") << "7";
    QTest::newRow("a separator replaces a selection in a text without one")
        << c << "123" << 1 << 1 << Typed(".") << "1,3";
    QTest::newRow("letters, the exponent letter among them, are discarded")
        << c << "12" << -1 << 0 << Typed("aEz") << "12";
    QTest::newRow("space, plus and minus are discarded")
        << c << "12" << 1 << 0 << Typed(" +-") << "12";
    // The second character is an Arabic-Indic three, which QChar::isDigit() accepts; the field
    // must take ASCII digits only.
    QTest::newRow("letters beyond ASCII and other scripts' digits are discarded")
        << c << "12" << -1 << 0 << Typed(QStringLiteral("é٣")) << "12";
    QTest::newRow("Enter and Escape are discarded")
        << c << "12" << -1 << 0 << Keys{kEnter, kEscape} << "12";
    QTest::newRow("Ctrl+X as a control character cuts nothing")
        << c << "12" << 0 << 2 << Keys{kCtrlX} << "12";
    // The "3" typed afterwards replaces the whole text, which shows that Ctrl+C left the selection
    // as it was.
    QTest::newRow("Ctrl+C as a control character copies nothing")
        << c << "12" << 0 << 2 << Keys{kCtrlC} + Typed("3") << "3";
    QTest::newRow("Ctrl+V as a control character pastes nothing")
        << c << "12" << -1 << 0 << Keys{kCtrlV} << "12";
    QTest::newRow("Ctrl+V as a letter with Control pastes nothing")
        << c << "12" << -1 << 0 << Keys{kCtrlVLetter} << "12";
    // The typed "5" gives undo something to take back; had it worked, the text would be "12"
    // again.
    QTest::newRow("Ctrl+Z undoes nothing")
        << c << "12" << -1 << 0 << Typed("5") + Keys{kCtrlZ} << "125";
    // The one row in which refused text gets in: the paste puts the "a" of kClipboard into the
    // field.
    QTest::newRow("Shift+Insert pastes without the filter")
        << c << "1" << -1 << 0 << Keys{kShiftInsert} << "1a7";
    QTest::newRow("a comma becomes the regional full stop")
        << p << "" << -1 << 0 << Typed("1,5") << "1.5";
    QTest::newRow("a second separator is discarded under a full stop")
        << p << "1.5" << 0 << 0 << Typed(",.") << "1.5";
    // Under a full stop the comma already in the text is an ordinary character, so the typed comma
    // is turned into the first separator and added at the end.
    QTest::newRow("a comma in a pasted text is no separator under a full stop")
        << p << "1,5" << -1 << 0 << Typed(",") << "1,5.";
  }

  void keyFilter() {
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selectionLength);
    QFETCH(Keys, keys);
    QFETCH(QString, expected);
    SetRegionalSeparators({separator.toStdString(), " "});
    Open();
    // With the watts filled, the state of OK depends on the price field alone, which is what the
    // check of Button1 below relies on.
    dialog_->Edit2->setText(QStringLiteral("1"));
    QLineEdit* field = dialog_->Edit1;
    // Set after Open(), which selects the focused field's text. setText() drops the selection,
    // clears the undo history and puts the caret at the end, so rows with caret -1 need nothing
    // more.
    field->setText(text);
    if (caret >= 0) field->setCursorPosition(caret);
    if (selectionLength > 0) field->setSelection(caret, selectionLength);

    Press(field, keys);

    QCOMPARE(field->text(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), kClipboard);
    // Shows that keys reach the OK rule as assigned texts do: the row that empties the field by
    // Backspace must disable the button.
    QCOMPARE(dialog_->Button1->isEnabled(), !expected.isEmpty());
    // Matters for the row with Enter and Escape, which would close an ordinary dialog.
    QVERIFY(dialog_->isVisible());
  }

  // The watts field has the same filter on its own text; the currency none.
  void eachFieldFiltersItsOwnText() {
    // A separator already stands in the price. If the watts field looked at that text instead of
    // its own, its full stop would be refused and "25" would be left.
    dialog_->Edit1->setText(QStringLiteral("1,5"));
    Press(dialog_->Edit2, Typed("2.5x"));
    Press(dialog_->Edit3, Typed("K.,x -"));
    QCOMPARE(dialog_->Edit2->text(), QStringLiteral("2,5"));
    QCOMPARE(dialog_->Edit3->text(), QStringLiteral("K.,x -"));
  }

  void inputMethodCommit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a committed letter is discarded") << "12"
                                                     << ""
                                                     << "a"
                                                     << "12";
    QTest::newRow("a committed full stop becomes the regional comma") << ""
                                                                      << ""
                                                                      << "1.5"
                                                                      << "1,5";
    // Each character is judged against what was accepted before it: the first comma stays, the
    // full stop and the second comma go, the digits stay, and ",5.,6" becomes ",56".
    QTest::newRow("a commit keeps only the first separator") << ""
                                                             << ""
                                                             << ",5.,6"
                                                             << ",56";
    QTest::newRow("a commit adds no separator to a text holding one") << "1,5"
                                                                      << ""
                                                                      << ","
                                                                      << "1,5";
    QTest::newRow("a composed letter is discarded") << "1"
                                                    << "" << QStringLiteral("é") << "1";
    QTest::newRow("preedit text never shows in the field") << "1"
                                                           << "a"
                                                           << ""
                                                           << "1";
  }

  void inputMethodCommit() {
    QFETCH(QString, text);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    dialog_->Edit1->setText(text);

    QInputMethodEvent event(preedit, {});
    // Without a replacement range the commit goes in at the caret, which setText() has left at the
    // end. An input method sends no key events, so this is a way into the field apart from the
    // keys.
    event.setCommitString(commit);
    QCoreApplication::sendEvent(dialog_->Edit1, &event);

    QCOMPARE(dialog_->Edit1->text(), expected);
  }

  void okRule_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("watts");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("both number fields empty") << ""
                                              << ""
                                              << "" << false;
    QTest::newRow("only the price") << "1"
                                    << ""
                                    << "" << false;
    QTest::newRow("only the watts") << ""
                                    << "1"
                                    << "" << false;
    QTest::newRow("both number fields hold text") << "1"
                                                  << "2"
                                                  << "" << true;
    QTest::newRow("a space counts as text") << " "
                                            << " "
                                            << "" << true;
    QTest::newRow("texts that are no numbers count") << "abc"
                                                     << "-"
                                                     << "" << true;
    QTest::newRow("the currency has no bearing") << ""
                                                 << ""
                                                 << "Sk" << false;
  }

  // Assigned texts; typed and pasted ones are covered by the key filter's rows.
  void okRule() {
    QFETCH(QString, price);
    QFETCH(QString, watts);
    QFETCH(QString, currency);
    QFETCH(bool, enabled);
    // Both fields are filled first, so OK starts enabled. Otherwise the rows that expect it
    // disabled would pass on its initial state, without the rule having run.
    dialog_->Edit1->setText(QStringLiteral("9"));
    dialog_->Edit2->setText(QStringLiteral("9"));

    dialog_->Edit1->setText(price);
    dialog_->Edit2->setText(watts);
    dialog_->Edit3->setText(currency);

    QCOMPARE(dialog_->Button1->isEnabled(), enabled);
  }

  void ok_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("watts");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("error");  // the error box's text; empty: none, and the dialog closes
    QTest::addColumn<double>("unitPrice");
    QTest::addColumn<double>("totalWatts");
    QTest::addColumn<QString>("currencyText");
    QTest::addColumn<QByteArray>("file");

    const QByteArray old = QByteArray::fromStdString(kOldFile);
    // The save writes numbers with a full stop whatever the regional separator, 14 decimals and a
    // four-digit exponent: 0,15 becomes 1.5 times ten to the -1. The bytes c4 8d are the UTF-8
    // form of č.
    QTest::newRow("valid texts are stored, saved and close the dialog")
        << "," << false << "0,15"
        << "250" << QStringLiteral("Kč") << "" << 0.15 << 250.0 << QStringLiteral("Kč")
        << QByteArray(" 1.50000000000000E-0001\r\n 2.50000000000000E+0002\r\nK\xc4\x8d\r\n");
    // Blanks around a number are accepted and so is an exponent: "1E3" is read as 1000. The key
    // filter would refuse both when typed, but the rows assign their texts. An empty currency
    // still gets its line in the file.
    QTest::newRow("texts in the full stop form are read with it, an empty currency too")
        << "." << false << " 2.5 "
        << "1E3"
        << ""
        << "" << 2.5 << 1000.0 << ""
        << QByteArray(" 2.50000000000000E+0000\r\n 1.00000000000000E+0003\r\n\r\n");
    QTest::newRow("an invalid price changes nothing")
        << "," << false << "abc"
        << "250"
        << "EUR"
        << "'abc' is not a valid floating point value." << 1.0 << 100.0 << "Sk" << old;
    QTest::newRow("a price in the other separator's form is invalid")
        << "," << false << "0.15"
        << "250"
        << "EUR"
        << "'0.15' is not a valid floating point value." << 1.0 << 100.0 << "Sk" << old;
    // Shows the order of OK: the price is read and stored before the watts are read. When those
    // fail, the price is already 2, while the currency and the file are untouched.
    QTest::newRow("a valid price with invalid watts changes the price in memory only")
        << "," << false << "2"
        << "1 000"
        << "EUR"
        << "'1 000' is not a valid floating point value." << 2.0 << 100.0 << "Sk" << old;
    // A double ends near 1.8E308, so 1E400 is well formed but too large. It gets an error text of
    // its own, unlike a text that is no number.
    QTest::newRow("a price beyond a double keeps its old value")
        << "," << false << "1E400"
        << "250"
        << "EUR"
        << "Floating point overflow." << 1.0 << 100.0 << "Sk" << old;
    QTest::newRow("watts beyond a double keep their old value after the price is stored")
        << "," << false << "3"
        << "1E400"
        << "EUR"
        << "Floating point overflow." << 3.0 << 100.0 << "Sk" << old;
    // The save comes after all three values are stored, so its failure does not take them back.
    QTest::newRow("a failing save leaves the new values in memory and the file as it was")
        << "," << true << "0,15"
        << "250"
        << "EUR"
        << "File access denied." << 0.15 << 250.0 << "EUR" << old;
  }

  void ok() {
    QFETCH(QString, separator);
    QFETCH(bool, readOnly);
    QFETCH(QString, price);
    QFETCH(QString, watts);
    QFETCH(QString, currency);
    QFETCH(QString, error);
    QFETCH(double, unitPrice);
    QFETCH(double, totalWatts);
    QFETCH(QString, currencyText);
    QFETCH(QByteArray, file);
    SetRegionalSeparators({separator.toStdString(), " "});
    // Written before Open(), which reads it, and made read-only only afterwards, since the write
    // here needs access.
    WriteFile(SettingsPath(), kOldFile);
    if (readOnly) fs::permissions(SettingsPath(), fs::perms(0444));
    Open();
    // The opening has just filled the fields from the file with 1, 100 and Sk, so the row's texts
    // must be assigned after it.
    dialog_->Edit1->setText(price);
    dialog_->Edit2->setText(watts);
    dialog_->Edit3->setText(currency);

    // Must exist before the click, which may not return until an error box is closed.
    ErrorBoxes boxes(dialog_.get());
    QTest::mouseClick(dialog_->Button1, Qt::LeftButton);

    QCOMPARE(boxes.texts, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(dialog_->isVisible(), !error.isEmpty());
    QCOMPARE(premene::UnitPrice, unitPrice);
    QCOMPARE(premene::TotalWatts, totalWatts);
    QCOMPARE(QString::fromStdString(premene::CurrencyText), currencyText);
    QCOMPARE(QByteArray::fromStdString(ReadFile(SettingsPath())), file);
    // The field keeps the text as entered: " 2.5 " is neither trimmed nor written anew.
    QCOMPARE(dialog_->Edit1->text(), price);
  }

  void opening_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QByteArray>("file");  // empty: no settings file
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<double>("unitPrice");

    // The same texts that opening() puts into the fields beforehand; a row expecting them says
    // that the refill left the fields alone.
    const QStringList typed{"5", "6", "EUR"};
    QTest::newRow("without a settings file the fields stay empty")
        << "," << QByteArray() << "" << QStringList{"", "", ""} << 1.0;
    QTest::newRow("without a settings file the fields keep earlier texts")
        << "," << QByteArray() << "" << typed << 1.0;
    // The file's full stop form is shown in the regional one and without padding: 1.5E-0001 as
    // "0,15" and 2.5E+0002 as "250". The price in memory changes as well, so an opening loads the
    // file into the meter state.
    QTest::newRow("stored numbers show with the regional comma")
        << "," << QByteArray(" 1.50000000000000E-0001\r\n 2.50000000000000E+0002\r\nK\xc4\x8d\r\n")
        << "" << QStringList{"0,15", "250", QStringLiteral("Kč")} << 0.15;
    QTest::newRow("stored numbers show with the regional full stop")
        << "." << QByteArray("0.15\r\n250\r\n\r\n") << "" << QStringList{"0.15", "250", ""} << 0.15;
    // The first line fails to read, so the price in memory stays 1 and no field is refilled, not
    // even from the two good lines after it.
    QTest::newRow("a broken file shows its error first and keeps the fields")
        << "," << QByteArray("abc\r\n250\r\nSk\r\n") << "Invalid numeric input." << typed << 1.0;
  }

  void opening() {
    QFETCH(QString, separator);
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QStringList, fields);
    QFETCH(double, unitPrice);
    SetRegionalSeparators({separator.toStdString(), " "});
    if (!file.isEmpty()) WriteFile(SettingsPath(), file.toStdString());
    // The row is recognised by its name, so renaming it in opening_data() calls for the same
    // change here.
    const bool typedBefore =
        QTest::currentDataTag() != QByteArray("without a settings file the fields stay empty");
    if (typedBefore) {
      dialog_->Edit1->setText(QStringLiteral("5"));
      dialog_->Edit2->setText(QStringLiteral("6"));
      dialog_->Edit3->setText(QStringLiteral("EUR"));
    }

    // Created ahead of Open(), because a broken file raises its box during the opening itself.
    ErrorBoxes boxes(dialog_.get());
    Open();

    QCOMPARE(boxes.texts, error.isEmpty() ? QStringList() : QStringList{error});
    // The single false says that the box came up while the dialog was not yet visible.
    QCOMPARE(boxes.dialogOnScreen, error.isEmpty() ? QList<bool>() : QList<bool>{false});
    QCOMPARE((QStringList{dialog_->Edit1->text(), dialog_->Edit2->text(), dialog_->Edit3->text()}),
             fields);
    // The price alone decides here, because in these rows the price and the watts are either both
    // empty or both filled.
    QCOMPARE(dialog_->Button1->isEnabled(), !fields[0].isEmpty());
    QCOMPARE(premene::UnitPrice, unitPrice);
  }

  void closeButtonStoresNothing() {
    WriteFile(SettingsPath(), kOldFile);
    Open();
    Press(dialog_->Edit1, Typed("7"));
    // This field does not have the focus, so its text is not selected and the typing is added
    // after "Sk".
    Press(dialog_->Edit3, Typed("EUR"));

    QVERIFY(dialog_->close());

    QVERIFY(!dialog_->isVisible());
    QCOMPARE(premene::UnitPrice, 1.0);
    QCOMPARE(premene::CurrencyText, std::string("Sk"));
    QCOMPARE(ReadFile(SettingsPath()), kOldFile);
    QCOMPARE(dialog_->Edit1->text(), QStringLiteral("7"));  // the shown price was selected
    QCOMPARE(dialog_->Edit3->text(), QStringLiteral("SkEUR"));
  }

  void escapeAndEnterDoNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<Key>("key");

    for (const char* control : {"Edit1", "Edit2", "Edit3"}) {
      QTest::addRow("Escape in %s", control) << control << kEscape;
      QTest::addRow("Enter in %s", control) << control << kEnter;
      QTest::addRow("the keypad's Enter in %s", control) << control << kKeypadEnter;
    }
    // Enter on OK has no row here, since there it does press the button; enterPressesAFocusedOk()
    // covers it.
    QTest::addRow("Escape on a focused OK") << "Button1" << kEscape;
  }

  void escapeAndEnterDoNothing() {
    QFETCH(QString, control);
    QFETCH(Key, key);
    WriteFile(SettingsPath(), kOldFile);
    Open();
    // Differs from the stored 1, so a key that pressed OK would show in memory and in the file.
    // The watts come from the file, so OK is enabled and could be pressed.
    dialog_->Edit1->setText(QStringLiteral("2"));

    Press(dialog_->findChild<QWidget*>(control), {key});

    QVERIFY(dialog_->isVisible());
    QCOMPARE(premene::UnitPrice, 1.0);
    QCOMPARE(ReadFile(SettingsPath()), kOldFile);
  }

  // A focused push button takes Enter as it takes Space; OK is pressed.
  void enterPressesAFocusedOk_data() {
    QTest::addColumn<Key>("key");
    QTest::newRow("Enter") << kEnter;
    QTest::newRow("the keypad's Enter") << kKeypadEnter;
  }
  void enterPressesAFocusedOk() {
    QFETCH(Key, key);
    WriteFile(SettingsPath(), kOldFile);
    Open();
    dialog_->Edit1->setText(QStringLiteral("2"));
    dialog_->Button1->setFocus(Qt::TabFocusReason);

    Press(dialog_->Button1, {key});

    QVERIFY(!dialog_->isVisible());
    QCOMPARE(premene::UnitPrice, 2.0);
    // The untouched watts and currency go back into the file with the new price, 100 now in the
    // form of a save.
    QCOMPARE(ReadFile(SettingsPath()),
             std::string(" 2.00000000000000E+0000\r\n 1.00000000000000E+0002\r\nSk\r\n"));
  }

  // Without a taskbar entry a minimised modal dialog could not be brought back.
  void aMinimisedDialogComesBackAtOnce() {
    Open();
    dialog_->setWindowState(Qt::WindowMinimized);
    // The window system reports the change of state through events, so the check is repeated, with
    // events handled in between, until it holds or times out.
    QTRY_VERIFY(!dialog_->isMinimized());
    QVERIFY(dialog_->isVisible());
  }

  void focusStartsAtThePriceAndReturnsWhereItWas() {
    dialog_->Edit1->setText(QStringLiteral("1"));  // enables OK, which Tab skips while disabled
    dialog_->Edit2->setText(QStringLiteral("2"));
    Open();
    // QApplication::focusWidget() is null while no window of the application is active, so being
    // exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    QCOMPARE(QApplication::focusWidget(), dialog_->Edit1);
    Press(QApplication::focusWidget(), {{Qt::Key_Tab, QStringLiteral("\t")}});
    QCOMPARE(QApplication::focusWidget(), dialog_->Edit2);
    Press(QApplication::focusWidget(), {{Qt::Key_Tab, QStringLiteral("\t")}});
    QCOMPARE(QApplication::focusWidget(), dialog_->Edit3);
    Press(QApplication::focusWidget(), {{Qt::Key_Tab, QStringLiteral("\t")}});
    QCOMPARE(QApplication::focusWidget(), dialog_->Button1);
    // Neither the first field nor the last one focused by Tab, so the second opening can be seen
    // to restore the focus rather than start over.
    dialog_->Edit3->setFocus(Qt::TabFocusReason);
    dialog_->close();

    Open();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    QCOMPARE(QApplication::focusWidget(), dialog_->Edit3);
  }

  // At every opening the focused field shows its whole text selected, so that
  // typing replaces it; a click in a field places the caret instead.
  void theFocusedFieldIsWhollySelectedAtEveryOpening() {
    // There is no settings file in this test, so the openings leave these texts as they are.
    dialog_->Edit1->setText(QStringLiteral("0,15"));
    dialog_->Edit2->setText(QStringLiteral("250"));
    dialog_->Edit3->setText(QStringLiteral("EUR"));
    Open();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    QCOMPARE(QApplication::focusWidget(), dialog_->Edit1);
    QCOMPARE(dialog_->Edit1->selectedText(), QStringLiteral("0,15"));
    // A point inside the left edge of the field. The click moves the focus and sets the caret,
    // which leaves nothing selected for the next opening to inherit.
    QTest::mouseClick(dialog_->Edit2, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(QApplication::focusWidget(), dialog_->Edit2);
    QVERIFY(!dialog_->Edit2->hasSelectedText());
    dialog_->close();

    // The second opening follows a click that left no selection, the third an opening that made
    // one; both must end with the whole text selected.
    for (int opening = 2; opening <= 3; ++opening) {
      Open();
      QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
      QCOMPARE(QApplication::focusWidget(), dialog_->Edit2);
      QCOMPARE(dialog_->Edit2->selectedText(), QStringLiteral("250"));
      dialog_->close();
    }
  }

  // A screen reader names each field by the label before it, as a sighted
  // user reads it.
  void eachFieldIsNamedByItsLabel_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    // The numbers of fields and labels do not run together: Edit2 goes with Label3 and Edit3 with
    // Label2.
    QTest::newRow("the price") << "Edit1"
                               << "Label1";
    QTest::newRow("the watts") << "Edit2"
                               << "Label3";
    QTest::newRow("the currency") << "Edit3"
                                  << "Label2";
  }
  void eachFieldIsNamedByItsLabel() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    auto* edit = dialog_->findChild<QLineEdit*>(field);
    auto* caption = dialog_->findChild<QLabel*>(label);
    QVERIFY(edit != nullptr && caption != nullptr);
    // The interface belongs to Qt's accessibility cache, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), caption->text());
    // The name alone could be a copied string. The relation shows that the field is tied to the
    // label widget itself; each entry pairs the related object's interface with the kind of
    // relation.
    const auto labelledBy = accessible->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy.first().first->object(), caption);
  }

 private:
  // Worked out at each call, because init() gives every test a folder of its own.
  fs::path SettingsPath() const { return fs::path(premene::ProgramFolder) / "set.dat"; }

  void Open() {
    // show() returns at once, where exec() would hold the test until the dialog closed. Waiting
    // for exposure lets the opening finish before the caller goes on.
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  // Declared before dialog_, so that without cleanup() too the dialog would be destroyed ahead of
  // the folder.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<TForm2> dialog_;
};

// Supplies a main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(Unit2Test)
#include "unit2_test.moc"
