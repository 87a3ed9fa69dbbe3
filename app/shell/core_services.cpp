// The shell's uses of the computation core that need the program's settings
// or clock: a new empty plan, the day zones, the clock as a day number; and
// what the core asks of the system: the zone database, the locale's decimal
// separator and month names.
#include "app/shell/core_services.h"

#include <cmath>

#include "app/shell/catalogue_services.h"
#include "app/shell/main_window.h"
#include "app/shell/shell.h"
#include "app/settings/local_zone.h"
#include "app/settings/user_data.h"

#include "core/calendar.h"
#include "core/locale_facts.h"
#include "core/navplan.h"
#include "core/time_zone.h"
#include "platform/environment.h"
#include "platform/number_format.h"
#include "platform/timezone.h"

namespace mv {

double Now_J2000() { return J2000_Of_UTC(Env().Now_UTC()); }

// A new plan departs at noon today in the program's zone: the zone the
// user set by hand, or, when the zone follows the computer, the computer's
// offset in force at that noon, summer time included (on the day the
// clocks change, noon may be in another zone than now). The plan's zones
// are the program's as chosen: taken from the computer, they follow it.
void New_Voyage_Plan_Now() {
  const double now = Now_J2000();
  // The program's zone: as set, or, while it follows the computer, the
  // computer's, last read now.
  const bool follows = Is_True(User_Settings.AutoTZ);
  const Zone_Choice program = Computer_Zone(follows ? Computer_Zone_Offset_Now() : TZ_Bias);
  // Whole days since J2000.0 fall at noon.
  const double noon = Instant_Of_Reading(program, std::floor(Reading_Of_Instant(program, now) + 0.5));
  const std::int32_t zone = Zone_In_Force(program, noon);
  New_Voyage_Plan(noon, zone, User_Settings.Speed);
  Take_Program_Zones(Current_Plan, zone);
}

namespace {

// The computer's clock and the zone it is set to, from the zone database.
class System_Clock_And_Zone final : public Computer_Clock {
 public:
  std::uint32_t Time_Zone(TIME_ZONE_INFORMATION& info) override { return Read_System_Time_Zone(info); }
  SYSTEMTIME Now_UT() override { return System_Clock_UT(); }
  // Each year as the zone database has it.
  std::uint32_t Time_Zone_At(double ut_days, TIME_ZONE_INFORMATION& info) override {
    return Read_System_Time_Zone_At(Unix_Msecs_Of_J2000(ut_days), info);
  }
  // And each change as the database has it.
  bool Zone_Change_After(double ut_days, double until_ut, ZONE_CLOCK_CHANGE& change) override {
    return Read_System_Zone_Change(Unix_Msecs_Of_J2000(ut_days), Unix_Msecs_Of_J2000(until_ut), change);
  }
};

}  // namespace

void Use_Core_Services() {
  static System_Clock_And_Zone computer;
  The_Computer.Bind(&computer);
  Locale_Facts facts;
  facts.Read_Decimal_Mark = Decimal_Mark;  // the mark every window shows, read where it is decided
  for (int m = 1; m <= 12; ++m) {
    // A name of a right-to-left script is set apart from the numbers of
    // the date it stands in, which keep their order.
    facts.Month_Names[m - 1] = Isolated_If_Right_To_Left(Env().Month_Name(m, false));
    facts.Month_Abbreviations[m - 1] = Isolated_If_Right_To_Left(Env().Month_Name(m, true));
    facts.Standalone_Month_Names[m - 1] = Isolated_If_Right_To_Left(Env().Standalone_Month_Name(m, false));
    facts.Standalone_Month_Abbreviations[m - 1] = Isolated_If_Right_To_Left(Env().Standalone_Month_Name(m, true));
    facts.Other_Month_Names[m - 1] = Env().C_Library_Month_Names(m);
  }
  Set_Locale_Facts(facts);
  Use_Catalogue_Services();
}

}  // namespace mv
