// The printed eclipse map of 12 Aug 2026 on an A4 page at 600 dpi, the
// whole path of the shadow and one instant, beside the same drawings on
// the screen's map: the page draws the screen's routines on a map some
// five times wider and higher. Only the page is drawn here; handing it to
// a printer is the platform's (platform/benchmarks/print_page_bench.cpp).
#include <benchmark/benchmark.h>

#include "eclipses/benchmarks/eclipse_bench_ground.h"
#include "eclipses/eclipse_panel.h"
#include "eclipses/eclipse_print.h"
#include "eclipses/solar_map.h"
#include "platform/printer.h"

namespace {

// A4 at 600 dpi less a printer's unprintable border.
constexpr int Page_W = 4724, Page_H = 6772;

struct Setup : eclipse_bench::Eclipse_Ground {
  Setup() : Eclipse_Ground(2026, 2) {  // Aug 12, total
    mv::Printers::Current().Orientation = mv::DMORIENT_PORTRAIT;
    page = mv::Bitmap::Create_Rgb(Page_W, Page_H);
    mv::LOGFONT lf;
    lf.lfHeight = -67;  // 8 points
    std_font = mv::Font::Create(lf);
    lf.lfHeight = -100;
    lf.lfWeight = 700;
    hdr_font = mv::Font::Create(lf);
  }
  void Print() {
    mv::Dc dc = mv::Dc::On_Bitmap(page);
    mv::cPrint_Eclipses p;
    p.pDC = &dc;
    p.pWidth = Page_W;
    p.pHeight = Page_H;
    p.pStdFont = std_font;
    p.pHdrFont = hdr_font;
    p.My_rTitle(mv::RECT{0, 10, Page_W, 130});
    p.Print_Page();
  }
  mv::Bitmap page;
  mv::Font std_font, hdr_font;
};

Setup& Once() {
  static Setup s;
  return s;
}

void BM_Screen_Map_Path(benchmark::State& state) {
  Once().Screen_Map();
  mv::Eclipse_Panel_Mode = mv::Panel_Path;
  for (auto _ : state) mv::Draw_Solar_Eclipse_Map();
}
BENCHMARK(BM_Screen_Map_Path)->Unit(benchmark::kMillisecond);

void BM_Printed_Map_Path(benchmark::State& state) {
  mv::Eclipse_Panel_Mode = mv::Panel_Path;
  for (auto _ : state) Once().Print();
}
BENCHMARK(BM_Printed_Map_Path)->Unit(benchmark::kMillisecond);

void BM_Printed_Map_Instant(benchmark::State& state) {
  mv::Eclipse_Panel_Mode = 4;
  mv::Eclipse_Select_Time = mv::Eclipse_Records[2].Events[3].JD;
  for (auto _ : state) Once().Print();
}
BENCHMARK(BM_Printed_Map_Instant)->Unit(benchmark::kMillisecond);

}  // namespace
