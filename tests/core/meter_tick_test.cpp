/*
 * Checks one tick of the meter, which turns the clock's milliseconds and the power and price in
 * premene into a picture and three texts. The picture comes first, then the clock is read, then
 * the counter, the energy and the cost are shown in turn. An exception therefore leaves the later
 * displays as they were. The tests pass in a view that records what it is given and a clock they
 * control.
 */
#include "core/meter_tick.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// (after windows.h)
#include <psapi.h>  // K32GetProcessMemoryInfo
#else
#include <unistd.h>  // sysconf
#endif

#include <fstream>
#include <stdexcept>
#include <vector>

#include "core/errors.h"
#include "core/premene.h"
#include "core/separators.h"

namespace tovrel {
namespace {

// Records what a tick hands to the window; can be told to fail the picture.
struct RecordingView : MeterView {
  std::vector<std::string> pictures;
  // These texts show which displays a broken-off tick did not reach.
  std::string counter = "old counter", energy = "old energy", cost = "old cost";
  bool pictureFails = false;

  void ShowPicture(const std::string& path) override {
    // Throwing before the push keeps a failed picture out of the list.
    if (pictureFails) throw Exception("Cannot open file " + path);
    pictures.push_back(path);
  }
  void ShowCounter(const std::string& text) override { counter = text; }
  void ShowEnergy(const std::string& text) override { energy = text; }
  void ShowCost(const std::string& text) override { cost = text; }
};

#ifdef _WIN32
const std::string kProgramFolder = "C:\\Program Files\\Tovrel\\";
const std::string kPictureFolder = kProgramFolder + "grafika\\";
#else
const std::string kProgramFolder = "/opt/tovrel/";
const std::string kPictureFolder = "/opt/tovrel/grafika/";
#endif

MeterClock FixedClock(std::uint64_t ms) {
  return [ms] { return ms; };
}

class MeterTickTest : public ::testing::Test {
 protected:
  // Each test starts from the meter state of a fresh process.
  void SetUp() override {
    using namespace premene;
    // These variables outlive a test, so each must be cleared. FrameNo 0 is the state before the
    // first ResetPictureCycle, in which ticks show no picture.
    FrameNo = UnitPrice = TotalWatts = UptimeMs = EnergyKWh = CostAmount = 0;
    CurrencyText.clear();
    ProgramFolder = kProgramFolder;
    SetRegionalSeparators({".", ","});
  }
  void TearDown() override { SetRegionalSeparators({}); }
  RecordingView view;
};

struct WorkedTick {
  double watts, price;
  const char* currency;
  Separators separators;
  std::uint64_t clock;
  const char *counter, *energy, *cost;
};

// Energy is watts * ms / 3.6e9: 100 W over 3600000 ms gives 0.1 kWh, and at a price of 5 the cost
// is 0.5. The cost comes from the unrounded energy: 0.0625 kWh is shown as 0.063, yet at a price
// of 4 it costs 0.250, not 0.252.
TEST_F(MeterTickTest, WorkedTicksGiveTheThreeTexts) {
  const WorkedTick rows[] = {
      {100, 5, "EUR", {",", " "}, 3600000, "3|6|0|0|0|0|0|", "0,100 kWatt", "0,500 ,-EUR"},
      {1500,
       12.5,
       "EUR",
       {",", " "},
       4000000000u,
       "4|0|0|0|0|0|0|0|0|0|",
       "1 666,667 kWatt",
       "20 833,333 ,-EUR"},
      {1500,
       12.5,
       "EUR",
       {".", ","},
       4000000000u,
       "4|0|0|0|0|0|0|0|0|0|",
       "1,666.667 kWatt",
       "20,833.333 ,-EUR"},
      {1000, 4, "", {".", ","}, 225000, "2|2|5|0|0|0|", "0.063 kWatt", "0.250 ,-"},
      {1000, 4, "Kč", {".", ","}, 0, "0|", "0.000 kWatt", "0.000 ,-Kč"},
      {-100, 5, "EUR", {".", ","}, 3600000, "3|6|0|0|0|0|0|", "-0.100 kWatt", "-0.500 ,-EUR"},
      {1000,
       1,
       "<b>x</b>",
       {".", ""},
       4294967295u,
       "4|2|9|4|9|6|7|2|9|5|",
       "1193.046 kWatt",
       "1193.046 ,-<b>x</b>"},
      {3.6e24, 1, "", {".", ","}, 1000, "1|0|0|0|", "1E18 kWatt", "1E18 ,-"},
      // Exactly 829.4125 kWh: extended precision keeps the tie and rounds it up;
      // plain double arithmetic falls below it (829.412 and 11,114.127).
      {700,
       13.4,
       "EUR",
       {".", ","},
       4265550000u,
       "4|2|6|5|5|5|0|0|0|0|",
       "829.413 kWatt",
       "11,114.128 ,-EUR"},
  };
  for (const WorkedTick& row : rows) {
    premene::TotalWatts = row.watts;
    premene::UnitPrice = row.price;
    premene::CurrencyText = row.currency;
    SetRegionalSeparators(row.separators);
    MeterTick(view, FixedClock(row.clock));
    EXPECT_EQ(view.counter, row.counter);
    EXPECT_EQ(view.energy, row.energy);
    EXPECT_EQ(view.cost, row.cost);
    EXPECT_EQ(premene::UptimeMs, row.clock);
  }
}

TEST_F(MeterTickTest, PicturesGoBackAndForthAfterAReset) {
  ResetPictureCycle();
  // The picture step does not depend on the time, so a clock standing at 0 will do. At the turn
  // cajg4 is shown once, not twice.
  for (int i = 0; i < 5; ++i) MeterTick(view, FixedClock(0));
  const std::vector<std::string> expected = {
      kPictureFolder + "cajg2.bmp", kPictureFolder + "cajg3.bmp", kPictureFolder + "cajg4.bmp",
      kPictureFolder + "cajg3.bmp", kPictureFolder + "cajg2.bmp"};
  EXPECT_EQ(view.pictures, expected);
  EXPECT_EQ(premene::FrameNo, 2);
}

// The missing picture cycle must not hold up the rest of the tick. With no watts set, the cost
// stays zero while the counter follows the clock.
TEST_F(MeterTickTest, BeforeTheFirstResetNoPictureButTheDisplaysMove) {
  MeterTick(view, FixedClock(42));
  EXPECT_TRUE(view.pictures.empty());
  EXPECT_EQ(premene::FrameNo, 0);
  EXPECT_EQ(view.counter, "4|2|");
  EXPECT_EQ(view.cost, "0.000 ,-");
}

TEST_F(MeterTickTest, AFailedPictureLeavesEverythingAndIsTriedAgain) {
  ResetPictureCycle();
  MeterTick(view, FixedClock(1000));
  view.pictureFails = true;
  std::uint32_t clockReads = 0;
  // The clock returns its own number of reads, so the count proves whether a tick got that far.
  const MeterClock countingClock = [&] { return ++clockReads; };
  EXPECT_THROW(MeterTick(view, countingClock), Exception);
  EXPECT_EQ(clockReads, 0u);  // the clock is read after the picture step
  EXPECT_EQ(premene::FrameNo, 2);
  EXPECT_EQ(premene::UptimeMs, 1000);
  EXPECT_EQ(view.counter, "1|0|0|0|");

  view.pictureFails = false;
  MeterTick(view, countingClock);
  // FrameNo moves on only after the view has taken the picture. Had the failed tick advanced it,
  // cajg4 would come here and cajg3 would be skipped.
  EXPECT_EQ(view.pictures.back(), kPictureFolder + "cajg3.bmp");
  EXPECT_EQ(premene::FrameNo, 3);
}

TEST_F(MeterTickTest, AReadingBeyondADoubleStopsTheTickWhereItOverflows) {
  struct Row {
    std::uint32_t clock;
    const char *counter, *energy, *cost;  // after the failed tick
  };
  const Row rows[] = {
      {3600000, "3|6|0|0|0|0|0|", "1.7E305 kWatt", "old cost"},  // only the cost overflows
      {4000000000u, "4|0|0|0|0|0|0|0|0|0|", "old energy", "old cost"},
  };
  for (const Row& row : rows) {
    // At 3600000 ms the energy is 1.7e305, which fits, but times 1e10 it does not. At 4000000000
    // ms the energy itself would be about 1.89e308, above the largest double. In the first row
    // watts * ms alone is about 6e314, so the calculation must not overflow on the way to a result
    // that fits.
    premene::TotalWatts = 1.7e308;
    premene::UnitPrice = 1e10;
    // A new view brings back the "old" texts; otherwise the second row would find those of the
    // first.
    view = RecordingView{};
    try {
      MeterTick(view, FixedClock(row.clock));
      ADD_FAILURE() << "no overflow at " << row.clock;
    } catch (const EOverflow& e) {
      EXPECT_EQ(e.Message(), "Floating point overflow");
    }
    EXPECT_EQ(view.counter, row.counter);
    EXPECT_EQ(view.energy, row.energy);
    EXPECT_EQ(view.cost, row.cost);
  }
}

// Past 2^32 ms (49.7 days) the readings go on growing; below it they read as
// ever. At 3.6 MW and a price of 1, one millisecond is a thousandth of both.
TEST_F(MeterTickTest, ReadingsGoOnPast32Bits) {
  const struct {
    double watts, price;
    std::uint64_t clock;
    const char *counter, *energy, *cost;
  } rows[] = {
      {3600000, 1, 4294967295u, "4|2|9|4|9|6|7|2|9|5|", "4,294,967.295 kWatt",
       "4,294,967.295 ,-EUR"},
      {3600000, 1, 4294967296u, "4|2|9|4|9|6|7|2|9|6|", "4,294,967.296 kWatt",
       "4,294,967.296 ,-EUR"},
      {3600000, 1, 4294967297u, "4|2|9|4|9|6|7|2|9|7|", "4,294,967.297 kWatt",
       "4,294,967.297 ,-EUR"},
      {1000, 1, 4294967295u, "4|2|9|4|9|6|7|2|9|5|", "1,193.046 kWatt", "1,193.046 ,-EUR"},
      {1500, 12.5, 31536000000u /* a year */, "3|1|5|3|6|0|0|0|0|0|0|", "13,140.000 kWatt",
       "164,250.000 ,-EUR"},
  };
  premene::CurrencyText = "EUR";
  for (const auto& row : rows) {
    premene::TotalWatts = row.watts;
    premene::UnitPrice = row.price;
    // Cut to 32 bits, 4294967296 would read as 0 and 4294967297 as 1, and the readings would start
    // over.
    MeterTick(view, FixedClock(row.clock));
    EXPECT_EQ(view.counter, row.counter);
    EXPECT_EQ(view.energy, row.energy);
    EXPECT_EQ(view.cost, row.cost);
    // A double holds whole numbers exactly up to 2^53, far above these clocks, so plain equality
    // will do.
    EXPECT_EQ(premene::UptimeMs, static_cast<double>(row.clock));
  }
}

// Gives the memory the process now holds in RAM. Windows counts it in bytes; on Linux the second
// number in statm counts pages, so with 4096-byte pages each one adds 4 kB.
long ResidentKilobytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<long>(counters.WorkingSetSize / 1024);
#else
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

// A view that looks at its texts and keeps nothing, like a window between repaints.
struct CountingView : MeterView {
  std::size_t bytes = 0;
  void ShowPicture(const std::string& path) override { bytes += path.size(); }
  void ShowCounter(const std::string& text) override { bytes += text.size(); }
  void ShowEnergy(const std::string& text) override { bytes += text.size(); }
  void ShowCost(const std::string& text) override { bytes += text.size(); }
};

// A million ticks is more than a day of the window shown; the tick must keep
// no memory of its own. Leaks are reported by LeakSanitizer in the sanitizer build.
TEST_F(MeterTickTest, AMillionTicksKeepMemoryFlat) {
  premene::TotalWatts = 1500;
  premene::UnitPrice = 0.15;
  premene::CurrencyText = "EUR";
  ResetPictureCycle();
  CountingView counting;
  // The clock passes 2^32 after 9673 ticks of 100 ms, which falls within the measured loop and not
  // the warm-up.
  std::uint64_t now = 4294000000u;  // passes 2^32 on the way
  const MeterClock clock = [&] { return now += 100; };
  // The warm-up lets the allocator and the strings reach their usual size before the first
  // measurement.
  for (int i = 0; i < 1000; ++i) MeterTick(counting, clock);
  const long before = ResidentKilobytes();
  for (int i = 0; i < 1000000; ++i) MeterTick(counting, clock);
  // Even one byte kept per tick would add up to about 977 kB, well over this limit, while 256 kB
  // leaves room for ordinary fluctuation.
  EXPECT_LE(ResidentKilobytes() - before, 256) << "kB grown over a million ticks";
  // Shows that the view did get texts, so flat memory is not the result of ticks that did nothing.
  EXPECT_GT(counting.bytes, 0u);
}

}  // namespace
}  // namespace tovrel
