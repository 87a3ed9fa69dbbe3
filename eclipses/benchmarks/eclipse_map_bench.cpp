// Drawing the 2024 Apr 8 eclipse on the world map: the whole path (one
// penumbra outline a minute for five hours, one umbra outline a minute of
// the central phase), one instant with its night region, and the whole
// eclipse page as a click redraws it.
#include <benchmark/benchmark.h>

#include "eclipses/benchmarks/eclipse_bench_ground.h"
#include "eclipses/eclipse_panel.h"
#include "eclipses/solar_map.h"

namespace {

struct Setup : eclipse_bench::Eclipse_Ground {
  Setup() : Eclipse_Ground(2024, 1) { Screen_Map(); }  // Apr 8, total
};

Setup& Once() {
  static Setup s;
  return s;
}

void BM_Solar_Map_Path(benchmark::State& state) {
  Once();
  mv::Eclipse_Panel_Mode = mv::Panel_Path;
  for (auto _ : state) mv::Draw_Solar_Eclipse_Map();
}
BENCHMARK(BM_Solar_Map_Path)->Unit(benchmark::kMillisecond);

void BM_Solar_Map_Instant(benchmark::State& state) {
  Once();
  mv::Eclipse_Panel_Mode = 4;
  mv::Eclipse_Select_Time = mv::Eclipse_Records[1].Events[3].JD;
  for (auto _ : state) mv::Draw_Solar_Eclipse_Map();
}
BENCHMARK(BM_Solar_Map_Instant)->Unit(benchmark::kMillisecond);

void BM_Eclipse_Page_Redraw(benchmark::State& state) {
  Once();
  mv::Show_Map = mv::VB_TRUE;
  mv::Eclipse_Panel_Mode = 4;
  for (auto _ : state) mv::Draw_Eclipse_Panel();
}
BENCHMARK(BM_Eclipse_Page_Redraw)->Unit(benchmark::kMillisecond);

}  // namespace
