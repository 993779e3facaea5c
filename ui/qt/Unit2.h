#pragma once
// The settings dialog: the price of one kilowatt-hour, the total power of the
// appliances and the currency text, stored in the meter state and in the
// settings file by its OK button.

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  QLabel* Label1;
  QLineEdit* Edit1;  ///< price of one kilowatt-hour
  QLabel* Label2;
  QLineEdit* Edit2;  ///< total power in watts
  QPushButton* Button1;
  QLabel* Label3;
  QLineEdit* Edit3;  ///< currency text

  /// Refills the fields from the settings file, if there is one; runs at every
  /// opening before the dialog becomes visible.
  void FormShow(QObject* Sender);
  /// Stores the three values, saves them and closes; an error ends it where it arises.
  void Button1Click(QObject* Sender);
  /// The key filter of Edit1: may replace Key or discard it by emptying it.
  void Edit1KeyPress(QObject* Sender, QString& Key);
  /// Enables OK exactly while both number fields hold text; serves both fields.
  void Edit1Change(QObject* Sender);
  void FormCreate(QObject* Sender);
  /// The key filter of Edit2.
  void Edit2KeyPress(QObject* Sender, QString& Key);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Ui::TForm2* ui;
};

extern TForm2* Form2;
