// Costs of the voyage code on a long plan and a month of the clocks table.
#include <benchmark/benchmark.h>

#include "app/settings/user_data.h"
#include "app/tables/current_screen.h"
#include "core/tests/day_standins.h"
#include "core/tests/fixed_computer_clock.h"
#include "core/time_zone.h"
#include "platform/timezone.h"
#include "core/navplan.h"
#include "voyage/clocks.h"
#include "voyage/plan_texts.h"
#include "voyage/voyage_files.h"

namespace mv {
namespace {

// A plan of 500 waypoints a degree of longitude apart along 30° N.
void Long_Plan() {
  New_Voyage_Plan(9497.0, 0, 6.0F);
  Way_Points.assign(500, Way_Point{});
  Way_Point_Texts.assign(500, Way_Point_Text{});
  for (std::size_t i = 0; i < Way_Points.size(); ++i) {
    Way_Points[i].Lat = 30.0 / Deg_Per_Rad;
    Way_Points[i].Longt = (-170.0 + static_cast<double>(i) * 0.5) / Deg_Per_Rad;
    Way_Points[i].Desc = "Waypoint " + std::to_string(i);
  }
  Refresh_Plan_Display();
}

void BM_Voyage_File_Encode_Decode(benchmark::State& state) {
  Long_Plan();
  std::vector<std::uint8_t> bytes;
  std::string reason;
  Voyage_File_Plan plan;
  for (auto _ : state) {
    Encode_Voyage_File(Current_Plan, Way_Points, Plan_Name_List, bytes, reason);
    Decode_Voyage_File(bytes, plan, reason);
    benchmark::DoNotOptimize(plan.Rows.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Voyage_File_Encode_Decode);

void BM_Plan_Texts(benchmark::State& state) {
  // Arrivals are dated in the plan's calendar.
  Long_Plan();
  for (auto _ : state) {
    Format_Plan_Courses();
    Format_Plan_Times();
    benchmark::DoNotOptimize(Way_Point_Texts.data());
  }
}
BENCHMARK(BM_Plan_Texts);

// A ship resting at 0° N 0° E for the Sun's events of the table's days,
// dated in the Gregorian calendar.
struct Resting_Ship {
  test::Test_Context ship;
  Seam_Binding<Day_Context> bound{Day_Sources, ship};
};

void BM_Clocks_Month(benchmark::State& state) {
  // The month ahead from 1 January 2026 (no Clocks screen: from the date
  // of the program's time).
  Resting_Ship resting;
  User_Settings.DRMode = 0;
  TZ_Bias = 0;
  Now_JD = 9497.0;
  Cell_Sheet table;
  for (auto _ : state) {
    Clox_Fill_Table(table);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_Clocks_Month)->Unit(benchmark::kMillisecond);

void BM_Clocks_Month_Following_The_Computer(benchmark::State& state) {
  // The same month with the zone following the computer, each day's zone
  // asked of the system's zone database, as the program asks it (run with
  // TZ=Pacific/Auckland for a zone with summer time).
  Resting_Ship resting;
  testing_support::Pinned_Computer_Clock computer;
  computer->Zone_At = [](double ut, TIME_ZONE_INFORMATION& z) {
    return Read_System_Time_Zone_At(Unix_Msecs_Of_J2000(ut), z);
  };
  computer->Zone_Answer = computer->Zone_At(9497.0, computer->Zone);
  User_Settings.DRMode = 0;
  User_Settings.AutoTZ = VB_TRUE;
  TZ_Bias = Computer_Zone_Offset_At(9497.0);
  Now_JD = 9497.0;
  Cell_Sheet table;
  for (auto _ : state) {
    Clox_Fill_Table(table);
    benchmark::DoNotOptimize(table.data());
  }
  User_Settings.AutoTZ = VB_FALSE;
}
BENCHMARK(BM_Clocks_Month_Following_The_Computer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
