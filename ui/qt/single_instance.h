#pragma once
// One Tovrel per user session on Linux: the program's name on the session bus,
// or, where there is no session bus, a lock file and a local socket named for
// the user and the display. A second start asks the first to show its window,
// as a press on its icon does, and ends.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

#include "ui/common/single_instance.h"

class QLocalServer;

namespace tovrel {

class SessionInstance : public QObject {
  Q_OBJECT
 public:
  /// Claims the session's name, or has its holder show the window; after the
  /// QApplication, before the windows.
  SessionInstance();
  ~SessionInstance() override;

  /// Another Tovrel of the session showed its window: this start ends with 0.
  bool ShownThere() const { return shownThere_; }

 private:
  InstanceStart StartOnBus();
  InstanceStart StartLocally();
  void Answer();

  bool shownThere_ = false;
  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

/// What a second start asks of the first: the main window shown as a press on
/// the icon shows it, or the dialog or box that blocks it brought forward. A
/// Wayland compositor lets the window come forward with the start's
/// activation token.
void ShowAsAsked(const QString& activationToken);

}  // namespace tovrel
