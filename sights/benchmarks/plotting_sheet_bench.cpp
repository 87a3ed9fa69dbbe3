// Redrawing the plotting sheet: the whole sheet (1200 x 650 pixels, the
// window's canvas on a 1024-pixel screen) with seven position lines, their
// labels and arrow heads, the fix and the ellipse, as every reduction,
// zoom and choice of a body redraws it; and the worked calculation of a
// Sun sight (three Sun positions and the page drawn).
#include <benchmark/benchmark.h>

#include "app/drawing/drawing_objects.h"
#include "app/settings/user_data.h"
#include "platform/environment.h"
#include "sights/plotting_sheet.h"
#include "sights/sight_calc.h"
#include "sights/tests/hand_sight.h"

namespace mv {
namespace {

void Prepare() {
  static Fixed_Environment env;
  static Dc main_dc;
  static bool made = false;
  if (!made) {
    Set_Environment(&env);
    main_dc = Dc::Create_Memory();
    main_dc.Select(Bitmap::Create_Rgb(10, 10));
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = 400;
    Set_Face_Name(lf, "Arial");
    main_dc.Select(Font::Create(lf));
    Create_GDI_Objects(main_dc);
    Init_Drawing_Metrics(main_dc);
    made = true;
  }
  Init_Sight_Records(Program_Sights, 6);
  Program_Sights.DR.Lat = static_cast<float>(40 / Deg_Per_Rad);
  Program_Sights.DR.Longt = static_cast<float>(-70 / Deg_Per_Rad);
  for (int k = 0; k < 7; ++k)
    testing::Hand_Sight(Program_Sights, static_cast<std::size_t>(k), 1, static_cast<float>(k * 51),
                        static_cast<float>((k - 3) / ArcMin_Per_Rad), "Sun  LL");
}

void BM_Plot_Position_Lines(benchmark::State& state) {
  Prepare();
  Plot_Sheet sheet;
  sheet.W = 1200;
  sheet.H = 650;
  Bitmap bmp = Bitmap::Create_Rgb(sheet.W, sheet.H);
  Dc dc = Dc::On_Bitmap(bmp);
  dc.Select(Font_Current);
  for (auto _ : state) {
    Plot_Position_Lines(sheet, Program_Sights, dc);
    benchmark::DoNotOptimize(sheet.Fix_Lat);
  }
}
BENCHMARK(BM_Plot_Position_Lines)->Unit(benchmark::kMillisecond);

void BM_Worked_Calculation(benchmark::State& state) {
  Prepare();
  User_Settings = User_Data{};
  User_Settings.Lat = Program_Sights.DR.Lat;
  User_Settings.Longt = Program_Sights.DR.Longt;
  Sight_Data& s = Program_Sights.Sights[0];
  s.UTJD = 8938.125;
  s.SextantAlt = static_cast<float>(1.0931189092);
  cSightCalc calc;
  for (auto _ : state) {
    calc.Calc_Data();
    benchmark::DoNotOptimize(calc.ITPLat);
  }
}
BENCHMARK(BM_Worked_Calculation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mv
