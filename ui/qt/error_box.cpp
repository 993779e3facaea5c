#include "ui/qt/error_box.h"

#include <QMessageBox>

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
  box.exec();
}

void ShowException(const Exception& error) {
  ShowErrorBox(QString::fromUtf8(error.Message()));
}

}  // namespace tovrel
