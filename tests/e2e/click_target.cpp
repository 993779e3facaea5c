// A plain window for the end-to-end tests to put beneath the program's window:
// it fills itself with one colour, prints every mouse press that reaches it
// ("press X Y" in its own coordinates) and takes the other colour at each press,
// so that a screenshot shows whether what lies beneath is drawn anew. It keeps
// below other windows, so that a press on it does not raise it over them.
//   click_target X Y WIDTH HEIGHT

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>

namespace {

class ClickTarget : public QWidget {
 public:
  ClickTarget() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint) {
    setWindowTitle(QStringLiteral("click target"));
    setAutoFillBackground(true);
    Paint();
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    std::printf("press %d %d\n", at.x(), at.y());
    std::fflush(stdout);
    red_ = !red_;
    Paint();
  }

 private:
  void Paint() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, red_ ? QColor(200, 30, 30) : QColor(30, 90, 200));
    setPalette(colours);
  }
  bool red_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: click_target X Y WIDTH HEIGHT\n");
    return 2;
  }
  ClickTarget target;
  target.setGeometry(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
  target.show();
  return app.exec();
}
