/*
 * Turns a boot clock reading into whole milliseconds.
 */
#include "uptime_clock.h"

namespace tovrel {

std::uint64_t UptimeClockFrom(ClockGetTimeFunction clockGetTime) {
  timespec now{};
  clockGetTime(CLOCK_BOOTTIME, &now);
  // Widened before multiplying, so that a 32-bit tv_sec cannot overflow.
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

std::uint64_t UptimeClock() {
  return UptimeClockFrom(clock_gettime);
}

}  // namespace tovrel
