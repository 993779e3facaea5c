#pragma once
// The standard error box: modal, error icon, OK, the application title as
// caption, the message with a closing full stop, always shown as plain text.
// Ctrl+C in the box copies its caption and text.

#include <QString>

#include "core/errors.h"

class QWidget;

namespace tovrel {

/// Shows the box and returns when the user has closed it.
void ShowErrorBox(const QString& message);

/// Shows the box for one of the program's errors (its message is UTF-8).
void ShowException(const Exception& error);

/// Runs a handler's body and reports any error of the program in the box, so
/// that no exception ever crosses Qt's event loop.
template <typename Body>
void ReportErrors(Body&& body) {
  try {
    body();
  } catch (const Exception& error) {
    ShowException(error);
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromLocal8Bit(error.what()));
  }
}

}  // namespace tovrel
