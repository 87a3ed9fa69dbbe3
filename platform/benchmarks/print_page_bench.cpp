// One printed A4 page at 600 dpi into a PDF file: a table page (black text
// and rules) and a colour page (the same with an eclipse map in colour),
// drawn, handed to the printer and written. Beside each, the page handed
// over the way it was before (Qt's own conversions to a one-bit picture,
// colour as a JPEG picture), so one run compares the two on the same load.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/qt_internal.h"

namespace {

using namespace mv;

std::string Out(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

Printer_Settings Pdf(const std::string& file) {
  Printer_Settings s = Printers::Defaults_Of(Pdf_Printer_Name);
  s.Output_File = file;
  return s;
}

// A table page: a title, fifty rows of eight columns, rules; with `colour`
// an eclipse map in the palette's colours above it.
void Draw_Page(Dc& dc, int w, int h, bool colour) {
  LOGFONT lf;
  lf.lfHeight = -67;
  Font text = Font::Create(lf);
  lf.lfHeight = -100;
  lf.lfWeight = 700;
  Font title = Font::Create(lf);
  dc.Set_Bk_Mode(TRANSPARENT);
  dc.Select(title);
  dc.Text_Out(200, 100, "Solar Bodies for 13 December 2026");
  dc.Select(text);
  dc.Select(Pen::Create(PS_SOLID, 3, RGB(0, 0, 0)));
  int top = 400;
  if (colour) {
    dc.Select(Brush::Solid(RGB(183, 204, 225)));
    dc.Rectangle(100, 300, w - 100, 3300);
    dc.Select(Brush::Solid(RGB(204, 204, 204)));
    for (int i = 0; i < 12; ++i) dc.Ellipse(300 + 300 * i, 600 + 150 * i, 1300 + 300 * i, 1400 + 150 * i);
    dc.Select(Brush::Solid(RGB(255, 0, 0)));
    dc.Ellipse(2000, 1500, 2600, 2100);
    top = 3500;
  }
  const int row = 2 * 80;
  for (int r = 0; r < (h - top - 200) / row; ++r) {
    int y = top + r * row;
    for (int c = 0; c < 8; ++c) dc.Text_Out(150 + c * (w - 300) / 8, y + 40, "  23\xC2\xB0 42'.3 N");
    dc.Move_To(100, y);
    dc.Line_To(w - 100, y);
  }
}

void Print_One_Page(benchmark::State& state, bool colour) {
  const std::string file = Out(colour ? "bench_colour_page.pdf" : "bench_table_page.pdf");
  for (auto _ : state) {
    Print_Document doc(Pdf(file));
    doc.Start_Doc("page");
    doc.Start_Page();
    Draw_Page(doc.DC(), doc.Geometry().Horz_Res, doc.Geometry().Vert_Res, colour);
    doc.End_Page();
    doc.End_Doc();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

// The way pages went to the printer before: Qt's conversions, and colour
// pages as JPEG pictures.
void Old_Hand_Over(QPainter& painter, const QImage& img, const QRectF& target) {
  if (img.allGray()) {
    const QImage grey = img.convertToFormat(QImage::Format_Grayscale8);
    std::int64_t mid = 0;
    for (int y = 0; y < grey.height(); ++y) {
      const uchar* line = grey.constScanLine(y);
      for (int x = 0; x < grey.width(); ++x)
        if (line[x] > 16 && line[x] < 240) ++mid;
    }
    bool grey_areas = mid * 50 > static_cast<std::int64_t>(grey.width()) * grey.height();
    QImage mono = img.convertToFormat(QImage::Format_Mono,
                                      Qt::MonoOnly | (grey_areas ? Qt::OrderedDither : Qt::ThresholdDither));
    if (mono.colorCount() == 2 && qGray(mono.color(0)) > qGray(mono.color(1))) mono.invertPixels();
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    painter.drawImage(target, mono);
  } else {
    painter.drawImage(target, img);
  }
}

void Print_One_Page_Before(benchmark::State& state, bool colour) {
  const std::string file = Out(colour ? "bench_colour_page_before.pdf" : "bench_table_page_before.pdf");
  Ensure_Gui();
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(600);
    QRectF page = printer.pageRect(QPrinter::DevicePixel);
    Bitmap bmp = Bitmap::Create_Rgb(static_cast<int>(page.width()), static_cast<int>(page.height()));
    bmp.data()->image.fill(Qt::white);
    Dc dc = Dc::On_Bitmap(bmp);
    QPainter painter(&printer);
    Draw_Page(dc, bmp.Width(), bmp.Height(), colour);
    Old_Hand_Over(painter, bmp.data()->image, QRectF(0, 0, page.width(), page.height()));
    painter.end();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void BM_A4_600dpi_Table_Page_To_Pdf(benchmark::State& s) { Print_One_Page(s, false); }
void BM_A4_600dpi_Table_Page_To_Pdf_Before(benchmark::State& s) { Print_One_Page_Before(s, false); }
void BM_A4_600dpi_Colour_Page_To_Pdf(benchmark::State& s) { Print_One_Page(s, true); }
void BM_A4_600dpi_Colour_Page_To_Pdf_Before(benchmark::State& s) { Print_One_Page_Before(s, true); }
BENCHMARK(BM_A4_600dpi_Table_Page_To_Pdf_Before)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_A4_600dpi_Table_Page_To_Pdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_A4_600dpi_Colour_Page_To_Pdf_Before)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_A4_600dpi_Colour_Page_To_Pdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
