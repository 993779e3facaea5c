/*
 * Checks when an error from a tick may open a message box. The gate keeps the last message it let
 * through and refuses it until TickSucceeded is called or another message comes. While an OpenBox
 * object lives, it refuses everything, so the inner scopes stand for the time a box is on screen.
 */
#include "ui/common/error_report_gate.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

const std::string kMissing = "Cannot open file /p/grafika/cajg2.bmp";
const std::string kDamaged = "Bitmap image is not valid";

TEST(ErrorReportGate, ALastingTickErrorIsReportedOnceUntilATickSucceeds) {
  ErrorReportGate gate;
  {
    ASSERT_TRUE(gate.MayReportTickError(kMissing));
    const ErrorReportGate::OpenBox box(gate);
    EXPECT_FALSE(gate.MayReportTickError(kMissing)) << "no second box while one is open";
    EXPECT_FALSE(gate.MayReportTickError(kDamaged)) << "not even for another message";
    EXPECT_FALSE(gate.MayOpenBox());
  }
  EXPECT_TRUE(gate.MayOpenBox());
  EXPECT_FALSE(gate.MayReportTickError(kMissing)) << "the box was closed: the user may act";
  EXPECT_TRUE(gate.MayReportTickError(kDamaged)) << "another message is news";
  EXPECT_FALSE(gate.MayReportTickError(kDamaged));
  gate.TickSucceeded();
  EXPECT_TRUE(gate.MayReportTickError(kDamaged)) << "after a good tick the error is news again";
}

TEST(ErrorReportGate, ATickErrorHeldBackByAnotherBoxComesWhenItCloses) {
  ErrorReportGate gate;
  {
    const ErrorReportGate::OpenBox saveError(gate);  // e.g. "File access denied" at OK
    // A refusal must not count as a report, or this message would stay hidden after the box
    // closes.
    EXPECT_FALSE(gate.MayReportTickError(kMissing));
  }
  EXPECT_TRUE(gate.MayReportTickError(kMissing));
}

}  // namespace
}  // namespace tovrel
