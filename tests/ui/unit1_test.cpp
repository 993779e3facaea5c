// The main window's handlers on the offscreen platform: the tick reaching the
// displays, the pictures through the real loader, one box for repeated tick
// errors, the focus after a click on a display, placement, and hiding.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

#include "core/meter_tick.h"
#include "core/premene.h"
#include "core/separators.h"
#include "ui/common/colour_key.h"
#include "ui/common/display_colours.h"
#include "ui/common/error_report_gate.h"
#include "ui/common/longest_counter.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/tray_icon.h"

namespace {

const QString kFixtures = QStringLiteral(TOVREL_FIXTURES);
namespace premene = tovrel::premene;

// Records what a tick hands to its view, to compare the window's displays with.
struct RecordingView : tovrel::MeterView {
  std::string picture, counter, energy, cost;
  void ShowPicture(const std::string& path) override { picture = path; }
  void ShowCounter(const std::string& text) override { counter = text; }
  void ShowEnergy(const std::string& text) override { energy = text; }
  void ShowCost(const std::string& text) override { cost = text; }
};

// Watches for the error box while a handler runs its modal loop: records each
// box's text and closes it once `closeAfterMs` have passed since it opened, so
// that ticks can run under an open box.
class ErrorBoxWatcher : public QObject {
 public:
  explicit ErrorBoxWatcher(int closeAfterMs = 0) : closeAfterMs_(closeAfterMs) {
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(5);
  }
  QStringList texts;
  int mostOpenAtOnce = 0;

 private:
  void Poll() {
    const auto boxes = QApplication::topLevelWidgets();
    int open = 0;
    for (QWidget* widget : boxes) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible() || box->objectName() != QLatin1String("ErrorBox"))
        continue;
      ++open;
      if (!box->property("seen").toBool()) {  // boxes live on the stack: addresses repeat
        box->setProperty("seen", true);
        texts.append(box->text());
        QTimer::singleShot(closeAfterMs_, box, [box] { box->done(QMessageBox::Ok); });
      }
    }
    mostOpenAtOnce = std::max(mostOpenAtOnce, open);
  }
  int closeAfterMs_;
  QTimer poll_;
};

QImage Shown(const TForm1& form) {
  return form.Image1->pixmap().toImage();
}

// A palette from qt6ct's 21 colours of a scheme, in the order of Qt's roles.
QPalette Scheme(const QStringList& colours) {
  QPalette palette;
  for (int role = 0; role < colours.size(); ++role)
    palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(colours[role]));
  return palette;
}

// The pure white pixels of a control as drawn, which would be see-through in
// the window. A button's outermost two pixels are left out: its rounded
// corners show the window's white background there.
int WhitePixels(QWidget* control) {
  const int edge = qobject_cast<QPushButton*>(control) != nullptr ? 2 : 0;
  const QImage image = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  int white = 0;
  for (int y = edge; y < image.height() - edge; ++y)
    for (int x = edge; x < image.width() - edge; ++x) white += image.pixel(x, y) == 0xFFFFFFFFu;
  return white;
}

// The contrast between a display's face (its most frequent colour inside the
// border) and the colour that stands out most from it (its text).
double TextContrast(QWidget* display) {
  const QImage image = display->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> seen;
  for (int y = 2; y < image.height() - 2; ++y)
    for (int x = 2; x < image.width() - 2; ++x) ++seen[image.pixel(x, y) & 0xFFFFFF];
  QRgb face = 0;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it)
    if (it.value() > seen.value(face)) face = it.key();
  double best = 1;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it)
    best = std::max(best, tovrel::ContrastRatio(face, it.key()));
  return best;
}

}  // namespace

class Unit1Test : public QObject {
  Q_OBJECT
 private slots:
  // Pins the separators and builds the window once; the picture folder is a
  // temporary copy that each test fills as it needs.
  void initTestCase() {
    tovrel::SetRegionalSeparators({".", ","});
    QVERIFY(folder_.isValid());
    form_ = new TForm1;
    Form1 = form_;
  }

