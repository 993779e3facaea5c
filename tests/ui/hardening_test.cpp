// Faults and hostile input through the windows' real handlers: a save that hits
// a file-size limit, a settings file another program holds, a directory or a
// missing folder where the file belongs, the picture folder going away and
// coming back, markup in the settings and in the fields, currency texts that
// look like paths, and a long run of the tick path with its resident size.

#include <fcntl.h>
#include <sys/file.h>      // flock
#include <sys/resource.h>  // setrlimit
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/meter_tick.h"
#include "core/premene.h"
#include "core/separators.h"
#include "tests/ui/file_bytes.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/app_title.h"
#include "ui/qt/quit_signals.h"
#include "ui/qt/tray_icon.h"

namespace fs = std::filesystem;
namespace premene = tovrel::premene;

namespace {

const QString kFixtures = QStringLiteral(TOVREL_FIXTURES);
const std::string kOldFile = " 1.00000000000000E+0000\r\n 1.00000000000000E+0002\r\nSk\r\n";

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Resident set size of this process in kilobytes.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Records every error box that opens while it lives, with its text format, and
// closes each one `closeAfterMs` after it appeared.
class ErrorBoxes : public QObject {
 public:
  explicit ErrorBoxes(int closeAfterMs = 0) : closeAfterMs_(closeAfterMs) {
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(5);
  }
  QStringList texts;
  QList<Qt::TextFormat> formats;
  int mostOpenAtOnce = 0;
  int openNow = 0;

 private:
  void Poll() {
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible() || box->objectName() != QLatin1String("ErrorBox"))
        continue;
      ++open;
      if (!box->property("seen").toBool()) {
        box->setProperty("seen", true);
        texts.append(box->text());
        formats.append(box->textFormat());
        QTimer::singleShot(closeAfterMs_, box, [box] { box->done(QMessageBox::Ok); });
      }
    }
    openNow = open;
    mostOpenAtOnce = std::max(mostOpenAtOnce, open);
  }
  int closeAfterMs_;
  QTimer poll_;
};

// Another program's hold on a file: a lock on a description of its own.
class OtherProgramsLock {
 public:
  OtherProgramsLock(const fs::path& path, int operation)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ >= 0 && ::flock(fd_, operation) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~OtherProgramsLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  OtherProgramsLock(const OtherProgramsLock&) = delete;
  OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

class HardeningTest : public QObject {
  Q_OBJECT
 private slots:
  // Pins the separators and builds both windows once, as the program does.
  void initTestCase() {
    tovrel::SetRegionalSeparators({".", ","});
    form_ = new TForm1;
    Form1 = form_;
    dialog_ = new TForm2;
    Form2 = dialog_;
  }

  // A fresh program folder with the three frames, known settings, a hidden
  // main window with a fresh picture cycle and a clock that moves a second a tick.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    premene::ProgramFolder = QDir(folder_->path()).absolutePath().toStdString() + "/";
    premene::UnitPrice = 1;
    premene::TotalWatts = 100;
    premene::CurrencyText = "Sk";
    QDir().mkpath(folder_->path() + "/grafika");
    PutFrame("cajg2.bmp", "red.bmp");
    PutFrame("cajg3.bmp", "green.bmp");
    PutFrame("cajg4.bmp", "blue.bmp");
    now_ = 3'600'000;
    form_->Clock = [this] { return now_ += 1000; };
    form_->hide();
    tovrel::ResetPictureCycle();
  }

  // Closes the dialog and gives the folder back its permissions before it goes.
  void cleanup() {
    dialog_->hide();
    form_->hide();
    if (folder_) {
      const fs::path folder = folder_->path().toStdString();
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
      folder_.reset();
    }
  }

  void cleanupTestCase() {
    delete dialog_;
    Form2 = nullptr;
    delete form_;
    Form1 = nullptr;
  }

