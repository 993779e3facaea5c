#pragma once
// GoogleTest's own place for platform adjustments, put ahead of its default
// (empty) one in the Windows cross build.
//
// GCC 12's win32 thread model has no std::mutex or std::condition_variable,
// which GoogleTest's Notification is built on. Everything else of its
// threading on Windows uses the Win32 API. Notification only lets a test's
// helper threads start together; the core tests start none.

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
