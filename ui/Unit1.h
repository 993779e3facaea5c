#pragma once
// The main window (placeholder until the window lands).

#include <QWidget>

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

 private:
  Ui::TForm1* ui;
};

extern TForm1* Form1;
