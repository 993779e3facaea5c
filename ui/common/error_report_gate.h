#pragma once
// Keeps the program's error boxes from piling up. While the cause of a failed
// tick lasts (a missing picture above all), every tick fails again, ten times
// a second, and the ticks go on while a box is open. So:
//   - no box opens while another of the program's boxes is open;
//   - once a tick error's box has been closed, the same error is not reported
//     again until a tick has succeeded or the message differs, so that the
//     user can reach "Koniec" or put the files back.

#include <optional>
#include <string>

namespace tovrel {

class ErrorReportGate {
 public:
  /// True when a box may open now for an error outside the tick.
  bool MayOpenBox() const { return openBoxes_ == 0; }

  /// True when a box may open now for this tick error; the error then counts
  /// as reported.
  bool MayReportTickError(const std::string& message);

  /// A tick got through: its next error is news again.
  void TickSucceeded() { lastTickError_.reset(); }

  /// Marks one of the program's boxes as open for as long as it lives.
  class OpenBox {
   public:
    explicit OpenBox(ErrorReportGate& gate) : gate_(gate) { ++gate_.openBoxes_; }
    ~OpenBox() { --gate_.openBoxes_; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

   private:
    ErrorReportGate& gate_;
  };

 private:
  int openBoxes_ = 0;
  std::optional<std::string> lastTickError_;
};

/// The program's one gate, shared by every box it opens.
ErrorReportGate& ErrorReports();

}  // namespace tovrel
