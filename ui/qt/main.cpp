#include <QApplication>
#include <QLocale>
#include <cstdio>  // fputs

#include "core/settings_folder.h"
#include "ui/common/command_line.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/console_answers.h"
#include "ui/qt/qt_translation.h"
#include "ui/qt/quit_signals.h"
#include "ui/qt/single_instance.h"
#include "ui/qt/x11_window.h"

int main(int argc, char* argv[]) {
  // --help and --version answer without a display, as does a start without one.
  if (const std::optional<int> answered = tovrel::AnswerCommandLine(argc, argv)) return *answered;
  if (!tovrel::GraphicalSessionReachable(argc, argv)) {
    std::fputs((std::string(tovrel::kNoGraphicalSession) + "\n").c_str(), stderr);
    return tovrel::kNoGraphicalSessionExitCode;
  }
  tovrel::IgnoreFileSizeSignal();
#ifdef TOVREL_SETTINGS_IN_CONFIG_HOME
  // Installed under /usr, where the program's folder is not writable: each
  // user keeps the settings in their own configuration folder.
  tovrel::SettingsPlaceInUse = tovrel::SettingsPlace::kConfigHome;
#endif
  tovrel::ChoosePlatform(argc, argv);
  QApplication app(argc, argv);
  // One Tovrel per session: a second start shows the first one's window and ends.
  const tovrel::SessionInstance instance;
  if (instance.ShownThere()) return 0;
  tovrel::InstallQtTranslation(QLocale::system(), tovrel::QtTranslationFolders());
  // The dialog may close while the main window is hidden; only the main window ends the program.
  QApplication::setQuitOnLastWindowClosed(false);
  // A screen reader started after the program finds it all the same.
  tovrel::FollowScreenReaders(&app);
  // exit() also ends a box that is open before the event loop runs (a settings
  // file that fails to load at start-up); the loop is then not entered at all.
  const tovrel::QuitSignals quitSignals([] { QCoreApplication::exit(0); });
  Form1 = new TForm1;
  Form2 = new TForm2;
  if (!quitSignals.Received()) app.exec();
  // Exit processing: hide every window, then destroy the newest first.
  Form2->hide();
  Form1->hide();
  delete Form2;
  Form2 = nullptr;
  delete Form1;
  Form1 = nullptr;
  return 0;
}
