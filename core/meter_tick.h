#pragma once
// One tick of the meter: the next picture, the clock, and the three display texts.

#include <cstdint>
#include <functional>
#include <string>

namespace tovrel {

/// The display side of a tick, implemented by the main window.
class MeterView {
 public:
  virtual ~MeterView() = default;
  /// Loads the picture at the full path; throws and keeps the old picture on failure.
  virtual void ShowPicture(const std::string& path) = 0;
  virtual void ShowCounter(const std::string& text) = 0;
  virtual void ShowEnergy(const std::string& text) = 0;
  virtual void ShowCost(const std::string& text) = 0;
};

/// Milliseconds since system start as a 64-bit count, which goes on past 2^32.
using MeterClock = std::function<std::uint64_t()>;

/// Steps the picture cycle, reads the clock, computes energy and cost from the
/// meter state and hands the texts to the view. Any error ends the tick where it
/// arises and passes to the caller; EOverflow when a reading is not finite.
void MeterTick(MeterView& view, const MeterClock& clock);

/// Restarts the picture cycle: the next tick shows the first picture.
void ResetPictureCycle();

}  // namespace tovrel
