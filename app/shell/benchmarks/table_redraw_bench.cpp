// Redraw of a full-screen table (1920 x 1080 screen, full-screen client
// 1920 x 1017) after a scroll: the first shown row moves by one, the data
// region is laid out again and the window repaints from the bitmaps.
#include <benchmark/benchmark.h>

#include "app/shell/tests/table_fake.h"

namespace {

using namespace mv;
using namespace mv::testing;

void BM_Redraw_After_Scroll(benchmark::State& state) {
  Table_Env env(1920, 1920, 1017);
  Fake_Table t("AltAz", 400, 20, 110);
  env.Show(t);
  long top = 0;
  for (auto _ : state) {
    top = top == 0 ? 1 : 0;
    env.input->SysMsg_VChange(top);
    env.window->Update_Now();
  }
  state.counters["paints"] = env.window->paints;
}
BENCHMARK(BM_Redraw_After_Scroll)->Unit(benchmark::kMicrosecond);

void BM_Redraw_After_Column_Shift(benchmark::State& state) {
  Table_Env env(1920, 1920, 1017);
  Fake_Table t("AltAz", 400, 20, 110);
  env.Show(t);
  long d = 1;
  for (auto _ : state) {
    env.input->HScroll_Auto(d);
    d = -d;
    env.window->Update_Now();
  }
}
BENCHMARK(BM_Redraw_After_Column_Shift)->Unit(benchmark::kMicrosecond);

// The cells drawn anew (a recompute), for comparison.
void BM_Draw_Cells_Full_Table(benchmark::State& state) {
  Table_Env env(1920, 1920, 1017);
  Fake_Table t("AltAz", 40, 20, 110);
  env.Show(t);
  for (auto _ : state) t.engine.Draw_Text_in_Black();
}
BENCHMARK(BM_Draw_Cells_Full_Table)->Unit(benchmark::kMicrosecond);

}  // namespace
