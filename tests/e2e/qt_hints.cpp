// Prints what Qt makes of the desktop's settings on this display, for the
// end-to-end tests to pace their input by:
//   qt_hints double-click-interval    -> the double-click time in ms
// It asks the same platform theme (KDE's, GTK's or Qt's own) as the program.

#include <QGuiApplication>
#include <QStyleHints>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
  if (argc != 2 || std::strcmp(argv[1], "double-click-interval") != 0) {
    std::fprintf(stderr, "usage: qt_hints double-click-interval\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  std::printf("%d\n", QGuiApplication::styleHints()->mouseDoubleClickInterval());
  return 0;
}
