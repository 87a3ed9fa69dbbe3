// Drawing a computed opening into the window's bitmaps (the data layer,
// redrawn on every change of date) and one full paint of the window
// (copies of bitmap parts only).

#include <benchmark/benchmark.h>

#include "almanac/almanac_draw.h"
#include "almanac/almanac_window.h"
#include "almanac/tests/almanac_fixture.h"
#include "app/shell/shell.h"
#include "platform/application.h"

namespace {

void BM_Almanac_Draw_Data(benchmark::State& state) {
  mv::test::Ensure_Drawing_Objects();
  mv::Almanac_Page_Drawing d;
  d.Create_Page_Objects();
  d.Draw_Almanac_Lines();
  d.Prepare_LeftBmp();
  d.Prepare_Text();
  const mv::cAlmanac& page = mv::test::Page_Of(8936.5);  // 2024 June 20
  for (auto _ : state) {
    d.Draw_Days(8936.5, 20, 30);
    d.Draw_Data(page);
  }
}
BENCHMARK(BM_Almanac_Draw_Data)->Unit(benchmark::kMillisecond);

void BM_Almanac_Window_Paint(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "almanac_bench";
  static char* argv[] = {name, nullptr};
  mv::App::Init(argc, argv);
  mv::test::Ensure_Drawing_Objects();
  mv::Now_JD = 8936.5;
  mv::Open_Almanac_Window();
  mv::Window& w = mv::Almanac_Window()->Platform_Window();
  w.Set_Client_Size(1200, 900);
  for (auto _ : state) {
    w.Invalidate();
    w.Paint_Now();
  }
  mv::Release_Almanac_Window();
}
BENCHMARK(BM_Almanac_Window_Paint)->Unit(benchmark::kMillisecond);

}  // namespace
