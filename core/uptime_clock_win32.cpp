/*
 * Hands on the system's tick count unchanged.
 */
#include "uptime_clock.h"

#include <windows.h>  // GetTickCount64

#include <type_traits>  // is_same_v

namespace tovrel {

// Stops the build if the alias and the system function differ in type.
static_assert(std::is_same_v<decltype(&GetTickCount64), TickCount64Function>);

std::uint64_t UptimeClockFrom(TickCount64Function tickCount64) {
  return tickCount64();
}

std::uint64_t UptimeClock() {
  return UptimeClockFrom(GetTickCount64);
}

}  // namespace tovrel
