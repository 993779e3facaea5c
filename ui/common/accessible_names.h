#pragma once

namespace tovrel {
inline constexpr const char* kCounterName = "Čas od spustenia systému (ms)";
inline constexpr const char* kEnergyName = "Spotrebovaná energia";
inline constexpr const char* kCostName = "Cena spotrebovanej energie";
// The picture, where it cannot be left out of what a screen reader reads
// (Windows' MSAA names a child window by its text).
inline constexpr const char* kPictureName = "Animácia elektromera";
}  // namespace tovrel
