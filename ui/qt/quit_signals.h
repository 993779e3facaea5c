#pragma once
// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C, the end of the session) end the
// program the orderly way, as "Koniec" does, so that its icon never lingers in
// the notification area. The handler only writes a byte into a pipe; the event
// loop reads it and runs `quit` on the user-interface thread.
// SIGXFSZ, which would end the program as well, is ignored from the start of
// main (IgnoreFileSizeSignal): a write past a file-size limit then fails with
// EFBIG and is reported as an I/O error, like a full disk.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tovrel {

class QuitSignals : public QObject {
  Q_OBJECT
 public:
  /// Installs the handlers; `quit` runs once per signal received.
  explicit QuitSignals(std::function<void()> quit, QObject* parent = nullptr);
  /// Puts the default handlers back.
  ~QuitSignals() override;

  /// True once a signal has come (even before the event loop ran).
  bool Received() const { return received_; }

 private:
  void OnReadable();

  std::function<void()> quit_;
  QSocketNotifier* notifier_ = nullptr;
  bool received_ = false;
};

/// Ignores SIGXFSZ for the rest of the process's life; the first thing main does,
/// so that no write (a warning to a log file among them) can end the program.
void IgnoreFileSizeSignal();

}  // namespace tovrel
