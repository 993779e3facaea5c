#include "core/held_file_retry.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(HeldFileRetry, OnlyTheErrorsOfAHeldFileAreRetried) {
  struct Row {
    int error;
    bool retried;
  };
  const Row rows[] = {
      {5, true},      // access denied: a replace over a file that is open
      {32, true},     // sharing violation
      {33, true},     // lock violation
      {0, false},     // no error
      {2, false},     // file not found
      {3, false},     // path not found
      {87, false},    // invalid parameter: a call the file system does not know
      {112, false},   // disk full
      {1175, false},  // the replace's own codes are turned into one of the above first
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    EXPECT_EQ(IsHeldFileError(row.error), row.retried);
    EXPECT_EQ(HeldFileRetryDelayMs(row.error, 0) > 0, row.retried);
  }
}

TEST(HeldFileRetry, TheWaitsGrowAndEndAfterHalfASecond) {
  int total = 0;
  int previous = 0;
  int attempt = 0;
  for (int delay; (delay = HeldFileRetryDelayMs(32, attempt)) >= 0; ++attempt) {
    EXPECT_GE(delay, previous) << "attempt " << attempt;
    previous = delay;
    total += delay;
  }
  EXPECT_EQ(attempt, static_cast<int>(kHeldFileRetryDelaysMs.size()));
  EXPECT_EQ(total, 500);
  EXPECT_EQ(HeldFileRetryDelayMs(5, attempt), -1);
  EXPECT_EQ(HeldFileRetryDelayMs(5, -1), -1);
}

}  // namespace
}  // namespace tovrel
