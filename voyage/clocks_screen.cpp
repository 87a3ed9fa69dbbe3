#include "voyage/clocks_screen.h"

#include "app/tables/column_helpers.h"
#include "app/settings/user_data.h"
#include "app/tables/current_screen.h"
#include "core/calendar.h"
#include "core/dead_reckoning.h"
#include "core/time_zone.h"
#include "screens/general_form.h"

namespace mv {

cGeneralForm* Clocks_Screen() { return dynamic_cast<cGeneralForm*>(Clox_Window.get()); }

namespace {

// The screen takes the layout's columns and, with them, whether its times
// show seconds (its texts are made again for them).
bool Take(cGeneralForm& s, const Column_Layout& layout) {
  if (!s.Take_Layout(layout.Widths, Visible_Of(layout), layout.Ptr)) return false;
  s.myUseSeconds(To_VB(layout.Seconds));
  return true;
}

}  // namespace

Column_Layout Clox_Layout() {
  const cGeneralForm* s = Clocks_Screen();
  if (!s) return Column_Layout{};
  Column_Layout l = Layout_Of(*s);
  l.Seconds = Is_True(s->myUseSeconds());
  return l;
}

void Clox_Take_Layout(const Column_Layout& layout) {
  if (cGeneralForm* s = Clocks_Screen()) Take(*s, layout);
}

void Clox_Redraw_Layout(const Column_Layout& layout) {
  cGeneralForm* s = Clocks_Screen();
  if (!s || !Take(*s, layout)) return;
  // Another screen's bitmaps are on show: this one draws at its next Load.
  if (Current_Window == s) s->Redraw_Columns();
}

void Clox_CalcDates() {
  if (cGeneralForm* s = Clocks_Screen()) s->CalcDates();
}

void Clox_Mark_Stale() { Active_Flags[Flag_Clox] = VB_FALSE; }

Cell_Sheet Clox_Cells() {
  const cGeneralForm* s = Clocks_Screen();
  return s ? s->MyDataLabels() : Cell_Sheet{};
}

void Clox_Set_DR_Warning(bool warning) {
  if (cGeneralForm* s = Clocks_Screen()) s->MyDRwarning(To_VB(warning));
}

bool Clox_Julian_Dates() {
  const cGeneralForm* s = Clocks_Screen();
  return s ? s->MyDates().JulDates() : Is_True(Julian_Calendar);
}

Clox_Days Clox_Days_Shown() {
  SYSTEMTIME d{};
  const bool julian = Clox_Julian_Dates();
  Clox_Days days;
  if (const cGeneralForm* s = Clocks_Screen()) {
    d = s->MyDates().MySystemTime();
    days.Count = s->MyDates().DateGet("MonthLength");
  } else {
    J2000_To_Date(Program_Time_Reading(), d, julian);
    days.Count = Days_In_Month(static_cast<std::int16_t>(d.wMonth), static_cast<std::int16_t>(d.wYear), julian);
  }
  // The field shows a date only: its time of day is no part of it.
  d.wHour = d.wMinute = d.wSecond = d.wMilliseconds = 0;
  days.First = Date_To_J2000(d, julian);
  return days;
}

std::int32_t Clox_Heading_Zone() {
  const cGeneralForm* s = Clocks_Screen();
  return s ? s->MyDates().MyZoneBias() : Program_Time_Zone();
}

bool Clox_Ship_Time_Shown() {
  const cGeneralForm* s = Clocks_Screen();
  if (!s) return User_Settings.DRMode != DR_Mode_Fixed;
  const std::vector<bool> shown = s->MyColmVisible();
  return static_cast<std::size_t>(Clox_Colm_Zone) < shown.size() && shown[Clox_Colm_Zone];
}

}  // namespace mv
