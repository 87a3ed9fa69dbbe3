// The voyage-plan screen's recomputation of a plan (a new plan's eleven
// rows, and a long one): legs, texts, cell
// texts and the drawing of the whole table, without a window.
#include <benchmark/benchmark.h>

#include "app/drawing/drawing_objects.h"
#include "app/shell/shell.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "voyage/nav_plan_screen.h"

namespace mv {
namespace {

void BM_NavPlan_CalcDates(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "voyage_bench";
  static char* argv[] = {name, nullptr};
  App::Init(argc, argv);
  Fixed_Environment env;
  Set_Environment(&env);
  Dc main_dc = Dc::Create_Memory();
  Create_Drawing_Objects_On(main_dc);
  New_Voyage_Plan(9497.0, 0, 6.0F);
  const auto n = static_cast<std::size_t>(state.range(0));
  Way_Points.assign(n, Way_Point{});
  Way_Point_Texts.assign(n, Way_Point_Text{});
  for (std::size_t i = 0; i < Way_Points.size(); ++i) {
    Way_Points[i].Lat = 30.0 / Deg_Per_Rad;
    Way_Points[i].Longt = (-170.0 + static_cast<double>(i) * 0.5) / Deg_Per_Rad;
    Way_Points[i].Desc = "Waypoint " + std::to_string(i);
    Way_Points[i].Speed = 6.0F;
    Way_Points[i].Initialised = VB_TRUE;
  }
  {
    cNavPlan plan(nullptr);
    Current_Kind = "NavPlan";  // drawn as the screen shown
    plan.Engine().MyOwner = &plan;
    plan.Columns_Set_Working_Arrays();
    for (auto _ : state) {
      plan.CalcDates();
      benchmark::DoNotOptimize(plan.MyDataLabels().data());
    }
  }
  Current_Kind.clear();
  Delete_GDI_Objects(main_dc);
  Set_Environment(nullptr);
}
BENCHMARK(BM_NavPlan_CalcDates)->Arg(11)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
