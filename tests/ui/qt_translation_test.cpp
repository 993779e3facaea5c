// Qt's own texts in the user's language: run in the Slovak locale (LC_ALL and
// LANG sk_SK.UTF-8, from the test's entry in CMakeLists.txt), as the program
// is on a Slovak desktop.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/qt_translation.h"

namespace {

// The entries of a field's context menu, without their mnemonics and shortcuts.
QStringList ContextMenuEntries() {
  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0).remove(u'&');
  }
  return entries;
}

QString SelectAll() {
  return QCoreApplication::translate("QLineEdit", "Select All");
}

}  // namespace

class QtTranslationTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QCOMPARE(QLocale::system().name(), QString("sk_SK")); }

  void cleanup() {
    delete installed_;
    installed_ = nullptr;
  }

  void TheFieldsMenuIsSlovakAndTheProgramsTextsStay() {
    QCOMPARE(ContextMenuEntries(),
             QStringList({"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}));
    installed_ = tovrel::InstallQtTranslation(QLocale::system(), tovrel::QtTranslationFolders());
    QVERIFY(installed_ != nullptr);
    QCOMPARE(ContextMenuEntries(), QStringList({"Späť", "Znovu", "Vystrihnúť", "Kopírovať",
                                                "Vložiť", "Odstrániť", "Vybrať všetko"}));

    TForm1 form;
    TForm2 dialog;
    QCOMPARE(form.Button1->text(), QString("Skryť"));
    QCOMPARE(form.Button2->text(), QString("Koniec"));
    QCOMPARE(form.Button3->text(), QString("Nastavenia"));
    QCOMPARE(dialog.windowTitle(), QString("Nastavenia"));
    QCOMPARE(dialog.Label1->text(), QString("Jednotkova cena 1kWatt / 1Hodinu:"));
    QCOMPARE(dialog.Label3->text(), QString("Celkový súčet spotrebičov vo Watt:"));
    QCOMPARE(dialog.Label2->text(), QString("Mena:"));
    QCOMPARE(dialog.Button1->text(), QString("OK"));
  }

  // Without the system's translations the copy in translations/ beside the
  // executable serves; the first folder that has the language wins.
  void TakesTheFirstFolderThatHasTheLanguage() {
    const QString system = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QTemporaryDir none, beside;
    QVERIFY(QFile::copy(system + "/qtbase_sk.qm", beside.filePath("qtbase_sk.qm")));
    installed_ = tovrel::InstallQtTranslation(QLocale::system(), {none.path(), beside.path()});
    QVERIFY(installed_ != nullptr);
    QCOMPARE(installed_->filePath(), beside.filePath("qtbase_sk.qm"));
    QCOMPARE(SelectAll(), QString("Vybrať všetko"));
  }

  void LeavesQtsEnglishWhereNoFolderHasTheLanguage() {
    installed_ = tovrel::InstallQtTranslation(QLocale(QLocale::English, QLocale::UnitedStates),
                                              tovrel::QtTranslationFolders());
    QCOMPARE(installed_, nullptr);
    QCOMPARE(SelectAll(), QString("Select All"));
  }

 private:
  QTranslator* installed_ = nullptr;
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
