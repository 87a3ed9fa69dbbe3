// Cost of one magnetic variation: the synthesis with the epoch pair held,
// and a call that has to change the pair first.
#include <benchmark/benchmark.h>

#include "magvar/magvar.h"

namespace {

mv::MagPrimer Place(double t) {
  mv::MagPrimer p;
  p.t = t;
  p.Lat = 0.8988f;     // 51.5 N
  p.Longt = -0.0017f;  // 0.1 W
  return p;
}

void BM_MyMagData_SamePair(benchmark::State& state) {
  auto m = mv::Create_MagVar();
  mv::MagData d;
  double t = 3652.5;
  for (auto _ : state) {
    t += 0.001;  // a new moment each call, within the one pair
    m->MyMagData(Place(t), d);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_MyMagData_SamePair);

void BM_MyMagData_NewPairEachCall(benchmark::State& state) {
  auto m = mv::Create_MagVar();
  mv::MagData d;
  bool early = false;
  for (auto _ : state) {
    early = !early;
    m->MyMagData(Place(early ? -20000.0 : 3652.5), d);  // 1945 and 2010
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_MyMagData_NewPairEachCall);

// From 2010 a call in the year of passing from one model to the next loads
// both models and works out the straight line between them.
void BM_MyMagData_YearOfPassingEachCall(benchmark::State& state) {
  auto m = mv::Create_MagVar();
  mv::MagData d;
  bool early = false;
  for (auto _ : state) {
    early = !early;
    m->MyMagData(Place(early ? 7122.375 : 9039.9375), d);  // 2019.5 and 2024.75
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_MyMagData_YearOfPassingEachCall);

}  // namespace
