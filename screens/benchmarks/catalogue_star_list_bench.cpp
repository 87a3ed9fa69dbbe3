// The AltAz screen over the star catalogue: a refresh as CalcDates runs it
// (every listed place recomputed, then the sheet filled) for the
// navigational list and the list to magnitude 3.5, the clock moving a
// minute each time; and a sort from the pop-up menu with its refill.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/shell/catalogue_services.h"
#include "app/shell/shell.h"
#include "app/settings/user_data.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_startup.h"
#include "core/calendar.h"
#include "screens/catalogue_star_list.h"
#include "screens/screen_state.h"
#include "screens/star_sheet.h"

namespace mv {
namespace {

double Start_Day() {
  SYSTEMTIME st{};
  st.wYear = 2026;
  st.wMonth = 12;
  st.wDay = 13;
  st.wHour = 19;
  st.wMinute = 30;
  return Date_To_J2000(st, false);
}

// The catalogue loaded as at start-up, for the list choice asked.
void Start(std::int32_t option) {
  User_Settings = Default_User_Data(User_Data{});
  Now_JD = Start_Day();
  Use_Catalogue_Services();
  Initialise_Catalogue_Arrays();
  std::string error;
  if (!Catalogue_Startup_Load(&error)) {
    std::fprintf(stderr, "catalogue: %s\n", error.c_str());
    std::abort();
  }
  Star_List_Option = option;
  Alt_Above_10_Only = VB_FALSE;
}

// Range: the list choice (0 navigational stars, 1 to magnitude 3.5).
void BM_AltAz_Refresh(benchmark::State& state) {
  Start(static_cast<std::int32_t>(state.range(0)));
  Catalogue_Star_List list;
  Cell_Sheet sheet;
  VBool warning = VB_FALSE;
  for (auto _ : state) {
    Now_JD += 1.0 / 1440;
    Prepare_Star_Table(sheet, list, Now_JD, 17, warning);
    benchmark::DoNotOptimize(sheet);
  }
  state.counters["rows"] = static_cast<double>(sheet.size());
}
BENCHMARK(BM_AltAz_Refresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A name sort and the refill of the list to magnitude 3.5.
void BM_AltAz_Sort_And_Refill(benchmark::State& state) {
  Start(Star_List_To_Mag_3_5);
  Catalogue_Star_List list;
  Cell_Sheet sheet;
  VBool warning = VB_FALSE;
  Prepare_Star_Table(sheet, list, Now_JD, 17, warning);
  bool ascending = true;
  for (auto _ : state) {
    list.Sort("Name", ascending);
    ascending = !ascending;
    Fill_Star_Table(sheet, list, Now_JD, 17, warning);
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_AltAz_Sort_And_Refill)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
