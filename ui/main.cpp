/*
 * Runs the event loop around two global forms; closing the last window does not end it.
 */
#include <QApplication>

#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Form1 = new TForm1;
  Form2 = new TForm2;
  const int code = app.exec();
  // Widgets must be gone before app is destroyed.
  delete Form2;
  delete Form1;
  return code;
}
