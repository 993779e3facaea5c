#pragma once
// The settings dialog (placeholder until the dialog lands).

#include <QDialog>

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

 private:
  Ui::TForm2* ui;
};

extern TForm2* Form2;
