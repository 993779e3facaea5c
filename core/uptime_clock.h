#pragma once

#include <cstdint>

namespace tovrel {

/// Milliseconds since system start as an unsigned 32-bit count that starts again
/// at 0 after 4294967295: GetTickCount() on Windows, CLOCK_BOOTTIME (suspended
/// time included) on Linux.
std::uint32_t UptimeClock();

}  // namespace tovrel
