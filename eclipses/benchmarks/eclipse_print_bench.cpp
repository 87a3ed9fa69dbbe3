// The printed eclipse map of 12 Aug 2026 on an A4 page at 600 dpi, the
// whole path of the shadow and one instant, beside the same drawings on
// the screen's map: the page draws the screen's routines on a map some
// five times wider and higher. The page is drawn, and at one instant also
// drawn and handed to a PDF file as File > Print Eclipse hands it (the
// platform's part alone: platform/benchmarks/print_page_bench.cpp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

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
    Print_On(dc, Page_W, Page_H);
  }
  void Print_On(mv::Dc& dc, int w, int h) {
    mv::cPrint_Eclipses p;
    p.pDC = &dc;
    p.pWidth = w;
    p.pHeight = h;
    p.pStdFont = std_font;
    p.pHdrFont = hdr_font;
    p.My_rTitle(mv::RECT{0, 10, w, 130});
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

// One instant drawn on a page of a PDF file and the file written.
void BM_Printed_Map_Instant_To_Pdf(benchmark::State& state) {
  mv::Eclipse_Panel_Mode = 4;
  mv::Eclipse_Select_Time = mv::Eclipse_Records[2].Events[3].JD;
  const std::string file = (std::filesystem::temp_directory_path() / "bench_eclipse_page.pdf").string();
  mv::Printer_Settings pdf = mv::Printers::Defaults_Of(mv::Pdf_Printer_Name);
  pdf.Output_File = file;
  pdf.Orientation = mv::DMORIENT_PORTRAIT;
  for (auto _ : state) {
    mv::Print_Document doc(pdf);
    doc.Start_Doc("Marivane ~ Eclipse");
    doc.Start_Page();
    Once().Print_On(doc.DC(), doc.Geometry().Horz_Res, doc.Geometry().Vert_Res);
    doc.End_Page();
    doc.End_Doc();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_Printed_Map_Instant_To_Pdf)->Unit(benchmark::kMillisecond);

}  // namespace
