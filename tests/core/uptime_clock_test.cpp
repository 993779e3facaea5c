#include "core/uptime_clock.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tovrel {
namespace {

// The kernel's own uptime, suspended time included, in whole milliseconds.
std::uint64_t ProcUptimeMs() {
  std::ifstream file("/proc/uptime");
  double seconds = 0;
  file >> seconds;
  return static_cast<std::uint64_t>(seconds * 1000);
}

TEST(UptimeClock, CountsMillisecondsSinceSystemStartModulo2To32) {
  const std::uint64_t before = ProcUptimeMs();
  const std::uint32_t clock = UptimeClock();
  const std::uint64_t after = ProcUptimeMs() + 20;  // /proc/uptime has centiseconds
  const std::uint32_t elapsedSinceBefore = clock - static_cast<std::uint32_t>(before);
  EXPECT_LE(elapsedSinceBefore, after - before) << clock;
}

}  // namespace
}  // namespace tovrel
