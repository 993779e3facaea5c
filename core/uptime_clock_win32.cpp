#include "uptime_clock.h"

#include <windows.h>  // GetTickCount

namespace tovrel {

std::uint32_t UptimeClock() {
  return GetTickCount();
}

}  // namespace tovrel
