// Recomputing the Main screen's day sheet and a full Solar Bodies table,
// as CalcDates does on every change of date or settings.
#include <benchmark/benchmark.h>

#include "app/tables/column_helpers.h"
#include "app/shell/shell.h"
#include "app/settings/user_data.h"
#include "core/calendar.h"
#include "core/dead_reckoning.h"
#include "core/navplan.h"
#include "screens/body_table.h"
#include "screens/date_field.h"
#include "screens/main_sheet.h"
#include "screens/screen_state.h"

namespace mv {
namespace {

SYSTEMTIME Start() {
  SYSTEMTIME st{};
  st.wYear = 2026;
  st.wMonth = 12;
  st.wDay = 13;
  st.wHour = 19;
  st.wMinute = 30;
  return st;
}

void Observer() {
  User_Settings = Default_User_Data(User_Data{});
  Current_Kind = "Splash";
}

void BM_Main_Screen_Recompute(benchmark::State& state) {
  Observer();
  Plain_Date_Field dates;
  dates.MyTime(Date_To_J2000(Start(), false));
  Cell_Sheet sheet;
  VBool warning = VB_FALSE;
  for (auto _ : state) {
    Calc_Position_Sheet(sheet, dates, 5, warning);
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_Main_Screen_Recompute)->Unit(benchmark::kMillisecond);

// The same day with the ship dead-reckoned along a plan of 40 waypoints
// (each Sun and Moon search asks the plan for the ship at every trial
// instant); with 1, the plan broken by a blank longitude at its fifth
// waypoint, so that the day lies past the gap and nothing is known.
void BM_Main_Screen_Recompute_Along_A_Plan(benchmark::State& state) {
  Observer();
  Plain_Date_Field dates;
  dates.MyTime(Date_To_J2000(Start(), false));
  New_Voyage_Plan(Date_To_J2000(Start(), false) - 3, 0, 10.0F);
  Way_Points.resize(40);
  Way_Point_Texts.resize(40);
  for (std::size_t i = 0; i < Way_Points.size(); ++i) {
    Way_Points[i].Lat = (40.0 + 0.3 * static_cast<double>(i)) / Deg_Per_Rad;
    Way_Points[i].Longt = (-10.0 - 0.5 * static_cast<double>(i)) / Deg_Per_Rad;
    Way_Points[i].Speed = 10.0F;
    Way_Points[i].Initialised = VB_TRUE;
  }
  if (state.range(0) == 1) {
    Way_Points[4].Longt = 0;
    Way_Points[4].Longt_Blank = true;
  }
  Calc_Plan_Legs();
  User_Settings.DRMode = 2;
  Cell_Sheet sheet;
  VBool warning = VB_FALSE;
  for (auto _ : state) {
    Calc_Position_Sheet(sheet, dates, 5, warning);
    benchmark::DoNotOptimize(sheet);
  }
  User_Settings.DRMode = 0;
}
BENCHMARK(BM_Main_Screen_Recompute_Along_A_Plan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Body 1 the Sun, 3 the Moon, 8 Saturn; steps of an hour (25 rows) and a
// minute (60 rows, the largest table).
void BM_Solar_Bodies_Table(benchmark::State& state) {
  Observer();
  Body_Table_Body = static_cast<std::int32_t>(state.range(0));
  Body_Step_Unit = state.range(1) == 0 ? "Hour" : "Minute";
  Cell_Sheet data;
  VBool warning = VB_FALSE;
  for (auto _ : state) {
    Calc_Body_Table(Start(), false, 0, 15, data, warning);
    benchmark::DoNotOptimize(data);
  }
  state.counters["rows"] = static_cast<double>(data.size());
}
BENCHMARK(BM_Solar_Bodies_Table)
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({8, 0})
    ->Args({3, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
