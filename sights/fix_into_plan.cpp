#include "sights/fix_into_plan.h"

#include <cmath>
#include <cstdlib>

#include "app/tables/column_helpers.h"
#include "app/settings/user_data.h"
#include "core/calendar.h"
#include "core/formatting.h"
#include "core/navplan.h"
#include "core/text_trim.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "app/tables/current_screen.h"
#include "voyage/plan_screen.h"
#include "voyage/undo.h"

namespace mv {

namespace {

constexpr double Half_Minute = 1.0 / 2880.0;

bool Same_Time(double a, double b) { return std::fabs(a - b) < Half_Minute; }

void Erase_All(std::string& s, const std::string& what) {
  for (auto p = s.find(what); p != std::string::npos; p = s.find(what)) s.erase(p, what.size());
}

// The position, name, mark and lock of the waypoint `row`.
void Fill_Waypoint(std::int32_t row, std::int32_t locked, float lat, float longt,
                   const std::string& kind) {
  Way_Point& w = Way_Points[static_cast<std::size_t>(row)];
  w.Lat = Round_Even(lat * ArcMin_Per_Rad, 1) / ArcMin_Per_Rad;
  w.Longt = Round_Even(longt * ArcMin_Per_Rad, 1) / ArcMin_Per_Rad;
  w.Placed_On_Leg = false;  // a waypoint of the navigator's
  Way_Point_Texts[static_cast<std::size_t>(row)][WPT_TEXT_LAT] = Format_Latitude(w.Lat, 1, false);
  Way_Point_Texts[static_cast<std::size_t>(row)][WPT_TEXT_LONGT] = Format_Longitude(w.Longt, 1, false);
  if (locked >= 0 && static_cast<std::size_t>(locked) < Way_Points.size())
    Way_Points[static_cast<std::size_t>(locked)].Locked = VB_FALSE;
  w.Locked = VB_TRUE;
  w.Desc = Fix_Description(w.Desc, kind);
  w.Initialised = VB_TRUE;
  w.WptNo = -4;
}

// The speed of the leg that reaches `row` at time t (the leg from the last
// row before it with a position); a leg whose start is not earlier than t
// keeps its speed (no speed reaches it).
void Set_Arrival_Speed(std::int32_t row, double t) {
  if (row <= 0) return;
  const std::int32_t start = Leg_Start_Before(Way_Points, static_cast<std::size_t>(row));
  if (start < 0) return;
  Way_Point& before = Way_Points[static_cast<std::size_t>(start)];
  const double hours = (t - before.ETA) * 24.0;
  if (hours > 0 && std::isfinite(hours)) before.Speed = static_cast<float>(before.Dist / hours);
}

}  // namespace

std::string Fix_Description(const std::string& old_description, const std::string& kind) {
  std::string s = Trim(old_description);
  const char* const kinds[] = {"Celestial Fix", "Mean ITP", "ITP", "DR"};
  bool had = false;
  for (const char* k : kinds) had = had || s.find(k) != std::string::npos;
  for (const char* k : kinds) Erase_All(s, k);
  if (had && s.size() >= 2 && s.compare(s.size() - 2, 2, "/ ") == 0) s.resize(s.size() - 2);
  if (!s.empty()) s += "/ ";
  s += kind == "Fix" ? std::string("Celestial Fix") : kind;
  return s;
}

void Insert_Position_In_Plan(float lat, float longt, const std::string& kind, double sights_ut) {
  // The plan is shown in front of the Sights window, where the fix goes.
  Bring_Plan_To_Front();
  if (Way_Points.empty()) {
    Way_Points.resize(1);
    Way_Point_Texts.resize(1);
  }
  const double t = Nearest_Minute(sights_ut);
  const std::int32_t last = static_cast<std::int32_t>(Way_Points.size()) - 1;
  std::int32_t prev = 0;
  for (std::int32_t i = 0; i <= last; ++i) {
    const Way_Point& w = Way_Points[static_cast<std::size_t>(i)];
    if (!Is_True(w.Initialised)) continue;
    if (w.ETA <= t) prev = i;
    if (Same_Time(w.ETA, t)) {
      prev = i;
      break;
    }
  }
  std::int32_t next = prev;
  for (std::int32_t i = last; i >= prev; --i) {
    const Way_Point& w = Way_Points[static_cast<std::size_t>(i)];
    if (!Is_True(w.Initialised)) continue;
    if (w.ETA >= t) next = i;
    if (Same_Time(w.ETA, t)) {
      next = i;
      break;
    }
  }
  std::int32_t locked = -1;
  for (std::int32_t i = 0; i <= last; ++i)
    if (Is_True(Way_Points[static_cast<std::size_t>(i)].Locked)) locked = i;

  const Way_Point& wp_prev = Way_Points[static_cast<std::size_t>(prev)];
  const Way_Point& wp_next = Way_Points[static_cast<std::size_t>(next)];
  const bool prev_at_t = Same_Time(wp_prev.ETA, t) && Is_True(wp_prev.Initialised);
  const bool next_at_t = Same_Time(wp_next.ETA, t) && Is_True(wp_next.Initialised);
  if (prev_at_t || next_at_t) {
    // Replace the position of the waypoint at that time.
    const std::int32_t at = prev_at_t ? prev : next;
    // The time as the Sights window's DR field reads it.
    std::string q = "A Way Point already exists for " + Format_Clock_Time(Program_Reading_Of(t), false) + "\r\n";
    const std::string name = Trim(Way_Points[static_cast<std::size_t>(at)].Desc);
    if (!name.empty()) q += "(" + name + ")\r\n";
    q += "\r\nDo you want to change the Latitude/ Longitude?\r\n";
    unsigned style = MB_OKCANCEL;
    if (locked > at) {
      q += "\r\nTHIS WILL UNLOCK WAY POINT " + std::to_string(locked) + "!\r\n";
      style |= MB_ICONEXCLAMATION | MB_DEFBUTTON2;
    }
    if (Message_Box(q, Replace_Wpt_Title, style) == IDOK) {
      Undo_Save_State_Changed(true);
      Fill_Waypoint(at, locked, lat, longt, kind);
      Calc_Plan_Legs();
      Set_Arrival_Speed(at, t);
      Calc_Plan_Legs();
      Plan_Changed = VB_TRUE;
      Plan_CalcDates();
    }
    if (User_Settings.DRMode == 2) Update_Other_Windows("All");
    return;
  }
  // Insert a new row in time order.
  Undo_Save_State_Changed(true);
  if (prev == next && Is_True(Way_Points[static_cast<std::size_t>(next)].Initialised)) {
    if (next == last) {
      Way_Points.emplace_back();
      Way_Point_Texts.emplace_back();
    }
    if (Way_Points[static_cast<std::size_t>(next)].ETA < t) ++next;
  }
  Way_Points.insert(Way_Points.begin() + next, Way_Point{});
  Way_Point_Texts.insert(Way_Point_Texts.begin() + next, Way_Point_Text{});
  // The old lock moved down with the rows below the new one.
  if (locked >= next) ++locked;
  // The fix splits the leg it lies on: it keeps that leg's clock zone, and
  // the ship sails on from it at the leg's speed, so that only the fix
  // itself moves the times after it. Before the first waypoint it takes the
  // departure's zone and the plan's speed.
  Way_Point& fix = Way_Points[static_cast<std::size_t>(next)];
  const std::int32_t leg = Leg_Start_Before(Way_Points, static_cast<std::size_t>(next));
  if (leg >= 0) {
    Continue_Leg(fix, Way_Points[static_cast<std::size_t>(leg)]);
    fix.Zone = Way_Points[static_cast<std::size_t>(leg)].Zone;
  } else if (static_cast<std::size_t>(next) + 1 < Way_Points.size()) {
    fix.Zone = Way_Points[static_cast<std::size_t>(next) + 1].Zone;
  }
  Fill_Waypoint(next, locked, lat, longt, kind);
  Calc_Plan_Legs();
  if (next == 0) Current_Plan.ETD = t;
  else Set_Arrival_Speed(next, t);
  Calc_Plan_Legs();
  Plan_Changed = VB_TRUE;
  Plan_Columns_Set_Working_Arrays();
  Plan_CalcDates();
}

}  // namespace mv
