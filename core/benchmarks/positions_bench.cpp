// The position routines sit under every table row and every step of the
// rising, setting and twilight searches: time one apparent Sun, Moon and
// planet at the complete level (and the quick levels for comparison), one
// altitude and azimuth, one refraction and one phase instant.
#include <benchmark/benchmark.h>

#include "core/alt_az.h"
#include "core/magnitude.h"
#include "core/moon_phase.h"
#include "core/positions.h"
#include "core/refraction.h"

namespace {

const mv::Time_Primer& Primer() {
  static const mv::Time_Primer p = mv::Calc_Time_Primer(3127.5);
  return p;
}

void BM_Sun_GHA_Dec(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(mv::Sun_GHA_Dec(level, Primer()));
}
BENCHMARK(BM_Sun_GHA_Dec)->Arg(0)->Arg(2);

void BM_Moon_GHA_Dec(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(mv::Moon_GHA_Dec(level, Primer()));
}
BENCHMARK(BM_Moon_GHA_Dec)->Arg(0)->Arg(2);

void BM_Planet_GHA_Dec_Jupiter(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  float sun_distance = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mv::Planet_GHA_Dec(mv::Body_Jupiter, level, Primer(), sun_distance));
  }
}
BENCHMARK(BM_Planet_GHA_Dec_Jupiter)->Arg(0)->Arg(2);

void BM_Pluto_GHA_Dec(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mv::Pluto_GHA_Dec(Primer()));
}
BENCHMARK(BM_Pluto_GHA_Dec);

void BM_Calc_Body_Alt_Az_Moon(benchmark::State& state) {
  const mv::Body_Position moon = mv::Moon_GHA_Dec(0, Primer());
  const float lat = 0.7f, lon = -1.2f;
  for (auto _ : state) benchmark::DoNotOptimize(mv::Calc_Body_Alt_Az(mv::Body_Moon_Lower, lat, lon, moon, mv::Program_Observer));
}
BENCHMARK(BM_Calc_Body_Alt_Az_Moon);

void BM_Refraction_From_True_Alt(benchmark::State& state) {
  double h = 0.01;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mv::Refraction_From_True_Alt(h, mv::Program_Observer));
    h = h > 0.15 ? 0.01 : h + 0.001;
  }
}
BENCHMARK(BM_Refraction_From_True_Alt);

void BM_Moon_New_JDE(benchmark::State& state) {
  double d = 3000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mv::Moon_New_JDE(d, 8e-10 * 65));
    d += 1.7;
  }
}
BENCHMARK(BM_Moon_New_JDE);

void BM_Body_Magnitude_Saturn(benchmark::State& state) {
  float sun_distance = 0;
  const mv::Body_Position s = mv::Planet_GHA_Dec(mv::Body_Saturn, 0, Primer(), sun_distance);
  for (auto _ : state) {
    float phase = 0;
    benchmark::DoNotOptimize(mv::Body_Magnitude(Primer().TDT, mv::Body_Saturn, sun_distance, s.Distance, phase));
  }
}
BENCHMARK(BM_Body_Magnitude_Saturn);

}  // namespace
