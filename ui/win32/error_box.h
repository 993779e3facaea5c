#pragma once
// The standard error box: modal, an error icon and OK, owned by the application
// window, the application title as its caption and the message with its
// closing full stop; it stays above other programs' windows. One box at a time
// (ui/common/error_report_gate.h).

#include <windows.h>

#include <string>

#include "core/errors.h"

namespace tovrel {

/// Shows the box for a message in the ANSI code page and returns when the user
/// has closed it; does nothing while another of the program's boxes is open.
void ShowErrorBox(const std::string& message);

/// The box while it is open, else null.
HWND OpenErrorBox();

/// Runs a handler's body and reports any error in the box, so that no exception
/// ever crosses the system's message dispatch.
template <typename Body>
void ReportErrors(Body&& body) {
  try {
    body();
  } catch (const Exception& error) {
    ShowErrorBox(error.Message());
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

}  // namespace tovrel