  // The save fails after the new file has been begun: the old one must stay
  // whole, no temporary file may be left, and the values typed stay in memory.
  void OkUnderAFileSizeLimitKeepsTheOldFile_data() {
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("over an old settings file") << true;
    QTest::newRow("with no settings file yet") << false;
  }
  void OkUnderAFileSizeLimitKeepsTheOldFile() {
    QFETCH(bool, oldFile);
    if (oldFile) WriteFile(SettingsPath(), kOldFile);
    OpenDialog();
    dialog_->Edit1->setText("0.15");
    dialog_->Edit2->setText("250");
    dialog_->Edit3->setText("EUR");

    ErrorBoxes boxes;
    rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 30;          // a file may grow to 30 bytes; the save needs 55
    std::signal(SIGXFSZ, SIG_DFL);  // whatever the test runner passed down
    // What main() does first; without it the write past the limit would end
    // this process. file_size_limit_e2e sets the limit on the real program.
    tovrel::IgnoreFileSizeSignal();
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QTest::mouseClick(dialog_->Button1, Qt::LeftButton);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    QCOMPARE(boxes.texts, QStringList{"I/O error 27."});  // EFBIG, as the system names it
    QVERIFY(dialog_->isVisible());
    QCOMPARE(Entries(folder_->path()),
             oldFile ? QStringList({"grafika", "set.dat"}) : QStringList{"grafika"});
    if (oldFile) QCOMPARE(ReadFile(SettingsPath()), kOldFile);
    QCOMPARE(premene::UnitPrice, 0.15);
    QCOMPARE(premene::TotalWatts, 250.0);
    QCOMPARE(premene::CurrencyText, std::string("EUR"));
    // The next tick computes with the new values.
    form_->Timer1Timer();
    QVERIFY2(form_->Edit3->text().endsWith(" ,-EUR"), qPrintable(form_->Edit3->text()));
  }

