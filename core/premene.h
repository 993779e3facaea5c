#pragma once
// The program-wide meter state. Every part of the program reads and writes
// these values directly; they are the only channel between the windows.
//
// Texts are byte strings in the system's own encoding: UTF-8 on Linux, the ANSI
// code page on Windows (set.dat keeps CurrencyText byte for byte either way).
// ProgramFolder is UTF-8 on both, so that a Windows folder name outside the
// code page still works; the Windows layer converts it at every system call.

#include <cstdint>
#include <string>

namespace tovrel::premene {

inline double FrameNo = 0;         ///< picture cycle state: 0 before the first reset, then 1..4
inline double UnitPrice = 0;       ///< price of one kilowatt-hour, in the user's currency
inline double TotalWatts = 0;      ///< total power of the appliances, in watts
inline double UptimeMs = 0;        ///< milliseconds since system start, as of the last tick
inline double EnergyKWh = 0;       ///< energy since system start, as of the last tick
inline double CostAmount = 0;      ///< cost of that energy, as of the last tick
inline std::string CurrencyText;   ///< shown after the cost, stored byte for byte
inline std::string ProgramFolder;  ///< the executable's folder, ending with "/" ("\" on Windows)

#ifdef _WIN32
using SettingsFileHandle = std::intptr_t;  ///< a HANDLE; INVALID_HANDLE_VALUE is -1
#else
using SettingsFileHandle = int;  ///< a file descriptor
#endif
inline constexpr SettingsFileHandle kSettingsFileClosed = -1;

/// The handle of "set.dat": open only while LoadSettings or SaveSettings runs.
inline SettingsFileHandle SettingsFile = kSettingsFileClosed;

}  // namespace tovrel::premene
