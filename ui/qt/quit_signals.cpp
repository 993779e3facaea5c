/*
 * Hands signals over to the event loop through a pipe. Its descriptors are shared by the whole
 * process, because a plain signal handler is given no object, so only one QuitSignals may exist at
 * a time. The constructor opens the pipe before it installs the handlers, and the destructor
 * restores the defaults before it closes the pipe, so that the handler has a pipe to write to.
 */
#include "ui/qt/quit_signals.h"

#include <fcntl.h>   // pipe2
#include <unistd.h>  // read, write, close
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>  // sigaction

namespace tovrel {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pipeFds[2] = {-1, -1};  // the handler writes to [1], the loop reads [0]

extern "C" void OnQuitSignal(int) {
  // write may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(pipeFds[1], &byte, 1);  // full pipe: one is pending
  errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit_(std::move(quit)) {
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their defaults
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::OnReadable);
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
  if (notifier_ == nullptr) return;
  for (int signal : kSignals) std::signal(signal, SIG_DFL);
  delete notifier_;
  close(pipeFds[0]);
  close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

void QuitSignals::OnReadable() {
  char bytes[16];
  // The pipe does not block, so read fails once it is empty; three bytes waiting together give one
  // call of quit_.
  while (read(pipeFds[0], bytes, sizeof bytes) > 0) {
  }
  received_ = true;
  if (quit_) quit_();
}

void IgnoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace tovrel
