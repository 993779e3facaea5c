#pragma once

#include <cstdint>

namespace tovrel {

/// Milliseconds since system start, suspended time included (CLOCK_BOOTTIME),
/// as an unsigned 32-bit count that starts again at 0 after 4294967295.
std::uint32_t UptimeClock();

}  // namespace tovrel
