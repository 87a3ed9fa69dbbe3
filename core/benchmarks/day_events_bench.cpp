// One day of the Sun's and the Moon's cells for one place, as the Main
// screen computes them on every change of date, and a week of the Clocks
// table. The ship stands still at 50° N, 5° W.
#include <benchmark/benchmark.h>

#include "core/moon_day.h"
#include "core/sun_day.h"
#include "core/observer_corrections.h"
#include "core/positions.h"
#include "core/tests/day_standins.h"

namespace {

struct Place {
  mv::test::Test_Context ctx;
  Place() {
    ctx.lat = 50 / mv::Deg_Per_Rad;
    ctx.lon = -5 / mv::Deg_Per_Rad;
    mv::Day_Sources.Bind(&ctx);
  }
};

void BM_Main_Sun_Day(benchmark::State& state) {
  Place place;
  mv::Cell_Sheet sheet(21, std::vector<std::string>(6));
  for (auto _ : state) {
    mv::Sun_Day_Held sun = mv::Calc_Sun_MerPass_Alt(8845.0);
    mv::Calc_Sun_RiseSet_Twilights(sun, sheet);
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_Main_Sun_Day)->Unit(benchmark::kMillisecond);

void BM_Main_Moon_Day(benchmark::State& state) {
  Place place;
  mv::Cell_Sheet sheet(21, std::vector<std::string>(6));
  for (auto _ : state) {
    const mv::Moon_Day_Held moon = mv::Calc_Moon_MerPass_Entry(8845.0);
    mv::Calc_Moon_RiseSet_Cells(moon, sheet);
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_Main_Moon_Day)->Unit(benchmark::kMillisecond);

void BM_Main_Sun_And_Moon_Day(benchmark::State& state) {
  Place place;
  place.ctx.settings.StdRiseSet = static_cast<std::uint8_t>(state.range(0));
  mv::Cell_Sheet sheet(21, std::vector<std::string>(6));
  for (auto _ : state) {
    mv::Sun_Day_Held sun = mv::Calc_Sun_MerPass_Alt(8845.0);
    mv::Calc_Sun_RiseSet_Twilights(sun, sheet);
    const mv::Moon_Day_Held moon = mv::Calc_Moon_MerPass_Entry(8845.0);
    mv::Calc_Moon_RiseSet_Cells(moon, sheet);
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_Main_Sun_And_Moon_Day)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Clocks_Week(benchmark::State& state) {
  Place place;
  place.ctx.table = mv::Day_Table::Run_Of_Days;
  const std::vector<double> days{8845, 8846, 8847, 8848, 8849, 8850, 8851};
  const std::vector<std::int32_t> zones(days.size(), 0);
  mv::Cell_Sheet cells;
  for (auto _ : state) {
    mv::Clox_Sun_Day_Events(days, cells, zones);
    benchmark::DoNotOptimize(cells);
  }
}
BENCHMARK(BM_Clocks_Week)->Unit(benchmark::kMillisecond);

}  // namespace
