// The screens' date field over the program's own date and time control
// (cDates): part-by-part editing through the shared editor, the era and
// calendar switches, summer time. Used once the main window has installed
// the editor on its date canvas (Main_Dates_Canvas).
#pragma once

#include <memory>

#include "app/editor/dates_control.h"
#include "screens/date_field.h"

namespace mv {

class Control_Date_Field : public Date_Field {
 public:
  explicit Control_Date_Field(Dates_Canvas* canvas);

  double My_JD() const override { return c_.My_JD(); }
  void MyTime(double local_jd) override { c_.MyTime(local_jd); }
  double MyJD() const override { return c_.MyJD(); }
  void MyJD(double local_jd) override { c_.Set_MyJD(local_jd); }
  SYSTEMTIME MySystemTime() const override { return c_.MySystemTime(); }
  std::int32_t DateGet(const std::string& part) const override { return c_.DateGet(part); }
  bool JulDates() const override { return c_.JulDates; }
  void JulDates(bool julian) override { c_.JulDates = julian; }
  void My_TZ_Bias(std::int32_t minutes) override { c_.My_TZ_Bias(minutes); }
  std::int32_t MyZoneBias() const override { return c_.MyZoneBias(); }
  std::string MyLMT_Text() const override { return c_.MyLMT_Text(); }
  void Configure_Standard_Dates(bool time_required) override {
    c_.Configure_Standard_Dates(canvas_, time_required);
  }
  void Configure_Lunation_Dates() override { c_.Configure_Lunation_Dates(canvas_); }
  void Draw_Date_Outlines() override { c_.Draw_Date_Outlines(); }
  void Paint_Dates(bool full) override { c_.Paint_Dates(full); }
  // The parts are hot spots of the main window.
  void Set_HotSpots() override;
  void ChangeAD_BC() override { c_.ChangeAD_BC(); }
  void DateBmp(const Bitmap& bmp) override { c_.DateBmp = bmp; }
  void Begin_Editing(const std::string& part) override { c_.Begin_Editing(part); }
  void MouseDown(long x, long y) override { c_.MouseDown(static_cast<int>(x), static_cast<int>(y)); }

  cDates& Control() { return c_; }

 private:
  Dates_Canvas* canvas_;
  mutable cDates c_;
};

}  // namespace mv
