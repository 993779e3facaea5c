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
// The system's 64-bit count.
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

TEST(UptimeClock, CountsMillisecondsSinceSystemStart) {
  const std::uint64_t before = SystemUptimeMs();
  const std::uint64_t clock = UptimeClock();
  const std::uint64_t after = SystemUptimeMs() + kResolutionMs;
  EXPECT_LE(before, clock + kResolutionMs);
  EXPECT_LE(clock, after);
}

// The system's count cannot be set: the system call is replaced by one that
// reports a system up for longer than 49.7 days, and the count must not wrap.
#ifdef _WIN32
unsigned long long gSystemCount = 0;
unsigned long long StandInTickCount64() {
  return gSystemCount;
}

TEST(UptimeClock, GoesOnPast32Bits) {
  const std::uint64_t rows[] = {0, 4294967295u, 4294967296u, 4294967297u,
                                31536000000u /* a year */};
  for (const std::uint64_t count : rows) {
    gSystemCount = count;
    EXPECT_EQ(UptimeClockFrom(StandInTickCount64), count);
  }
}
#else
timespec gSystemTime{};
clockid_t gClockAsked = CLOCK_REALTIME;
int StandInClockGetTime(clockid_t clock, timespec* time) {
  gClockAsked = clock;
  *time = gSystemTime;
  return 0;
}

TEST(UptimeClock, GoesOnPast32Bits) {
  const struct {
    timespec boottime;
    std::uint64_t count;
  } rows[] = {
      {{0, 0}, 0},
      {{4294967, 295999999}, 4294967295u},
      {{4294967, 296000000}, 4294967296u},
      {{4294967, 297500000}, 4294967297u},
      {{31536000, 0}, 31536000000u},  // a year
  };
  for (const auto& row : rows) {
    gSystemTime = row.boottime;
    gClockAsked = CLOCK_REALTIME;
    EXPECT_EQ(UptimeClockFrom(StandInClockGetTime), row.count) << row.count;
    EXPECT_EQ(gClockAsked, CLOCK_BOOTTIME);  // suspended time counts
  }
}
#endif

}  // namespace
}  // namespace tovrel
