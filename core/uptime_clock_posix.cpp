#include "uptime_clock.h"

#include <time.h>  // clock_gettime, CLOCK_BOOTTIME

namespace tovrel {

std::uint32_t UptimeClock() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                  static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);  // wraps like the 32-bit system counter
}

}  // namespace tovrel
