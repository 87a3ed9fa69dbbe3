#include "voyage/plan_screen.h"

#include "app/settings/local_zone.h"
#include "app/shell/shell.h"
#include "app/tables/current_screen.h"
#include "app/tables/host.h"
#include "core/calendar.h"
#include "core/time_zone.h"
#include "voyage/nav_plan_screen.h"

namespace mv {

namespace {

void Take(cNavPlan& s, const Column_Layout& l) {
  s.Take_Layout(l.Widths, Visible_Of(l), l.Ptr);
  s.UseRemarks(l.Remarks);
  s.JulianDates(l.Julian);
}

}  // namespace

bool Plan_Screen_Exists() { return NavPlan_Screen() != nullptr; }

bool Departure_Before_Reform(const Plan_Header& p) {
  // In the zone the departure field shows it in: GMT where the plan's
  // times are, else the departure's zone in force then.
  const std::int32_t zone = p.TimeBasis != 0 ? Zone_In_Force(Departure_Zone(p), p.ETD) : 0;
  return p.ETD + zone / 1440.0 < First_Gregorian_Day;
}

bool Plan_Julian_Dates() {
  if (const cNavPlan* s = NavPlan_Screen()) return s->JulDates();
  return Departure_Before_Reform(Current_Plan);
}

Column_Layout Plan_Layout() {
  const cNavPlan* s = NavPlan_Screen();
  if (!s) return Column_Layout{};
  Column_Layout l = Layout_Of(*s);
  l.Remarks = s->UseRemarks();
  l.Julian = s->JulDates();
  return l;
}

void Plan_Take_Layout(const Column_Layout& layout) {
  if (cNavPlan* s = NavPlan_Screen()) Take(*s, layout);
}

void Plan_Redraw_Layout(const Column_Layout& layout) {
  cNavPlan* s = NavPlan_Screen();
  if (!s) return;
  Take(*s, layout);
  s->Engine().Draw_Headings();
  s->CalcDates();
  s->Engine().Set_HotSpots();
}

void Plan_CalcDates() {
  if (cNavPlan* s = NavPlan_Screen()) s->CalcDates();
  else Keep_Plan_Zones_As_Shown(Current_Plan);  // no screen: the zones follow the times worked out
}

void Plan_Columns_Set_Working_Arrays() {
  if (cNavPlan* s = NavPlan_Screen()) s->Columns_Set_Working_Arrays();
}

void Plan_Test_Wpts_Valid() {
  if (cNavPlan* s = NavPlan_Screen()) s->Test_Wpts_Valid();
}

void Bring_Plan_To_Front() {
  if (Current_Kind != "NavPlan" && Main_Form) Main_Form->mnuWindow_Click(Screen_Voyage);
  if (Host) Host->Bring_To_Front();
}

}  // namespace mv
