// Building the whole star and body table (every star of the four tiers:
// apparent places, hour angles, names and designations, altitudes) and
// sorting a list of every row by each kind of column.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>

#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/tests/fixed_catalogue_context.h"
#include "catalogue/catalogue_numbers.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/data_tables.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/star_table_sort.h"

namespace mv {
namespace {

constexpr double Bench_Day = 9800.5;  // 2026 Oct 31 noon UT

void Check(bool ok, const std::string& error) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
}

// The start-up load, then every tier.
void Load_Everything() {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  static testing_support::Fixed_Catalogue_Context context(Bench_Day, 0.8F, -0.1F);
  Catalogue_Services.Bind(&context);
  Initialise_Catalogue_Arrays();
  std::string error;
  Check(Catalogue_Startup_Load(&error), error);
  Check(Load_Catalogue_Through(stardata::Last_Star, &error), error);
}

// From the start-up table (rows to magnitude 3.5) to every star computed.
void BM_Build_Whole_Star_Table(benchmark::State& state) {
  Load_Everything();
  for (auto _ : state) {
    state.PauseTiming();
    Initialise_Star_Table();
    state.ResumeTiming();
    Stars_Array_Init(stardata::Last_Star);
    Stars_Calc_Range(0, stardata::Last_Star);
    benchmark::DoNotOptimize(Star_Table.data());
  }
  state.SetItemsProcessed(state.iterations() * (stardata::Last_Star + 1));
}
BENCHMARK(BM_Build_Whole_Star_Table)->Unit(benchmark::kMillisecond);

// A new minute: hour angles and altitudes of every row, places kept.
void BM_Refresh_Whole_Star_Table(benchmark::State& state) {
  Load_Everything();
  Stars_Array_Init(stardata::Last_Star);
  Stars_Calc_Range(0, stardata::Last_Star);
  std::vector<std::int32_t> rows(static_cast<std::size_t>(stardata::Last_Star) + 1);
  std::iota(rows.begin(), rows.end(), 0);
  double day = Bench_Day;
  for (auto _ : state) {
    day += 1.0 / 1440;
    Bodies_Calc_Positions(0, stardata::Last_Star, rows, day);
    benchmark::DoNotOptimize(Star_Table.data());
  }
  state.SetItemsProcessed(state.iterations() * (stardata::Last_Star + 1));
}
BENCHMARK(BM_Refresh_Whole_Star_Table)->Unit(benchmark::kMillisecond);

// Sorting a list of every row of the whole table.
void BM_Sort_Whole_Table(benchmark::State& state, const char* key) {
  static bool loaded = false;
  if (!loaded) {
    Load_Everything();
    std::string error;
    Check(Load_HD_Numbers(&error), error);
    Check(Load_Tycho_Numbers(&error), error);
    Stars_Array_Init(stardata::Last_Star);
    Stars_Calc_Range(0, stardata::Last_Star);
    loaded = true;
  }
  std::vector<std::int32_t> all(static_cast<std::size_t>(stardata::Last_Star) + 1);
  std::iota(all.begin(), all.end(), 0);
  Star_List_Option = Star_List_By_SHA_Dec;
  for (auto _ : state) {
    state.PauseTiming();
    Star_Sort_Order = all;
    state.ResumeTiming();
    Stars_Sort_Key(key, true);
    benchmark::DoNotOptimize(Star_Sort_Order.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, Mag, "Mag")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, Az, "Az")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, MagAz, "MagAz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, Radius, "Radius")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, HD, "HD")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, Tycho, "Tycho")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, Desig, "Desig")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, Name, "Name")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort_Whole_Table, Constellation, "Constellation")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
