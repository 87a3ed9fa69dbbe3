#include "screens/date_field.h"

#include <cmath>
#include <cstdio>

#include "app/drawing/drawing_objects.h"
#include "core/calendar.h"
#include "core/formatting.h"
#include "core/locale_facts.h"
#include "platform/conventions.h"

namespace mv {

namespace {

SYSTEMTIME Date_Of(double jd, bool julian) {
  SYSTEMTIME st{};
  J2000_To_Date(jd, st, julian);
  st.wDayOfWeek = static_cast<std::uint16_t>(Weekday_Of_SystemTime(st, julian) - 1);
  return st;
}

}  // namespace

void Plain_Date_Field::MyTime(double local_jd) {
  if (!std::isfinite(local_jd)) return;
  // Without seconds shown the field holds whole minutes.
  jd_ = with_time_ ? Nearest_Minute(local_jd) : local_jd;
}

SYSTEMTIME Plain_Date_Field::MySystemTime() const { return Date_Of(jd_, julian_); }

std::int32_t Plain_Date_Field::DateGet(const std::string& part) const {
  const SYSTEMTIME st = MySystemTime();
  if (part == "Day") return st.wDay;
  if (part == "Month") return st.wMonth;
  if (part == "Year") return static_cast<std::int16_t>(st.wYear);
  if (part == "Hour") return st.wHour;
  if (part == "Minute") return st.wMinute;
  if (part == "Second") return st.wSecond;
  if (part == "MonthLength")
    return Days_In_Month(static_cast<std::int16_t>(st.wMonth), static_cast<std::int16_t>(st.wYear),
                         julian_);
  if (part == "PreviousDay") return Date_Of(jd_ - 1, julian_).wDay;
  if (part == "NextDay") return Date_Of(jd_ + 1, julian_).wDay;
  return 0;
}

std::string Plain_Date_Field::MyLMT_Text() const { return Format_Zone_Name(zone_); }

std::string Plain_Date_Field::Text() const {
  const SYSTEMTIME st = MySystemTime();
  const auto year = static_cast<std::int16_t>(st.wYear);
  std::string s = Day_Name(st.wDayOfWeek + 1, false) + " " + std::to_string(st.wDay) + " " +
                  Month_Name(st.wMonth, false) + " " + std::to_string(year < 0 ? -year : year);
  if (year < 0) s += " BC";
  if (julian_) s += " (Julian)";
  if (with_time_) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d", st.wHour, st.wMinute);
    s += "   " + std::string(t) + " " + MyLMT_Text();
  }
  return s;
}

void Plain_Date_Field::Paint_Dates(bool) {
  if (!bmp_.Is_Valid()) return;
  Dc dc = Dc::On_Bitmap(bmp_);
  dc.Fill_Rect(RECT{0, 0, bmp_.Width(), bmp_.Height()}, Brush::Solid(RGB(255, 255, 255)));
  if (Font_Bold.Is_Valid()) dc.Select(Font_Bold);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  dc.Set_Bk_Mode(TRANSPARENT);
  RECT r{30, 0, bmp_.Width(), bmp_.Height()};
  dc.Draw_Text(Text(), r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace mv
