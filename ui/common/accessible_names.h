#pragma once
// The accessible names of the main window's three displays, which a screen
// reader speaks with their values. UTF-8.

namespace tovrel {

inline constexpr const char* kCounterName = "Čas od spustenia systému (ms)";
inline constexpr const char* kEnergyName = "Spotrebovaná energia";
inline constexpr const char* kCostName = "Cena spotrebovanej energie";

}  // namespace tovrel
