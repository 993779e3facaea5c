#include "ui/qt/Unit2.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/settings_form.h"
#include "ui/qt/enter_key.h"
#include "ui/qt/error_box.h"
#include "ui/qt/layout_font.h"
#include "ui/qt/number_key_filter.h"
#include "ui/qt/taskbarless_window.h"
#include "ui_Unit2.h"

using namespace tovrel;

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui(new Ui::TForm2) {
  SubstituteLayoutFace();
  ui->setupUi(this);
  PinLayoutFont(this);
  Label1 = ui->Label1;
  Edit1 = ui->Edit1;
  Label2 = ui->Label2;
  Edit2 = ui->Edit2;
  Button1 = ui->Button1;
  Label3 = ui->Label3;
  Edit3 = ui->Edit3;

  // A fixed dialog frame with a close button only; the main window places it.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setFixedSize(240, 98);
  move(388, 118);
  // A caption wider than its place in another face than the layout's shows
  // whole: its label widens, and the fields, OK and the dialog make room.
  FitLabelsToCaptions(this, {Label1, Edit1, Label3, Edit2, Label2, Edit3, Button1});
  // Neither Enter nor a focused OK may press it as a dialog's default button;
  // Enter presses OK only while OK itself has the focus.
  Button1->setAutoDefault(false);
  Button1->setDefault(false);
  PressOnEnter(Button1);
  // No taskbar entry, and no minimised modal dialog that could not come back.
  KeepOutOfTaskbar(this);
  // The first opening focuses the price; later ones the control focused at closing.
  Edit1->setFocus(Qt::OtherFocusReason);
  // A field selects its whole text whenever it gets the focus other than by a
  // click in it or back from its context menu; Qt's own does so on Tab only.
  for (QLineEdit* field : {Edit1, Edit2, Edit3}) field->installEventFilter(this);

  new NumberKeyFilter(Edit1, [this](QObject* sender, QString& key) { Edit1KeyPress(sender, key); });
  new NumberKeyFilter(Edit2, [this](QObject* sender, QString& key) { Edit2KeyPress(sender, key); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(Edit1); });
  connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit1Change(Edit2); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
  FormCreate(this);
}

TForm2::~TForm2() {
  delete ui;
}

void TForm2::FormShow(QObject* /*Sender*/) {
  ReportErrors([this] {
    SettingsTexts texts;
    if (!LoadSettingsTexts(texts)) return;
    Edit1->setText(QString::fromStdString(texts.price));
    Edit2->setText(QString::fromStdString(texts.watts));
    Edit3->setText(QString::fromStdString(texts.currency));
  });
}

void TForm2::Button1Click(QObject* /*Sender*/) {
  ReportErrors([this] {
    StoreAndSaveSettings(
        {Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString()});
    close();
  });
}

void TForm2::Edit1KeyPress(QObject* /*Sender*/, QString& Key) {
  FilterNumberKey(Edit1->text(), Key);
}

void TForm2::Edit1Change(QObject* /*Sender*/) {
  Button1->setEnabled(OkEnabled(Edit1->text().toStdString(), Edit2->text().toStdString()));
}

void TForm2::FormCreate(QObject* Sender) {
  Edit1Change(Sender);
}

void TForm2::Edit2KeyPress(QObject* /*Sender*/, QString& Key) {
  FilterNumberKey(Edit2->text(), Key);
}

void TForm2::showEvent(QShowEvent* event) {
  // A spontaneous show (the window system restoring it) is no opening.
  if (!event->spontaneous()) FormShow(this);
  QDialog::showEvent(event);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field != nullptr && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) {
      field->selectAll();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  // The dialog has no cancel or default button: Escape, and Enter typed in a
  // field, do nothing. (A focused OK takes Enter before it gets here.)
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}
