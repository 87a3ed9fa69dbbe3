#include "screens/screen_state.h"

#include <memory>

#include "app/shell/shell.h"
#include "app/settings/user_data.h"
#include "core/calendar.h"
#include "core/day_sources.h"
#include "core/dead_reckoning.h"
#include "magvar/magvar.h"
#include "screens/general_form.h"

namespace mv {

namespace {


class Screens_Day_Context : public Day_Context {
 public:
  Ship_Fix Ship_At(double day_number) override {
    Ship_Place p;
    float course = 0, speed = 0;
    const bool known = Ship_DR_Position(day_number, p.Lat, p.Lon, course, speed);
    return known ? Ship_Fix::Known(p) : Ship_Fix::Not_Known(p);
  }
  Day_Settings Settings() override {
    return Day_Settings{User_Settings.DRMode, User_Settings.StdRiseSet};
  }
  // The Main screen shows a single day, the Clocks table a run of days.
  Day_Table Table_Filled() override {
    if (mv::Current_Kind == "Splash") return Day_Table::Single_Day;
    if (mv::Current_Kind == "Clox") return Day_Table::Run_Of_Days;
    return Day_Table::Other;
  }
  // The Clocks screen's own choices, once it exists.
  bool Clox_Use_Seconds() override {
    auto* clox = dynamic_cast<cGeneralForm*>(Clox_Window.get());
    return clox && Is_True(clox->myUseSeconds());
  }
  std::int32_t Clox_All_Columns() override {
    auto* clox = dynamic_cast<cGeneralForm*>(Clox_Window.get());
    return clox ? clox->AllColumns() : 11;
  }
  Observer_Corrections Observer() override { return Program_Observer; }
  // The Main and Clocks screens show their days in the calendar in force.
  bool Julian_Dates() override { return Is_True(Julian_Calendar); }
};

Screens_Day_Context& Context() {
  static Screens_Day_Context context;
  return context;
}

}  // namespace

bool Ship_DR_Position(double t, float& lat, float& lon, float& course, float& speed) {
  lat = User_Settings.Lat;
  lon = User_Settings.Longt;
  course = User_Settings.Course;
  speed = User_Settings.Speed;
  return Calc_DR_Position(DR_Settings_Of(User_Settings), t, lat, lon, course, speed) == DR_Answer::Known;
}

void Bind_Screens_Day_Context() { Day_Sources.Bind(&Context()); }

}  // namespace mv
