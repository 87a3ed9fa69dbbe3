// A plan as long as the voyage file allows (32,768 rows) opened on the
// voyage-plan screen: the file read, every leg and text worked out, the
// table laid out and drawn. Counters: the resident memory the open added
// (MB; the target is under 100) beside the time (the target is under 1 s).
// And a 500-row plan recomputed and drawn again (target under 20 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/drawing/drawing_objects.h"
#include "app/shell/shell.h"
#include "core/magnetic.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/undo.h"
#include "voyage/voyage_files.h"
#include "voyage/voyage_services.h"

namespace mv {
namespace {

// Resident memory of the process, megabytes.
double Resident_MB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Rows a tenth of a degree apart along 30° N westward from 170° E (round
// the world and more for the longest plan), each
// named and numbered, at 12 knots, with the world magnetic model answering
// as in the program.
void Lay_Out_Plan(std::size_t rows) {
  New_Voyage_Plan(9497.0, 0, 12.0F);
  Way_Points.assign(rows, Way_Point{});
  Way_Point_Texts.assign(rows, Way_Point_Text{});
  for (std::size_t i = 0; i < rows; ++i) {
    Way_Point& w = Way_Points[i];
    w.Lat = (30.0 + static_cast<double>(i % 7) * 0.01) / Deg_Per_Rad;
    w.Longt = std::remainder(170.0 - static_cast<double>(i) * 0.1, 360.0) / Deg_Per_Rad;
    w.Desc = "Mark " + std::to_string(i);
    w.WptNo = static_cast<std::int16_t>(i % 32000 + 1);
    w.Speed = 12.0F;
    w.Initialised = VB_TRUE;
  }
}

struct Screen_Bench {
  Screen_Bench() {
    static int argc = 1;
    static char name[] = "voyage_bench";
    static char* argv[] = {name, nullptr};
    App::Init(argc, argv);
    Set_Environment(&env);
    Create_Drawing_Objects_On(main_dc);
    Plan_Commands.Bind(&Voyage_Plan_Commands());
    Plan_Undo.Bind(&Voyage_Undo());
  }
  ~Screen_Bench() {
    Current_Kind.clear();
    Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
  }
  Fixed_Environment env;
  Dc main_dc = Dc::Create_Memory();
};

void BM_NavPlan_Open(benchmark::State& state) {
  Screen_Bench bench;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("mv_large_plan_" + std::to_string(getpid()) + ".Voy")).string();
  {
    Lay_Out_Plan(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!Encode_Voyage_File(Current_Plan, Way_Points, Plan_Name_List, bytes, reason)) {
      state.SkipWithError(reason.c_str());
      return;
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  // The program as it starts: a new plan on the screen shown.
  New_Voyage_Plan(9497.0, 0, 12.0F);
  double added_mb = 0.0;
  {
    cNavPlan plan(nullptr);
    Current_Kind = "NavPlan";
    plan.Load();
    for (auto _ : state) {
      state.PauseTiming();
      New_Voyage_Plan(9497.0, 0, 12.0F);
      plan.Load();
      const double before = Resident_MB();
      state.ResumeTiming();
      const bool loaded = Load_Voyage_File(path);
      state.PauseTiming();
      if (!loaded) {
        state.SkipWithError("the plan did not load");
        break;
      }
      added_mb = std::max(added_mb, Resident_MB() - before);
      state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(Way_Points.size());
    state.counters["added_MB"] = added_mb;
  }
  std::filesystem::remove(path);
}
// 2,048 rows as well, to see how the cost grows with the plan.
BENCHMARK(BM_NavPlan_Open)->Arg(2048)->Arg(32768)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavPlan_Recompute_And_Draw_500_Rows(benchmark::State& state) {
  Screen_Bench bench;
  Lay_Out_Plan(500);
  {
    cNavPlan plan(nullptr);
    Current_Kind = "NavPlan";
    plan.Load();
    for (auto _ : state) {
      plan.CalcDates();
      benchmark::DoNotOptimize(plan.Engine().Data_Bitmap());
    }
  }
}
BENCHMARK(BM_NavPlan_Recompute_And_Draw_500_Rows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
