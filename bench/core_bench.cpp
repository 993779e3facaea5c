// The cost of one meter tick next to its floor: the three bare number
// conversions that any display of the same readings needs.
//   build/bench/bench/core_bench --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <charconv>  // to_chars

#include "core/decimal_digits.h"
#include "core/meter_tick.h"
#include "core/number_text.h"
#include "core/premene.h"

namespace {

using namespace tovrel;

// A view that throws its texts away, so only the tick itself is measured.
struct DiscardingView : MeterView {
  void ShowPicture(const std::string& path) override { benchmark::DoNotOptimize(path.data()); }
  void ShowCounter(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  void ShowEnergy(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  void ShowCost(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
};

void BM_MeterTick(benchmark::State& state) {
  premene::ProgramFolder = "/home/user/tovrel/";
  premene::TotalWatts = 1500;
  premene::UnitPrice = 0.15;
  premene::CurrencyText = "EUR";
  ResetPictureCycle();
  DiscardingView view;
  std::uint64_t now = 123456789;
  const MeterClock clock = [&] { return now += 100; };
  for (auto _ : state) MeterTick(view, clock);
}
BENCHMARK(BM_MeterTick);

// The floor: the counter and two readings turned into text by to_chars alone.
void BM_Floor_ThreeToChars(benchmark::State& state) {
  char buffer[64];
  std::uint64_t now = 123456789;
  for (auto _ : state) {
    now += 100;
    const double energy = 1500.0 / 1000 * (now / 3600000.0);
    const double cost = 0.15 / 3600000 * 1.5 * now;
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, now).ptr);
    benchmark::DoNotOptimize(
        std::to_chars(buffer, buffer + sizeof buffer, energy, std::chars_format::fixed, 3).ptr);
    benchmark::DoNotOptimize(
        std::to_chars(buffer, buffer + sizeof buffer, cost, std::chars_format::fixed, 3).ptr);
  }
}
BENCHMARK(BM_Floor_ThreeToChars);

void BM_NumberText(benchmark::State& state) {
  double x = 1.0 / 3;
  for (auto _ : state) benchmark::DoNotOptimize(NumberText(x += 1.5));
}
BENCHMARK(BM_NumberText);

void BM_AmountText(benchmark::State& state) {
  double x = 1234.5678;
  for (auto _ : state) benchmark::DoNotOptimize(AmountText(x += 1.5));
}
BENCHMARK(BM_AmountText);

// The exact 18-digit rounding that every text starts from, next to the library's.
void BM_RoundTo18Digits(benchmark::State& state) {
  double x = 1234.5678;
  for (auto _ : state) benchmark::DoNotOptimize(RoundTo18Digits(x += 1.5));
}
BENCHMARK(BM_RoundTo18Digits);

void BM_RoundTo18DigitsWithToChars(benchmark::State& state) {
  double x = 1234.5678;
  for (auto _ : state) benchmark::DoNotOptimize(RoundTo18DigitsWithToChars(x += 1.5));
}
BENCHMARK(BM_RoundTo18DigitsWithToChars);

}  // namespace
