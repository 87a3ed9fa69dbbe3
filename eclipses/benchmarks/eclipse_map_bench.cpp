// Drawing the 2024 Apr 8 eclipse on the world map: the whole path (one
// penumbra outline a minute for five hours, one umbra outline a minute of
// the central phase), one instant with its night region, and the whole
// eclipse page as a click redraws it.
#include <benchmark/benchmark.h>

#include "app/drawing/drawing_objects.h"
#include "core/time_zone.h"
#include "eclipses/eclipse_panel.h"
#include "eclipses/eclipse_view.h"
#include "eclipses/lunations.h"
#include "eclipses/solar_map.h"
#include "platform/environment.h"

namespace {

class Year_Source : public mv::Lunations_Source {
 public:
  std::int32_t AllColumns() const override { return 9; }
  std::int32_t Year() const override { return 2024; }
};

struct Setup {
  Setup() {
    env.Full_CX = 1280;
    env.Full_CY = 1000;
    mv::Set_Environment(&env);
    main_dc = mv::Dc::Create_Memory();
    main_dc.Select(mv::Bitmap::Create_Rgb(10, 10));
    mv::Create_GDI_Objects(main_dc);
    mv::Init_Drawing_Metrics(main_dc);
    mv::TZ_Bias = 0;
    mv::Cell_Sheet table;
    mv::Calc_Lunations_Eclipses(Year_Source(), table);
    mv::Eclipse_Index = 1;  // Apr 8, total
    mv::Make_Eclipse_Map_Bitmap(921, 630);
    mv::Eclipse_Map_Mem_DC().Select(mv::Eclipse_Map_Work_Bmp);
  }
  mv::Fixed_Environment env;
  mv::Dc main_dc;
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
