// The ship's position is asked for once per row or body in many tables
// (hundreds of times for one page): time it on a track and along a plan,
// and time a whole recomputation of a plan's legs.
#include <benchmark/benchmark.h>

#include "core/dead_reckoning.h"
#include "core/navplan.h"
#include "core/rhumb.h"

namespace {

constexpr double Day0 = 9647.5;

void BM_Calc_DR_Position_Track(benchmark::State& state) {
  mv::DR_Settings s{0.9F, -0.1F, 45.0F, 10.0F, Day0, mv::DR_Mode_Track};
  double jd = Day0;
  float lat, lon, course, speed;
  for (auto _ : state) {
    const mv::DR_Answer answer = mv::Calc_DR_Position(s, mv::Plan_Header{}, {}, jd, lat, lon, course, speed);
    benchmark::DoNotOptimize(answer);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
    jd += 1.0 / 1440;
    if (jd > Day0 + 30) jd = Day0;
  }
}
BENCHMARK(BM_Calc_DR_Position_Track);

struct Sample_Plan {
  mv::Plan_Header header;
  std::vector<mv::Way_Point> rows;
  std::vector<mv::Way_Point_Text> texts;
  Sample_Plan() {
    mv::New_Voyage_Plan(header, rows, texts, Day0, 0, 10.0F);
    rows.resize(40);
    texts.resize(40);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i].Lat = (40.0 + 0.3 * i) / mv::Deg_Per_Rad;
      rows[i].Longt = (-10.0 - 0.5 * i) / mv::Deg_Per_Rad;
      rows[i].Initialised = mv::VB_TRUE;
    }
    mv::Calc_Plan_Legs(header, rows, texts, nullptr);
  }
};

void BM_Calc_DR_Position_Plan(benchmark::State& state) {
  Sample_Plan p;
  mv::DR_Settings s;
  s.DRMode = mv::DR_Mode_Plan;
  double jd = p.header.ETD;
  float lat, lon, course, speed;
  for (auto _ : state) {
    const mv::DR_Answer answer = mv::Calc_DR_Position(s, p.header, p.rows, jd, lat, lon, course, speed);
    benchmark::DoNotOptimize(answer);
    benchmark::DoNotOptimize(lat);
    benchmark::DoNotOptimize(lon);
    jd += 1.0 / 1440;
    if (jd > p.header.ETA) jd = p.header.ETD;
  }
}
BENCHMARK(BM_Calc_DR_Position_Plan);

void BM_Calc_Plan_Legs_40_Rows(benchmark::State& state) {
  Sample_Plan p;
  auto variation = [](double, float, float lon) { return lon * 0.1F; };
  for (auto _ : state) {
    mv::Calc_Plan_Legs(p.header, p.rows, p.texts, variation);
    benchmark::DoNotOptimize(p.header.ETA);
  }
}
BENCHMARK(BM_Calc_Plan_Legs_40_Rows);

}  // namespace
