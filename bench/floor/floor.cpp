// The floor for the tray program: a tray icon whose left press shows a
// frameless 173 x 262 tool window with a 90 x 90 picture and three read-only
// line edits; while the window is shown, a 100 ms timer reads one of the three
// pictures from disk and sets three texts. A second left press hides the window
// again and stops the timer. No settings, no colour key, no error handling.
//   tovrel_floor [picture folder]   (default: grafika beside the executable)
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QCoreApplication::applicationDirPath() + "/grafika";

  QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  window.setWindowTitle(QStringLiteral("Floor"));
  window.setFixedSize(173, 262);
  QLabel picture(&window);
  picture.setGeometry(40, 5, 90, 90);
  QLineEdit counter(&window), energy(&window), cost(&window);
  QLineEdit* const edits[] = {&counter, &energy, &cost};
  for (int i = 0; i < 3; ++i) {
    edits[i]->setGeometry(5, 105 + 30 * i, 166, 26);
    edits[i]->setReadOnly(true);
  }

  int frame = 0;
  QTimer timer;
  timer.setInterval(100);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Through QImage: QPixmap's own loader would answer from its cache, not from disk.
    picture.setPixmap(
        QPixmap::fromImage(QImage(folder + QStringLiteral("/cajg%1.bmp").arg(2 + frame))));
    frame = (frame + 1) % 3;
    const qint64 ms = QDeadlineTimer::current().deadline();  // since the system start
    const double kWh = 1.5 * ms / 3600000.0;
    counter.setText(QString::number(ms));
    energy.setText(QString::number(kWh, 'g', 15) + QStringLiteral(" kWh"));
    cost.setText(QString::number(kWh * 0.15, 'f', 3) + QStringLiteral(" EUR"));
  });

  QPixmap iconPicture(32, 32);
  iconPicture.fill(Qt::darkGreen);
  QSystemTrayIcon tray{QIcon(iconPicture)};
  QObject::connect(&tray, &QSystemTrayIcon::activated, [&](QSystemTrayIcon::ActivationReason why) {
    if (why != QSystemTrayIcon::Trigger) return;
    if (window.isVisible()) {
      timer.stop();
      window.hide();
    } else {
      window.show();
      timer.start();
    }
  });
  tray.show();
  return app.exec();
}