  // What stands where the settings file belongs, and what the dialog's opening
  // and its OK make of it. Each row leaves the folder as it found it.
  void TheDialogOverAFileItCannotUse_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("openingError");  // empty: none, and the fields are refilled
    QTest::addColumn<QString>("okError");       // empty: the save goes through
    QTest::newRow("another program writes set.dat: opening and OK report the sharing")
        << "locked for writing"
        << "I/O error 32."
        << "I/O error 32.";
    QTest::newRow("another program reads set.dat: the opening reads, OK may not write")
        << "locked for reading"
        << ""
        << "I/O error 32.";
    QTest::newRow("a directory named set.dat is no file: nothing to read, nothing replaced")
        << "directory"
        << ""
        << "I/O error 21.";
    QTest::newRow("the program folder is gone: no file, and OK names an invalid filename")
        << "no folder"
        << ""
        << "Invalid filename.";
    QTest::newRow("a folder that cannot be written: read fine, OK is refused")
        << "read-only folder"
        << ""
        << "File access denied.";
  }
  void TheDialogOverAFileItCannotUse() {
    QFETCH(QString, what);
    QFETCH(QString, openingError);
    QFETCH(QString, okError);
    if (what == "read-only folder" && ::geteuid() == 0)
      QSKIP("root writes into any folder; the core test covers it as another user");
    std::unique_ptr<OtherProgramsLock> lock;
    if (what == "directory") {
      QVERIFY(QDir().mkdir(QString::fromStdString(SettingsPath().string())));
    } else if (what == "no folder") {
      premene::ProgramFolder += "missing/";
    } else {
      WriteFile(SettingsPath(), kOldFile);
      if (what == "read-only folder")
        fs::permissions(folder_->path().toStdString(), fs::perms(0555));
      else
        lock = std::make_unique<OtherProgramsLock>(
            SettingsPath(), what == "locked for writing" ? LOCK_EX : LOCK_SH);
      if (lock) QVERIFY(lock->Held());
    }
    const QStringList before = Entries(folder_->path());
    dialog_->Edit1->setText("5");
    dialog_->Edit2->setText("6");
    dialog_->Edit3->setText("Kč");

    ErrorBoxes boxes;
    OpenDialog();
    QCOMPARE(boxes.texts, openingError.isEmpty() ? QStringList() : QStringList{openingError});
    const bool fileRead = openingError.isEmpty() && fs::is_regular_file(SettingsPath());
    QCOMPARE(dialog_->Edit1->text(), fileRead ? QStringLiteral("1") : QStringLiteral("5"));

    dialog_->Edit1->setText("0.25");
    dialog_->Edit2->setText("400");
    dialog_->Edit3->setText("Kč");
    QTest::mouseClick(dialog_->Button1, Qt::LeftButton);
    QCOMPARE(boxes.texts.size(), openingError.isEmpty() ? 1 : 2);
    QCOMPARE(boxes.texts.last(), okError);
    QVERIFY(dialog_->isVisible());
    QCOMPARE(premene::UnitPrice, 0.25);
    QCOMPARE(premene::TotalWatts, 400.0);
    QCOMPARE(QString::fromStdString(premene::CurrencyText), QStringLiteral("Kč"));
    fs::permissions(folder_->path().toStdString(), fs::perms(0700));
    QCOMPARE(Entries(folder_->path()), before);
    if (fs::is_regular_file(SettingsPath())) QCOMPARE(ReadFile(SettingsPath()), kOldFile);
    lock.reset();
  }

  // The folder goes while the window ticks on its own timer: one box, which
  // nobody closes for a while, and displays that stand still; the folder comes
  // back: the displays and pictures move again under that same box. The box
  // holds the tick's stack, so what happens under it is looked at by timers.
  void ThePictureFolderGoesAndComesBackWithoutARestart() {
    form_->TrayIcon().SetHostProbe([] { return true; });
    form_->ShowFromTray();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QTRY_VERIFY(!form_->Edit1->text().isEmpty());

    ErrorBoxes boxes(/*closeAfterMs=*/2500);
    const QString grafika = folder_->path() + "/grafika";
    QString frozen;
    bool stoodStill = false, movedUnderTheBox = false;
    QSet<QRgb> colours;
    QTimer look;
    look.callOnTimeout([&] {
      if (frozen.isEmpty() || boxes.openNow != 1) return;
      const QImage shown = form_->Image1->pixmap().toImage();
      colours.insert(shown.pixel(0, shown.height() - 1));
    });
    QTimer::singleShot(400, form_, [&] { frozen = form_->Edit1->text(); });
    QTimer::singleShot(900, form_, [&] {
      stoodStill = form_->Edit1->text() == frozen && boxes.openNow == 1;
      colours.clear();
      look.start(20);
      QDir().mkpath(grafika);
      PutFrame("cajg2.bmp", "red.bmp");
      PutFrame("cajg3.bmp", "green.bmp");
      PutFrame("cajg4.bmp", "blue.bmp");
    });
    QTimer::singleShot(1900, form_, [&] {
      movedUnderTheBox = form_->Edit1->text() != frozen && boxes.openNow == 1;
      look.stop();
    });
    QVERIFY(QDir(grafika).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(!look.isActive() && boxes.openNow == 0 && !frozen.isEmpty(), 6000);

    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts[0].startsWith("Cannot open file " + grafika + "/cajg"),
             qPrintable(boxes.texts[0]));
    QVERIFY(stoodStill);
    QVERIFY(movedUnderTheBox);
    QCOMPARE(colours.size(), 3);
    const QString moving = form_->Edit1->text();
    QTRY_VERIFY(form_->Edit1->text() != moving);
    QTest::qWait(300);
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.mostOpenAtOnce, 1);
    QVERIFY(form_->Timer1->isActive());
  }

  // Markup from the settings file and from the fields reaches the screen as
  // typed: the displays and fields are plain line edits, the box is plain text,
  // and the icon's tip is the title alone.
  void MarkupIsShownAsTyped() {
    const std::string markup = "<b>x</b>";
    WriteFile(SettingsPath(),
              " 1.00000000000000E+0000\r\n 1.00000000000000E+0002\r\n" + markup + "\r\n");
    ErrorBoxes boxes;
    OpenDialog();
    QCOMPARE(dialog_->Edit3->text(), QString::fromStdString(markup));
    QCOMPARE(premene::CurrencyText, markup);

    form_->Timer1Timer();
    QVERIFY2(form_->Edit3->text().endsWith(" ,-<b>x</b>"), qPrintable(form_->Edit3->text()));

    dialog_->Edit1->setText("<i>1</i>");  // pasted past the key filter
    QTest::mouseClick(dialog_->Button1, Qt::LeftButton);
    QCOMPARE(boxes.texts, QStringList{"'<i>1</i>' is not a valid floating point value."});
    QCOMPARE(boxes.formats, QList<Qt::TextFormat>{Qt::PlainText});

    dialog_->Edit1->setText("2");
    dialog_->Edit3->setText("<u>EUR</u>");
    QTest::mouseClick(dialog_->Button1, Qt::LeftButton);
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(ReadFile(SettingsPath()),
             " 2.00000000000000E+0000\r\n 1.00000000000000E+0002\r\n<u>EUR</u>\r\n");
    form_->Timer1Timer();
    QVERIFY2(form_->Edit3->text().endsWith(" ,-<u>EUR</u>"), qPrintable(form_->Edit3->text()));
    for (QLineEdit* display : {form_->Edit1, form_->Edit2, form_->Edit3})
      QVERIFY(display->displayText() == display->text());
    QCOMPARE(form_->TrayIcon().Icon().toolTip(), tovrel::TrayTip(tovrel::ApplicationTitle()));
  }

  // A currency text never reaches a path: the pictures still come from the
  // program folder, and nothing new appears anywhere the text points to.
  void ACurrencyThatLooksLikeAPathChangesNoPath_data() {
    QTest::addColumn<QString>("currency");
    QTest::newRow("a relative path upwards") << "../../etc/passwd";
    QTest::newRow("an absolute path") << "/etc/passwd";
    QTest::newRow("a command substitution") << "$(touch pwned)`touch pwned`";
    QTest::newRow("control characters") << "a\tb\x1b[2J";
  }
  void ACurrencyThatLooksLikeAPathChangesNoPath() {
    QFETCH(QString, currency);
    premene::CurrencyText = currency.toStdString();
    struct Paths : tovrel::MeterView {
      QStringList pictures;
      void ShowPicture(const std::string& path) override {
        pictures.append(QString::fromStdString(path));
      }
      void ShowCounter(const std::string&) override {}
      void ShowEnergy(const std::string&) override {}
      void ShowCost(const std::string&) override {}
    } paths;
    for (int tick = 0; tick < 4; ++tick) tovrel::MeterTick(paths, form_->Clock);
    const QString folder = QString::fromStdString(premene::ProgramFolder);
    QCOMPARE(paths.pictures,
             (QStringList{folder + "grafika/cajg2.bmp", folder + "grafika/cajg3.bmp",
                          folder + "grafika/cajg4.bmp", folder + "grafika/cajg3.bmp"}));

    const QStringList before = Entries(folder_->path());
    const QString cwdBefore = QDir::currentPath();
    tovrel::ResetPictureCycle();
    ErrorBoxes boxes;
    form_->Timer1Timer();
    QVERIFY(boxes.texts.isEmpty());
    const QImage shown = form_->Image1->pixmap().toImage();
    QCOMPARE(shown.pixel(0, shown.height() - 1), qRgb(255, 0, 0));  // cajg2: red
    QVERIFY(form_->Edit3->text().endsWith(" ,-" + currency));
    QCOMPARE(Entries(folder_->path()), before);
    QCOMPARE(QDir::currentPath(), cwdBefore);
    QVERIFY(!QFile::exists("pwned"));
  }

  // The window's tick path many times over with the window shown, so that the
  // pictures, the displays and the see-through mask all change at every tick.
  // TOVREL_SOAK_TICKS sets the count (a run under valgrind uses fewer).
  void ALongRunOfTheTickPathKeepsMemoryFlat() {
    const int ticks = qEnvironmentVariableIsSet("TOVREL_SOAK_TICKS")
                          ? qEnvironmentVariableIntValue("TOVREL_SOAK_TICKS")
                          : 20000;
    form_->TrayIcon().SetHostProbe([] { return true; });
    form_->ShowFromTray();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    form_->Timer1->stop();  // the ticks below come one after another, not every 100 ms
    const auto run = [this](int count) {
      for (int tick = 0; tick < count; ++tick) {
        form_->Timer1Timer();
        QCoreApplication::processEvents();  // the mask follows the changed widgets
      }
    };
    run(500);  // caches and the first allocations settle
    const long start = ResidentKb();
    run(ticks);
    const long end = ResidentKb();
    qInfo("soak: %d ticks, resident size %ld kB at start, %ld kB at end (%+ld kB)", ticks, start,
          end, end - start);
    QVERIFY(!form_->Edit1->text().isEmpty());
    QVERIFY2(end - start < 4096, "the tick path grows the resident size by more than 4 MB");
  }

 private:
  fs::path SettingsPath() const { return fs::path(premene::ProgramFolder) / "set.dat"; }

  void PutFrame(const QString& name, const QString& fixture) {
    const QString target = folder_->path() + "/grafika/" + name;
    QFile::remove(target);
    QVERIFY(QFile::copy(kFixtures + fixture, target));
  }

  void OpenDialog() {
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_));
  }

  std::unique_ptr<QTemporaryDir> folder_;
  TForm1* form_ = nullptr;
  TForm2* dialog_ = nullptr;
  std::uint32_t now_ = 0;
};

QTEST_MAIN(HardeningTest)
#include "hardening_test.moc"
