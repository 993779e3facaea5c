#pragma once

#include <cstdint>

#ifndef _WIN32
#include <time.h>  // clockid_t, timespec
#endif

namespace tovrel {

/// Milliseconds since system start as a 64-bit count, which goes on past
/// 4294967295 (49.7 days): GetTickCount64() on Windows, CLOCK_BOOTTIME
/// (suspended time included) on Linux.
std::uint64_t UptimeClock();

#ifdef _WIN32
/// The system's 64-bit tick count function, GetTickCount64.
using TickCount64Function = unsigned long long (*)();
/// UptimeClock with the system call passed in: the count as it returns it, in full.
std::uint64_t UptimeClockFrom(TickCount64Function tickCount64);
#else
/// clock_gettime, or a stand-in with its signature.
using ClockGetTimeFunction = int (*)(clockid_t, timespec*);
/// UptimeClock with the system call passed in: CLOCK_BOOTTIME in whole
/// milliseconds, in full. {4294967, 296999999} -> 4294967296.
std::uint64_t UptimeClockFrom(ClockGetTimeFunction clockGetTime);
#endif

}  // namespace tovrel
