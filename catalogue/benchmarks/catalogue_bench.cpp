// Growing the catalogue through all four tiers, and the apparent places of
// every star of the catalogue for one date (the star table's whole work).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/star_apparent_place.h"
#include "catalogue/star_catalogue.h"

namespace mv {
namespace {

void Load_All_Tiers() {
  std::string error;
  for (std::int32_t level = 1; level <= 4; ++level) {
    if (!Load_Star_Catalogue(level, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
  }
}

void BM_Load_All_Four_Tiers(benchmark::State& state) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  for (auto _ : state) {
    Load_All_Tiers();
    benchmark::DoNotOptimize(Star_Catalogue.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Star_Catalogue.size() * sizeof(Catalogue_Star)));
}
BENCHMARK(BM_Load_All_Four_Tiers)->Unit(benchmark::kMillisecond);

void BM_Apparent_Places_Of_Every_Star(benchmark::State& state) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  Load_All_Tiers();
  const std::int32_t last = Star_Catalogue_Upper_Bound();
  double day = 9800.5;  // 2026 Oct 31 noon UT
  for (auto _ : state) {
    day += 1.0 / 1440;  // a new date each time, so its quantities count too
    for (std::int32_t star = stardata::First_Star; star <= last; ++star) {
      double ra = 0, dec = 0;
      Star_Apparent_Place(star, ra, dec, day);
      benchmark::DoNotOptimize(ra);
      benchmark::DoNotOptimize(dec);
    }
  }
  state.SetItemsProcessed(state.iterations() * (last - stardata::First_Star + 1));
}
BENCHMARK(BM_Apparent_Places_Of_Every_Star)->Unit(benchmark::kMillisecond);

// The same places for the whole catalogue in one call, as the star table
// asks for them.
void BM_Apparent_Places_Of_Every_Star_At_Once(benchmark::State& state) {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  Load_All_Tiers();
  const std::int32_t last = Star_Catalogue_Upper_Bound();
  std::vector<double> ra(static_cast<std::size_t>(last) + 1), dec(ra.size());
  double day = 9800.5;
  for (auto _ : state) {
    day += 1.0 / 1440;
    Star_Apparent_Places(stardata::First_Star, last, day, ra.data(), dec.data());
    benchmark::DoNotOptimize(ra.data());
    benchmark::DoNotOptimize(dec.data());
  }
  state.SetItemsProcessed(state.iterations() * (last - stardata::First_Star + 1));
}
BENCHMARK(BM_Apparent_Places_Of_Every_Star_At_Once)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
