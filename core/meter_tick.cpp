#include "meter_tick.h"
// Placeholder until the implementation lands.
namespace tovrel {
void MeterTick(MeterView&, const MeterClock&) {}
void ResetPictureCycle() {}
}  // namespace tovrel