  // Back to a hidden window with a fresh picture cycle, known settings, a fixed
  // clock, the three frames in place and a tray host holding the icon.
  void init() {
    form_->hide();
    form_->TrayIcon().SetHostProbe([] { return true; });
    premene::ProgramFolder = QDir(folder_.path()).absolutePath().toStdString() + "/";
    premene::UnitPrice = 0.2;
    premene::TotalWatts = 150;
    premene::CurrencyText = "EUR";
    form_->Clock = [] { return std::uint32_t{7'200'000}; };
    QDir(folder_.path()).removeRecursively();
    QDir().mkpath(folder_.path() + "/grafika");
    PutFrame("cajg2.bmp", "red.bmp");
    PutFrame("cajg3.bmp", "green.bmp");
    PutFrame("cajg4.bmp", "blue.bmp");
    tovrel::ResetPictureCycle();
    tovrel::ErrorReports() = {};  // no error reported yet in this run
  }

  void cleanupTestCase() {
    delete form_;
    Form1 = nullptr;
  }

  void TheTickReachesTheThreeDisplays() {
    RecordingView expected;
    tovrel::MeterTick(expected, form_->Clock);
    tovrel::ResetPictureCycle();
    form_->Timer1Timer();
    QCOMPARE(form_->Edit1->text(), QString::fromStdString(expected.counter));
    QCOMPARE(form_->Edit2->text(), QString::fromStdString(expected.energy));
    QCOMPARE(form_->Edit3->text(), QString::fromStdString(expected.cost));
    QVERIFY(!form_->Edit3->text().isEmpty());
  }

  void ThePicturesGoBackAndForthFromTheFirst() {
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    for (const QRgb colour : {red, green, blue, green, red, green}) {
      form_->Timer1Timer();
      const QImage shown = Shown(*form_);
      QCOMPARE(shown.pixel(0, shown.height() - 1), colour);
    }
  }

