#include "ui/qt/error_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

#include "ui/common/error_report_gate.h"
#include "ui/qt/app_title.h"
#include "ui/qt/taskbarless_window.h"

namespace tovrel {

void ShowErrorBox(const QString& message) {
  // One box at a time: an error that comes while one is open is not stacked on it.
  if (!ErrorReports().MayOpenBox()) return;
  const ErrorReportGate::OpenBox open(ErrorReports());
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                  QString::fromUtf8(ErrorBoxText(message.toStdString())), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setTextFormat(Qt::PlainText);  // a message holding markup is shown as typed
  KeepOutOfTaskbar(&box);
  // Ctrl+C copies the caption and the text, laid out as the Windows box does,
  // so that the message can go into a report.
  const QShortcut copy(QKeySequence::Copy, &box, [&box] {
    const QString rule = QStringLiteral("---------------------------\n");
    QGuiApplication::clipboard()->setText(rule + box.windowTitle() + u'\n' + rule + box.text() +
                                          u'\n' + rule + QStringLiteral("OK\n") + rule);
  });
  box.exec();
}

void ShowException(const Exception& error) {
  ShowErrorBox(QString::fromUtf8(error.Message()));
}

}  // namespace tovrel
