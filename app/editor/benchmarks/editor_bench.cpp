// The editor's cost per key (each key repaints only the edit rectangle on
// the window) and the date field's incremental repaint after a step.
#include <benchmark/benchmark.h>

#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/editor/tests/editor_test_support.h"

namespace {

using namespace mv;

LOGFONT Arial(int weight) {
  LOGFONT lf;
  lf.lfHeight = -13;
  lf.lfWeight = weight;
  Set_Face_Name(lf, "Arial");
  return lf;
}

void Start(test::Fake_Form& form, const char* kind, const char* field, const Font& font) {
  static test::Recording_Owner owner;
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = &owner;
  Edit_Req.OwnerForm = &form;
  Edit_Req.Kind = kind;
  Edit_Req.Field = field;
  Edit_Req.Cell = RECT{20, 20, 200, 40};
  Edit_Req.hFont = font;
  Edit_Req.Align = 2;
  Edit_Start();
  Edit_Show_Caret();
}

// A latitude typed in full: six digits, the last one committing. A field
// that completed its value refuses further digits until it is given
// another key: Enter, which commits nothing more, lets the next latitude
// be typed.
void BM_Latitude_Six_Keys(benchmark::State& state) {
  test::Fake_Form form;
  const Font font = Font::Create(Arial(400));
  Start(form, "Options", "Lat", font);
  for (auto _ : state) test::Play("451234{Enter}");
  Edit_End();
}
BENCHMARK(BM_Latitude_Six_Keys)->Unit(benchmark::kMicrosecond);

// A distance of four digits, point and decimal (which commits), then
// Enter, as for the latitude.
void BM_Distance_Six_Keys(benchmark::State& state) {
  test::Fake_Form form;
  const Font font = Font::Create(Arial(400));
  Start(form, "CellEdit", "Dist", font);
  for (auto _ : state) test::Play("1234.5{Enter}");
  Edit_End();
}
BENCHMARK(BM_Distance_Six_Keys)->Unit(benchmark::kMicrosecond);

// One step of the minute: only the minute cell is drawn again.
void BM_Date_Minute_Step_Repaint(benchmark::State& state) {
  static Dc mem = Dc::Create_Memory();
  Field_Drawing_Objects& d = Field_Drawing();
  d.Mem_DC = &mem;
  d.Font_Standard = Font::Create(Arial(400));
  d.Font_Bold = Font::Create(Arial(700));
  Measure_Date_Cells(d);
  test::Fake_Form form;
  cDates field;
  field.Configure_Standard_Dates(&form, true);
  field.DateBmp = Bitmap::Create_Rgb(700, 40);
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 13;
  t.wHour = 10;
  field.Set_LMT(&t, false);
  field.Paint_Dates(true);
  for (auto _ : state) {
    std::int32_t step = 1;
    field.IncrementMinute(step);
    if (field.MySystemTime().wMinute == 59) {
      SYSTEMTIME r = field.MySystemTime();
      r.wMinute = 0;
      field.Set_LMT(&r, false);
    }
    field.Paint_Dates(false);
  }
  d.Mem_DC = nullptr;
}
BENCHMARK(BM_Date_Minute_Step_Repaint)->Unit(benchmark::kMicrosecond);

// The whole field drawn from nothing, for comparison.
void BM_Date_Full_Repaint(benchmark::State& state) {
  static Dc mem = Dc::Create_Memory();
  Field_Drawing_Objects& d = Field_Drawing();
  d.Mem_DC = &mem;
  d.Font_Standard = Font::Create(Arial(400));
  d.Font_Bold = Font::Create(Arial(700));
  Measure_Date_Cells(d);
  test::Fake_Form form;
  cDates field;
  field.Configure_Standard_Dates(&form, true);
  field.DateBmp = Bitmap::Create_Rgb(700, 40);
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 13;
  field.Set_LMT(&t, false);
  for (auto _ : state) field.Paint_Dates(true);
  d.Mem_DC = nullptr;
}
BENCHMARK(BM_Date_Full_Repaint)->Unit(benchmark::kMicrosecond);

}  // namespace