  void APictureFileAsItIsOnDisk_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("pictureStays");
    QTest::addColumn<bool>("emptyPicture");
    QTest::newRow("a valid bitmap is shown") << "valid.bmp"
                                             << "" << false << false;
    QTest::newRow("a cut-off bitmap is a read error and the old picture stays")
        << "truncated.bmp"
        << "Stream read error." << true << false;
    QTest::newRow("a file without the signature is not a bitmap")
        << "bad_signature.bmp"
        << "Bitmap image is not valid." << true << false;
    QTest::newRow("an empty file is an empty picture") << "empty.bmp"
                                                       << "" << false << true;
  }
  void APictureFileAsItIsOnDisk() {
    QFETCH(QString, fixture);
    QFETCH(QString, error);
    QFETCH(bool, pictureStays);
    QFETCH(bool, emptyPicture);
    form_->Timer1Timer();  // cajg2: red
    const QImage before = Shown(*form_);
    PutFrame("cajg3.bmp", fixture);
    const QString counterBefore = form_->Edit1->text();
    form_->Clock = [] { return std::uint32_t{9'000'000}; };
    ErrorBoxWatcher watcher;
    form_->Timer1Timer();
    QCOMPARE(watcher.texts, error.isEmpty() ? QStringList() : QStringList{error});
    if (pictureStays) {
      QCOMPARE(Shown(*form_), before);
      QCOMPARE(form_->Edit1->text(), counterBefore);  // the failed tick ends before the displays
    }
    QCOMPARE(form_->Image1->pixmap().isNull(), emptyPicture);
  }

  void AMissingPictureNamesItsFullPath() {
    QFile::remove(folder_.path() + "/grafika/cajg2.bmp");
    ErrorBoxWatcher watcher;
    form_->Timer1Timer();
    const QString path = QDir(folder_.path()).absolutePath() + "/grafika/cajg2.bmp";
    QCOMPARE(watcher.texts, QStringList{"Cannot open file " + path + "."});
  }

  void TickErrorsUnderAnOpenBoxOpenNoSecondBox() {
    QDir(folder_.path() + "/grafika").removeRecursively();
    ErrorBoxWatcher watcher(/*closeAfterMs=*/120);
    int ticksUnderTheBox = 0;
    QTimer more;
    connect(&more, &QTimer::timeout, form_, [&] {
      ++ticksUnderTheBox;
      form_->Timer1Timer();
    });
    more.start(10);
    form_->Timer1Timer();  // returns once its box has been closed
    more.stop();
    QVERIFY(ticksUnderTheBox >= 3);
    QCOMPARE(watcher.texts.size(), 1);
    QCOMPARE(watcher.mostOpenAtOnce, 1);
    // The cause lasts: the same error is not reported again, so the user can act.
    for (int i = 0; i < 5; ++i) form_->Timer1Timer();
    QCOMPARE(watcher.texts.size(), 1);
    // Once the pictures are back the meter moves by itself; a new failure is news.
    QDir().mkpath(folder_.path() + "/grafika");
    for (const char* name : {"cajg2.bmp", "cajg3.bmp", "cajg4.bmp"}) PutFrame(name, "red.bmp");
    form_->Clock = [] { return std::uint32_t{12'345'678}; };
    form_->Timer1Timer();
    QCOMPARE(form_->Edit1->text(), "1|2|3|4|5|6|7|8|");
    QDir(folder_.path() + "/grafika").removeRecursively();
    form_->Timer1Timer();
    QTRY_COMPARE(watcher.texts.size(), 2);
  }

  void ShowingStartsTheTickAndPlacesTheWindowOnce() {
    form_->ShowFromTray();
    QVERIFY(form_->isVisible());
    QVERIFY(form_->Timer1->isActive());
    QCOMPARE(form_->Timer1->interval(), 100);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(form_->frameGeometry().topLeft(),
             QPoint(screen.width() - form_->frameGeometry().width(),
                    screen.height() - form_->frameGeometry().height() - 30));
    form_->move(10, 10);
    form_->hide();
    QVERIFY(!form_->Timer1->isActive());
    form_->ShowFromTray();
    QCOMPARE(form_->pos(), QPoint(10, 10));
  }

  void AClickOnADisplayLeavesTheFocusOnSkryt_data() {
    QTest::addColumn<QString>("display");
    QTest::newRow("the counter") << "Edit1";
    QTest::newRow("the energy") << "Edit2";
    QTest::newRow("the cost") << "Edit3";
  }
  void AClickOnADisplayLeavesTheFocusOnSkryt() {
    QFETCH(QString, display);
    form_->ShowFromTray();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    auto* edit = form_->findChild<QLineEdit*>(display);
    QVERIFY(edit != nullptr);
    form_->Button2->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(form_->focusWidget(), form_->Button1);
  }

  void MinimisingHidesOnlyWithTheIconThere_data() {
    QTest::addColumn<bool>("trayThere");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("with the icon in a tray, minimising hides") << true << true;
    QTest::newRow("without a tray the window stays within reach") << false << false;
  }
  void MinimisingHidesOnlyWithTheIconThere() {
    QFETCH(bool, trayThere);
    QFETCH(bool, hidden);
    form_->TrayIcon().SetHostProbe([trayThere] { return trayThere; });
    form_->ShowFromTray();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    form_->setWindowState(Qt::WindowMinimized);
    // Never left minimised: hidden into the tray, or brought back.
    QTRY_VERIFY(!form_->isMinimized());
    QCOMPARE(!form_->isVisible(), hidden);
    QCOMPARE(form_->Timer1->isActive(), !hidden);
  }

  void SkrytIsDisabledWithATipWhileNoTrayIsThere() {
    const QRect place = form_->Button1->geometry();
    form_->TrayIcon().SetHostProbe([] { return false; });
    QVERIFY(!form_->Button1->isEnabled());
    QCOMPARE(form_->Button1->toolTip(), QStringLiteral("Bez oblasti oznámení sa okno nedá skryť"));
    QCOMPARE(form_->Button1->text(), QStringLiteral("Skryť"));
    QCOMPARE(form_->Button1->geometry(), place);
    form_->TrayIcon().SetHostProbe([] { return true; });
    QVERIFY(form_->Button1->isEnabled());
    QVERIFY(form_->Button1->toolTip().isEmpty());
  }

  // At login the panel may come up after the program: the window shown for
  // lack of a tray goes into it, unless the user has taken the window up.
  void AWindowShownForLackOfATrayGoesIntoTheTrayThatAppears_data() {
    QTest::addColumn<QString>("touch");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("untouched, it goes into the tray") << "nothing" << true;
    QTest::newRow("clicked, it stays") << "click" << false;
    QTest::newRow("typed into, it stays") << "key" << false;
    QTest::newRow("asked for through the icon, it stays") << "icon" << false;
  }
  void AWindowShownForLackOfATrayGoesIntoTheTrayThatAppears() {
    QFETCH(QString, touch);
    QFETCH(bool, hidden);
    form_->TrayIcon().SetHostProbe([] { return false; });
    emit form_->TrayIcon().Unreachable();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    if (touch == "click") QTest::mouseClick(form_->Edit2, Qt::LeftButton);
    if (touch == "key") QTest::keyClick(form_->Edit1, Qt::Key_Right);
    if (touch == "icon") form_->ShowFromTray();
    form_->TrayIcon().SetHostProbe([] { return true; });
    QCOMPARE(!form_->isVisible(), hidden);
    // Once in a tray, a later loss and return of it leaves the window alone.
    form_->ShowFromTray();
    form_->TrayIcon().SetHostProbe([] { return false; });
    form_->TrayIcon().SetHostProbe([] { return true; });
    QVERIFY(form_->isVisible());
  }

  // Without a tray the window is the one way in, with no taskbar or switcher
  // entry: it is kept above other windows, shown or not, and only then.
  void TheWindowStaysAboveOthersOnlyWhileNoTrayIsThere() {
    const auto above = [this] { return form_->KeptAbove(); };
    QVERIFY(!above());
    form_->TrayIcon().SetHostProbe([] { return false; });
    QVERIFY(above());
    emit form_->TrayIcon().Unreachable();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QVERIFY(above());
    form_->TrayIcon().SetHostProbe([] { return true; });
    QVERIFY(!above());
  }

  void EnterPressesTheFocusedButton_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("the keypad's Enter")
        << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
  }
  void EnterPressesTheFocusedButton() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    form_->ShowFromTray();
    form_->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->Button1, key, modifiers);
    QVERIFY(!form_->isVisible());  // "Skryť"

    TForm2 dialog;
    Form2 = &dialog;
    form_->ShowFromTray();
    bool opened = false;
    QTimer::singleShot(0, &dialog, [&] {
      opened = dialog.isVisible();
      dialog.reject();
    });
    form_->Button3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->Button3, key, modifiers);  // "Nastavenia"
    Form2 = nullptr;
    QVERIFY(opened);
  }

  void NastaveniaOpensTheDialogAtTheCornerWhileTheTickGoesOn() {
    TForm2 dialog;
    Form2 = &dialog;
    form_->ShowFromTray();
    QPoint placed;
    bool tickingMeanwhile = false;
    QTimer::singleShot(50, &dialog, [&] {
      placed = dialog.frameGeometry().topLeft();
      tickingMeanwhile = form_->Timer1->isActive() && form_->isVisible();
      dialog.reject();
    });
    form_->Button3Click();
    Form2 = nullptr;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = dialog.frameGeometry().size();
    QCOMPARE(placed,
             QPoint(screen.width() - outer.width() - 30, screen.height() - outer.height() - 60));
    QVERIFY(tickingMeanwhile);
    QVERIFY(form_->isVisible());
  }

  void SkrytHidesAndStopsTheTick() {
    form_->TrayIcon().SetHostProbe([] { return true; });
    form_->ShowFromTray();
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QVERIFY(!form_->Timer1->isActive());
  }

  void TheLayoutIsTheDesigned_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("the picture") << "Image1" << QRect(40, 5, 90, 90) << "";
    QTest::newRow("Skryť") << "Button1" << QRect(5, 230, 165, 25) << "Skryť";
    QTest::newRow("Koniec") << "Button2" << QRect(95, 200, 75, 25) << "Koniec";
    QTest::newRow("Nastavenia") << "Button3" << QRect(5, 200, 76, 25) << "Nastavenia";
    QTest::newRow("the counter") << "Edit1" << QRect(5, 105, 166, 26) << "";
    QTest::newRow("the energy") << "Edit2" << QRect(5, 135, 166, 26) << "";
    QTest::newRow("the cost") << "Edit3" << QRect(5, 165, 166, 26) << "";
  }
  void TheLayoutIsTheDesigned() {
    QFETCH(QString, member);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* widget = form_->findChild<QWidget*>(member);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), geometry);
    if (!text.isEmpty()) QCOMPARE(widget->property("text").toString(), text);
  }

  void TheTabOrderRunsFromSkrytToTheCost() {
    const QList<QWidget*> order = {form_->Button1, form_->Button2, form_->Button3,
                                   form_->Edit1,   form_->Edit2,   form_->Edit3};
    for (int i = 0; i + 1 < order.size(); ++i) QCOMPARE(order[i]->nextInFocusChain(), order[i + 1]);
    QCOMPARE(form_->Image1->focusPolicy(), Qt::NoFocus);
  }

  void OnlyPureWhiteIsSeeThrough() {
    form_->ShowFromTray();
    form_->Timer1Timer();  // a red 2 x 2 picture in the picture area's corner
    QTRY_VERIFY(form_->mask().contains(QPoint(40, 5)));
    const QRegion shape = form_->mask();
    QVERIFY(shape.contains(QPoint(41, 6)));
    QVERIFY(!shape.contains(QPoint(42, 5)));  // the picture area beyond the picture
    QVERIFY(!shape.contains(QPoint(2, 2)));   // the window's white background
    for (QWidget* control :
         {static_cast<QWidget*>(form_->Button1), static_cast<QWidget*>(form_->Edit2)})
      QVERIFY(shape.contains(control->geometry().center()));
  }

  void AScreenReaderHearsWhatEachControlIs() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_);
    QVERIFY(window != nullptr);
    QStringList heard;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* control = window->child(i);
      QVERIFY(control != nullptr);
      QCOMPARE(window->indexOfChild(control), i);
      heard << control->text(QAccessible::Name);
    }
    // The picture only decorates: it is not among them at all.
    QCOMPARE(heard, (QStringList{"Skryť", "Koniec", "Nastavenia", "Čas od spustenia systému (ms)",
                                 "Spotrebovaná energia", "Cena spotrebovanej energie"}));
  }

  // Under any scheme, with a display's text selected as Tab selects it, no
  // control paints the see-through white, and the displays' text is readable.
  void NoControlPaintsTheSeeThroughWhite_data() {
    QTest::addColumn<QPalette>("scheme");
    QTest::newRow("the style's own") << QApplication::style()->standardPalette();
    QTest::newRow("qt6ct's darker")
        << Scheme({"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                   "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                   "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#ffffff"});
    QTest::newRow("high contrast, white faces")
        << Scheme({"#000000", "#ffffff", "#ffffff", "#ffffff", "#000000", "#808080", "#000000",
                   "#000000", "#000000", "#ffffff", "#ffffff", "#000000", "#37006e", "#ffffff",
                   "#00009f", "#00009f", "#ffffff", "#000000", "#ffffff", "#000000", "#808080"});
    QTest::newRow("high contrast, black faces")
        << Scheme({"#ffffff", "#000000", "#ffffff", "#000000", "#ffffff", "#808080", "#ffffff",
                   "#ffffff", "#ffffff", "#000000", "#000000", "#ffffff", "#1aebff", "#000000",
                   "#ffff00", "#00ff00", "#000000", "#000000", "#000000", "#ffffff", "#808080"});
  }
  void NoControlPaintsTheSeeThroughWhite() {
    QFETCH(QPalette, scheme);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(scheme);
    form_->ShowFromTray();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    form_->Timer1Timer();
    QCOMPARE(form_->palette().color(QPalette::Window),
             QColor(Qt::white));  // the see-through background
    form_->Button1->setFocus(Qt::TabFocusReason);
    for (QLineEdit* focused : {form_->Edit1, form_->Edit2, form_->Edit3}) {
      focused->setFocus(Qt::TabFocusReason);
      focused->selectAll();  // as Tab leaves it in an active window
      for (QWidget* control :
           std::initializer_list<QWidget*>{form_->Button1, form_->Button2, form_->Button3,
                                           form_->Edit1, form_->Edit2, form_->Edit3})
        QVERIFY2(
            WhitePixels(control) == 0,
            qPrintable(
                QStringLiteral("%1: %2").arg(control->objectName()).arg(WhitePixels(control))));
      for (QLineEdit* display : {form_->Edit1, form_->Edit2, form_->Edit3})
        if (display != focused)
          QVERIFY2(
              TextContrast(display) >= tovrel::kReadableContrast,
              qPrintable(
                  QStringLiteral("%1: %2").arg(display->objectName()).arg(TextContrast(display))));
    }
    QApplication::setPalette(before);
  }

  // The layout fixes the captions' places; a desktop font set larger, bold
  // and wide (as qt6ct's font settings may set it) must not cut them.
  void TheCaptionsFitWhateverTheDesktopFont_data() {
    QTest::addColumn<QFont>("desktop");
    QTest::newRow("the desktop's default") << QApplication::font();
    QFont wide(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
    wide.setStretch(QFont::Expanded);
    wide.setLetterSpacing(QFont::PercentageSpacing, 120);
    QTest::newRow("larger, bold and wide") << wide;
  }
  void TheCaptionsFitWhateverTheDesktopFont() {
    QFETCH(QFont, desktop);
    const QFont before = QApplication::font();
    QApplication::setFont(desktop);
    // Under that font from the start, as the desktop gives it.
    TForm1 window;
    for (QPushButton* button : {window.Button1, window.Button2, window.Button3}) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const int room =
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
      const int needed = button->fontMetrics().horizontalAdvance(button->text());
      QVERIFY2(
          needed <= room,
          qPrintable(
              QStringLiteral("%1: %2 of %3 pixels").arg(button->text()).arg(needed).arg(room)));
    }
    // The longest counter (a year of uptime: 11 digits, each of them any of
    // the ten) and a cost in the millions.
    std::vector<std::pair<QLineEdit*, QString>> texts = {
        {window.Edit1, QStringLiteral("3|1|5|3|6|0|0|0|0|0|0|")},
        {window.Edit3, QStringLiteral("1,234,567.890 EUR")}};
    for (char digit = '0'; digit <= '9'; ++digit)
      texts.emplace_back(window.Edit1, QString::fromStdString(tovrel::CounterTextOf(digit)));
    for (const auto& [display, text] : texts) {
      const int room = display->contentsRect().width() - 4;
      const int needed = display->fontMetrics().horizontalAdvance(text);
      QVERIFY2(needed <= room,
               qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(text).arg(needed).arg(room)));
    }
    QApplication::setFont(before);
  }

 private:
  void PutFrame(const QString& name, const QString& fixture) {
    const QString target = folder_.path() + "/grafika/" + name;
    QFile::remove(target);
    QVERIFY(QFile::copy(kFixtures + fixture, target));
  }

  QTemporaryDir folder_;
  TForm1* form_ = nullptr;
};

QTEST_MAIN(Unit1Test)
#include "unit1_test.moc"
