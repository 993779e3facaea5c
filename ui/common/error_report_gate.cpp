/*
 * Lets a tick error through while no box is open and its message differs from the last stored; a
 * refused one is not stored.
 */
#include "ui/common/error_report_gate.h"

namespace tovrel {

bool ErrorReportGate::MayReportTickError(const std::string& message) {
  if (!MayOpenBox() || lastTickError_ == message) return false;
  lastTickError_ = message;
  return true;
}

ErrorReportGate& ErrorReports() {
  static ErrorReportGate gate;
  return gate;
}

}  // namespace tovrel
