// The program's entry: the command line's answers, the application window, the
// main window (whose creation runs the start-up steps), the settings dialog,
// the message loop, and the exit processing.

#include <windows.h>

#include "ui/win32/Unit1.h"
#include "ui/win32/Unit2.h"
#include "ui/win32/application.h"
#include "ui/win32/command_line_box.h"
#include "ui/win32/error_box.h"
#include "ui/win32/single_instance.h"

namespace {

// Hides every window, then destroys the newest first: the dialog, then the
// main window, whose destruction stops the ticks and deletes the icon.
void ExitProcessing() {
  if (Form2 != nullptr) ShowWindow(Form2->Handle(), SW_HIDE);
  if (Form1 != nullptr) Form1->Hide();
  delete Form2;
  Form2 = nullptr;
  delete Form1;
  Form1 = nullptr;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  // One Tovrel per session: a second start shows the first one's window and ends.
  const tovrel::SessionInstance session;
  if (session.ShownThere()) return 0;
  tovrel::Application application(instance, ExitProcessing);
  // Without a console, /?, --help and --version answer in a box, as do unknown arguments.
  if (const auto answer = tovrel::CommandLineAnswer(GetCommandLineW())) {
    MessageBoxW(application.Handle(), answer->text.c_str(), application.Title().c_str(),
                answer->icon | MB_OK);
    return answer->exitCode;
  }
  try {
    Form1 = new TForm1;
    Form2 = new TForm2;
  } catch (const std::exception& error) {
    // Without its windows the program cannot run: it says why and ends.
    tovrel::ShowErrorBox(error.what());
    ExitProcessing();
    return 1;
  }
  application.Run();
  ExitProcessing();
  return 0;
}
