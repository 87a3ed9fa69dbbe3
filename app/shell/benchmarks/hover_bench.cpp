// The main window's hover tests for one pointer message on a full-screen
// AltAz table (what every mouse move costs while no pop-up is pending), and
// the pop-up's picture built at the second tick.
#include <benchmark/benchmark.h>

#include "app/hover/hover_help.h"
#include "app/hover/main_hover.h"
#include "app/shell/tests/table_fake.h"
#include "app/settings/user_data.h"

namespace {

using namespace mv;
using namespace mv::testing;

void BM_Main_Hover_Tests(benchmark::State& state) {
  Table_Env env(1920, 1920, 1017);
  Fake_Table t("AltAz", 400, 19, 90);
  env.Show(t);
  User_Settings.HelpLevel = 0;
  const RECT h = Main_Heading_Hot_Rects[17];
  const int x = (h.Left + h.Right) / 2, y = Main_Headings_Hot_Rect.Top + 5;
  for (auto _ : state) benchmark::DoNotOptimize(Main_Hover_Key(Gather_Main_Hover_View(), x, y));
}
BENCHMARK(BM_Main_Hover_Tests)->Unit(benchmark::kMicrosecond);

void BM_Build_Two_Line_Picture(benchmark::State& state) {
  Table_Env env(1920, 1920, 1017);
  const Help_Lines lines = Help_Pad({"Time of arrival - Calculated or manual input",
                                     "Manual input adjusts speed of unlocked rows"},
                                    false);
  const Help_Drawing d = Shared_Help_Drawing();
  for (auto _ : state) benchmark::DoNotOptimize(Help_Draw_Picture(lines, d));
}
BENCHMARK(BM_Build_Two_Line_Picture)->Unit(benchmark::kMicrosecond);

}  // namespace
