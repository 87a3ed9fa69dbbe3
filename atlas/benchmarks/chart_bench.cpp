// Drawing a whole chart: the whole-sky equatorial chart and the horizon
// chart to magnitude 6 (the default background limit), with guides, names
// and constellation labels, on a 1280 x 700 chart area (bitmap 3840 x 2100).
#include <benchmark/benchmark.h>

#include "atlas/tests/atlas_fixture.h"

namespace {

void Ready(benchmark::State& state) {
  std::string error;
  if (!mv::atlas_test::Atlas_Ready(1280, 700, &error)) state.SkipWithError(error.c_str());
  mv::Atlas_Show_Constellations = mv::VB_TRUE;
}

void BM_Draw_Equatorial_Chart_Mag6(benchmark::State& state) {
  Ready(state);
  mv::Build_Equatorial_Projection();
  for (auto _ : state) mv::Draw_Atlas_Chart();
}
BENCHMARK(BM_Draw_Equatorial_Chart_Mag6)->Unit(benchmark::kMillisecond);

// The horizon chart or the north polar chart, centred on the bitmap.
void Circular_Chart(benchmark::State& state, bool horizon) {
  Ready(state);
  mv::Atlas_Equatorial = mv::VB_FALSE;
  mv::Atlas_Visible = horizon ? mv::VB_TRUE : mv::VB_FALSE;
  mv::Atlas_Centre_X = mv::Atlas_Bmp_Width / 2;
  mv::Atlas_Centre_Y = mv::Atlas_Bmp_Height / 2;
}

void BM_Draw_Horizon_Chart_Mag6(benchmark::State& state) {
  Circular_Chart(state, true);
  mv::Build_Horizon_Projection();
  for (auto _ : state) mv::Draw_Atlas_Chart();
}
BENCHMARK(BM_Draw_Horizon_Chart_Mag6)->Unit(benchmark::kMillisecond);

// The polar chart zoomed in by the magnifier on a point near the pole, 64
// times and as far as it goes (2048 times): up to hundreds of grid rings,
// nearly all of them passing far outside the bitmap. Should cost no more
// than the whole-sky charts.
void BM_Draw_Polar_Chart_Zoomed(benchmark::State& state) {
  Circular_Chart(state, false);
  for (std::int32_t zoom = 1; zoom < state.range(0); zoom *= 2)
    mv::Zoom_Circular_View(1, mv::Atlas_Bmp_Width / 2 + 40, mv::Atlas_Bmp_Height / 2 + 30, 1);
  for (auto _ : state) mv::Draw_Atlas_Chart();
}
BENCHMARK(BM_Draw_Polar_Chart_Zoomed)->Arg(64)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_Build_Equatorial_Projection_Mag6(benchmark::State& state) {
  Ready(state);
  for (auto _ : state) mv::Build_Equatorial_Projection();
}
BENCHMARK(BM_Build_Equatorial_Projection_Mag6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
