#include "meter_tick.h"

#include <cmath>  // isfinite

#include "errors.h"
#include "number_text.h"
#include "premene.h"
#include "program_folder.h"

namespace tovrel {
namespace {

// The back-and-forth picture cycle: cajg2, cajg3, cajg4, cajg3, cajg2...
struct PictureStep {
  double frame;
  const char* file;  // in the picture folder
  double next;
};
constexpr PictureStep kPictureCycle[] = {
    {1, "cajg2.bmp", 2},
    {2, "cajg3.bmp", 3},
    {3, "cajg4.bmp", 4},
    {4, "cajg3.bmp", 1},
};
constexpr char kPictureFolder[] = "grafika";

constexpr long double kWattsPerKilowatt = 1000;
constexpr long double kMsPerHour = 3600000;

// Readings are computed in extended precision and rounded to double once, here.
double StoreReading(long double reading) {
  const double stored = static_cast<double>(reading);
  if (!std::isfinite(stored)) throw EOverflow();
  return stored;
}

// The texts handed to the view. They are rebuilt at every tick in buffers that
// keep their capacity, so a tick allocates nothing once the first has run.
struct TickTexts {
  std::string picturePath, counter, energy, cost;
};

TickTexts& Texts() {
  static TickTexts texts;
  return texts;
}

void StepPictureCycle(MeterView& view, std::string& path) {
  for (const auto& step : kPictureCycle) {
    if (premene::FrameNo == step.frame) {
      path.assign(premene::ProgramFolder).append(kPictureFolder);
      path.append(1, kPathSeparator).append(step.file);
      view.ShowPicture(path);
      premene::FrameNo = step.next;  // only once the picture is in place
      return;
    }
  }
}

}  // namespace

void MeterTick(MeterView& view, const MeterClock& clock) {
  using namespace premene;
  TickTexts& texts = Texts();
  StepPictureCycle(view, texts.picturePath);

  // Exact: a double holds every count below 2^53 ms, some 285 000 years.
  UptimeMs = static_cast<double>(clock());
  texts.counter.clear();
  AppendDigitBar(texts.counter, NumberText(UptimeMs));
  view.ShowCounter(texts.counter);

  const long double watts = TotalWatts;
  EnergyKWh = StoreReading(watts / kWattsPerKilowatt * (UptimeMs / kMsPerHour));
  texts.energy.assign(AmountText(EnergyKWh)).append(" kWatt");
  view.ShowEnergy(texts.energy);

  // The cost comes from the settings, not from the rounded energy.
  CostAmount = StoreReading(UnitPrice / kMsPerHour * (watts / kWattsPerKilowatt) * UptimeMs);
  texts.cost.assign(AmountText(CostAmount)).append(" ,-").append(CurrencyText);
  view.ShowCost(texts.cost);
}

void ResetPictureCycle() {
  premene::FrameNo = 1;
}

}  // namespace tovrel
