#include "core/uptime_clock.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>  // GetTickCount64
#else
#include <fstream>
#endif

namespace tovrel {
namespace {

#ifdef _WIN32
// The system's 64-bit count, which never wraps.
std::uint64_t SystemUptimeMs() {
  return GetTickCount64();
}
constexpr std::uint64_t kResolutionMs = 0;
#else
// The kernel's own uptime, suspended time included, in whole milliseconds.
std::uint64_t SystemUptimeMs() {
  std::ifstream file("/proc/uptime");
  double seconds = 0;
  file >> seconds;
  return static_cast<std::uint64_t>(seconds * 1000);
}
constexpr std::uint64_t kResolutionMs = 20;  // /proc/uptime has centiseconds
#endif

TEST(UptimeClock, CountsMillisecondsSinceSystemStartModulo2To32) {
  const std::uint64_t before = SystemUptimeMs();
  const std::uint32_t clock = UptimeClock();
  const std::uint64_t after = SystemUptimeMs() + kResolutionMs;
  const std::uint32_t elapsedSinceBefore = clock - static_cast<std::uint32_t>(before);
  EXPECT_LE(elapsedSinceBefore, after - before) << clock;
}

}  // namespace
}  // namespace tovrel
