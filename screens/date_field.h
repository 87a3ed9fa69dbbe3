// The date field above a table screen, as the screens use it: its reading
// as a local day number, its calendar date, its zone label and the drawing
// into the layout engine's date bitmap. The program's full date control
// (editing part by part, era and calendar pop-ups) answers the same
// members; Plain_Date_Field is the simple one the screens use until then
// and in tests.
//
// Day numbers are days since J2000.0; the field holds local time, the
// local clock reading counted as if it were universal time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "magvar/records.h"
#include "platform/gdi.h"

namespace mv {

class Date_Field {
 public:
  virtual ~Date_Field() = default;

  // The field's reading, local day number.
  virtual double My_JD() const = 0;
  // Sets the reading (local day number); rounded to the minute when the
  // field shows no seconds.
  virtual void MyTime(double local_jd) = 0;
  // The same reading as a plain property.
  virtual double MyJD() const { return My_JD(); }
  virtual void MyJD(double local_jd) { MyTime(local_jd); }
  // The field's date and time; years BC negative (1 BC is -1).
  virtual SYSTEMTIME MySystemTime() const = 0;
  // "Day", "Month", "Year", "Hour", "Minute", "Second", "MonthLength",
  // "PreviousDay" (day of the month of the day before), "NextDay".
  virtual std::int32_t DateGet(const std::string& part) const = 0;
  virtual bool JulDates() const = 0;
  virtual void JulDates(bool julian) = 0;
  virtual void My_TZ_Bias(std::int32_t minutes) = 0;
  // The zone offset, in minutes, the field's reading is local time of.
  virtual std::int32_t MyZoneBias() const = 0;
  // The zone label shown beside the time ("GMT", "Z+2" ...).
  virtual std::string MyLMT_Text() const = 0;
  virtual void Configure_Standard_Dates(bool time_required) = 0;
  virtual void Configure_Lunation_Dates() = 0;
  virtual void Draw_Date_Outlines() {}
  virtual void Paint_Dates(bool /*full*/) {}
  virtual void Set_HotSpots() {}
  virtual void ChangeAD_BC() {}
  // The bitmap the field draws into (the layout engine's date bitmap).
  virtual void DateBmp(const Bitmap& bmp) = 0;
  // Editing a part ("Day", "Month", "Year", "Hour", "Minute", "Second"),
  // and a click in the date strip (window coordinates).
  virtual void Begin_Editing(const std::string& /*part*/) {}
  virtual void MouseDown(long /*x*/, long /*y*/) {}

  // Events raised by the field's own editing: the new local day number,
  // the calendar chosen, the zone chosen.
  std::function<void(double new_local_jd)> DateChange;
  std::function<void(bool julian)> CalenderChg;
  std::function<void(std::int32_t minutes)> TZChange;
};

// A date field that shows its date, time and zone as one line of text.
class Plain_Date_Field : public Date_Field {
 public:
  double My_JD() const override { return jd_; }
  void MyTime(double local_jd) override;
  SYSTEMTIME MySystemTime() const override;
  std::int32_t DateGet(const std::string& part) const override;
  bool JulDates() const override { return julian_; }
  void JulDates(bool julian) override { julian_ = julian; }
  void My_TZ_Bias(std::int32_t minutes) override { zone_ = minutes; }
  std::int32_t MyZoneBias() const override { return zone_; }
  std::string MyLMT_Text() const override;
  void Configure_Standard_Dates(bool time_required) override { with_time_ = time_required; }
  void Configure_Lunation_Dates() override { with_time_ = false; }
  void Paint_Dates(bool full) override;
  void DateBmp(const Bitmap& bmp) override { bmp_ = bmp; }

  // The line the field shows ("Sunday 13 December 2026   19:30 GMT").
  std::string Text() const;
  bool Shows_Time() const { return with_time_; }

 private:
  double jd_ = 0;
  bool julian_ = false;
  bool with_time_ = true;
  std::int32_t zone_ = 0;
  Bitmap bmp_;
};

}  // namespace mv
