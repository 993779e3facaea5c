#pragma once

namespace tovrel {
inline constexpr const char* kCounterName = "Čas od spustenia systému (ms)";
inline constexpr const char* kEnergyName = "Spotrebovaná energia";
inline constexpr const char* kCostName = "Cena spotrebovanej energie";
}  // namespace tovrel
