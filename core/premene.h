#pragma once
// The program-wide meter state. Every part of the program reads and writes
// these values directly; they are the only channel between the windows.

#include <string>

namespace tovrel::premene {

inline double FrameNo = 0;         ///< picture cycle state: 0 before the first reset, then 1..4
inline double UnitPrice = 0;       ///< price of one kilowatt-hour, in the user's currency
inline double TotalWatts = 0;      ///< total power of the appliances, in watts
inline double UptimeMs = 0;        ///< milliseconds since system start, as of the last tick
inline double EnergyKWh = 0;       ///< energy since system start, as of the last tick
inline double CostAmount = 0;      ///< cost of that energy, as of the last tick
inline std::string CurrencyText;   ///< shown after the cost, stored byte for byte
inline std::string ProgramFolder;  ///< the executable's folder, ending with "/"

/// File descriptor of "set.dat": open only while LoadSettings or SaveSettings runs.
inline int SettingsFile = -1;

}  // namespace tovrel::premene
