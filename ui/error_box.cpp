#include "ui/error_box.h"

#include <QMessageBox>

#include "ui/app_title.h"

namespace tovrel {

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                  QString::fromUtf8(ErrorBoxText(message.toStdString())), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setTextFormat(Qt::PlainText);  // a message holding markup is shown as typed
  box.exec();
}

void ShowException(const Exception& error) {
  ShowErrorBox(QString::fromUtf8(error.Message()));
}

}  // namespace tovrel
