#include "voyage/ship_time.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/settings/local_zone.h"
#include "app/settings/user_data.h"
#include "core/dead_reckoning.h"
#include "core/navplan.h"
#include "core/text_trim.h"
#include "platform/plain_numbers.h"
#include "voyage/clocks.h"
#include "voyage/clocks_screen.h"
#include "voyage/plan_screen.h"
#include "voyage/plan_recovery.h"
#include "voyage/undo.h"
#include "voyage/voyage_files.h"

namespace mv {

namespace {

constexpr double Seconds_30 = 30.0 / 86400.0;

// The number at the start of a text; nothing when there is none.
bool Leading_Number(const std::string& s, double& value) {
  std::size_t used = 0;
  const double v = Number_Value(s, &used);
  if (used == 0) return false;
  value = v;
  return true;
}

void Note_On_Row(std::size_t k, const std::string& note, std::int32_t zone) {
  Way_Points[k].Desc = Description_With_Note(Way_Points[k].Desc, note);
  Way_Points[k].Zone = static_cast<std::int16_t>(zone);
}

// Puts a note at instant T: onto a waypoint reached within 30 seconds of
// it, else onto a new row at the dead-reckoned position. `k` is the row
// cursor carried from one note to the next.
void Place_Note(double T, const std::string& note, std::int32_t zone, std::size_t& k) {
  if (Way_Points.empty()) return;
  // No note goes past where the plan ends: the rows below it have no time
  // the ship reaches them at.
  const std::size_t last = static_cast<std::size_t>(std::max(0, Plan_End_Row(Way_Points)));
  if (k > last) k = last;
  while (T + Seconds_30 > Way_Points[k].ETA && k < last) ++k;
  if (k > 0 && std::fabs(Way_Points[k - 1].ETA - T) <= Seconds_30) --k;
  if (k == last)
    while (k > 0 && !Is_True(Way_Points[k].Initialised)) --k;

  if (std::fabs(Way_Points[k].ETA - T) <= Seconds_30) {
    while (!Is_True(Way_Points[k].Initialised) && k < last) ++k;
    Note_On_Row(k, note, zone);
  } else {
    if (k > 0 && Is_True(Way_Points[k].Initialised) && !Is_True(Way_Points[k - 1].Initialised)) ++k;
    float lat = 0.0F, lon = 0.0F, course = 0.0F, speed = 0.0F;
    // Past a leg that cannot be sailed the plan has no position for a new
    // row: none is made at a place it does not reckon.
    if (Calc_DR_Position(DR_Settings_Of(User_Settings), T, lat, lon, course, speed) != DR_Answer::Known) return;
    if (k >= Way_Points.size()) NavPlan_Insert_Row(static_cast<std::int32_t>(Way_Points.size()));
    if (Is_True(Way_Points[k].Initialised)) NavPlan_Insert_Row(static_cast<std::int32_t>(k));
    Way_Point& r = Way_Points[k];
    // The note splits the leg it lies on: both halves keep that leg's
    // speed, so no time, locked or not, moves.
    const std::int32_t leg = Leg_Start_Before(Way_Points, k);
    r.Course = course;
    if (leg >= 0) {
      Continue_Leg(r, Way_Points[static_cast<std::size_t>(leg)]);
    } else {
      r.Speed = speed;
      r.Code1 = '\0';
    }
    Format_Posn_Text(lat, lon, Way_Point_Texts[k][WPT_TEXT_LAT], Way_Point_Texts[k][WPT_TEXT_LONGT]);
    r.Desc = note;
    r.Lat = lat;
    r.Longt = lon;
    r.Initialised = VB_TRUE;
    r.Zone = static_cast<std::int16_t>(zone);
  }
  Calc_Plan_Legs();
}

}  // namespace

bool Zone_From_Position_Text(const std::string& text, std::int32_t& zone) {
  std::istringstream words(text);
  std::vector<std::string> w;
  for (std::string s; words >> s;) w.push_back(s);
  double degrees = 0.0, minutes = 0.0;
  if (w.size() < 5 || !Leading_Number(w[3], degrees) || !Leading_Number(w[4], minutes)) return false;
  double longitude = degrees + minutes / 60.0;
  if (!text.empty() && text.back() == 'W') longitude = -longitude;
  // No zone lies beyond 12 hours of Greenwich, however far east or west the
  // text's longitude runs.
  longitude = std::clamp(longitude, -180.0, 180.0);
  zone = static_cast<std::int32_t>(Round_Even(longitude / 15.0)) * 60;
  return true;
}

bool Zone_For_Meridian_Passage(const std::string& text, std::int32_t& zone) {
  // A passage on another date than its day's has that date's day in front
  // ("13/ 00:02"): the next day's when its clock reads before noon, else
  // the day before's.
  const std::size_t slash = text.find("/ ");
  const std::string clock = slash == std::string::npos ? text : text.substr(slash + 2);
  std::size_t colon = clock.find(':');
  double hours = 0.0, minutes = 0.0;
  std::string h = colon == std::string::npos ? clock : clock.substr(0, colon);
  h.erase(0, h.find_first_not_of(' '));
  if (colon == std::string::npos || !Leading_Number(h, hours) ||
      !Leading_Number(clock.substr(colon + 1), minutes))
    return false;
  double noon = hours + minutes / 60.0;
  if (slash != std::string::npos) noon += noon < 12.0 ? 24.0 : -24.0;
  if (noon < 11.5) zone += 60;
  else if (noon > 12.5) zone -= 60;
  return true;
}

std::string Description_Without_Notes(const std::string& description) {
  std::string d = description;
  // The longer note first, so that no " and Clocks" is left behind.
  const std::string notes[] = {std::string(Note_Date_Change) + Note_And_Clocks, Note_Date_Change,
                               Note_Retarded, Note_Advanced};
  for (const std::string& n : notes)
    for (std::size_t p; (p = d.find(n)) != std::string::npos;) d.erase(p, n.size());
  if (d.size() >= 2 && d.compare(d.size() - 2, 2, ": ") == 0) d.resize(d.size() - 2);
  return d;
}

std::string Description_With_Note(const std::string& description, const std::string& note) {
  const std::string d = Description_Without_Notes(description);
  return d.empty() ? note : d + ": " + note;
}

std::string Clock_Change_Note(std::int32_t from, std::int32_t to) {
  const std::int32_t moved = std::abs(to - from);
  // Moved more than 18 hours, the clocks crossed the date line: the date
  // changes, and the clocks' hands too unless they moved a whole day.
  if (moved > 1080) return std::string(Note_Date_Change) + (moved == 1440 ? "" : Note_And_Clocks);
  return to < from ? Note_Retarded : Note_Advanced;
}

void NavPlan_Insert_Row(std::int32_t n) {
  if (n < 0 || static_cast<std::size_t>(n) > Way_Points.size()) return;
  if (Way_Point_Texts.size() != Way_Points.size()) Way_Point_Texts.resize(Way_Points.size());
  Way_Points.insert(Way_Points.begin() + n, Way_Point{});
  Way_Point_Texts.insert(Way_Point_Texts.begin() + n, Way_Point_Text{});
}

namespace {

// A row whose description is a clock note and nothing else.
bool Only_A_Note(const std::string& description) {
  return !Trim(description).empty() && Trim(Description_Without_Notes(description)).empty();
}

// A row Apply to Voyage Plan put into a leg for a note, as it put it
// there: nothing on it is the navigator's (a number, an ID, a remark, a
// lock, a distance typed), and it sails on along its leg at the leg's
// speed, on its course, to a waypoint after it. Without it the passage is
// the same.
bool Put_In_For_A_Note(std::size_t k) {
  const Way_Point& w = Way_Points[k];
  if (!Is_True(w.Initialised) || !Only_A_Note(w.Desc) || !w.Remarks.empty() || !w.ID.empty() || w.WptNo != 0 ||
      Is_True(w.Locked) || Is_True(w.Hidden) || w.Placed_On_Leg)
    return false;
  const std::int32_t leg = Leg_Start_Before(Way_Points, k);
  bool onward = false;
  for (std::size_t i = k + 1; i < Way_Points.size() && !onward; ++i) onward = Is_True(Way_Points[i].Initialised);
  if (leg < 0 || !onward) return false;
  const Way_Point& from = Way_Points[static_cast<std::size_t>(leg)];
  // Courses are kept to a tenth of a degree: the two halves of one rhumb
  // line may round apart by that.
  return w.Speed == from.Speed && w.Code1 == from.Code1 && std::fabs(w.Course - from.Course) <= 0.1F + 1e-4F;
}

// The notes an earlier Apply wrote taken out of the plan: the rows it put
// in for them, and the notes it added to the navigator's own rows. Apply
// then writes the notes of the changes there are now, each where it was
// written before if the change is still there, so that no note is left of
// a change that is gone.
void Take_Out_Earlier_Notes() {
  if (Way_Point_Texts.size() != Way_Points.size()) Way_Point_Texts.resize(Way_Points.size());
  for (std::size_t k = Way_Points.size(); k-- > 0;) {
    if (Put_In_For_A_Note(k)) {
      Way_Points.erase(Way_Points.begin() + static_cast<std::ptrdiff_t>(k));
      Way_Point_Texts.erase(Way_Point_Texts.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      Way_Points[k].Desc = Description_Without_Notes(Way_Points[k].Desc);
    }
  }
  Calc_Plan_Legs();
}

// The ship's-time commands work on a voyage's days: in any other position
// mode the Clocks show a calendar month, whose zones are the shore's.
bool Voyage_Mode() { return User_Settings.DRMode == DR_Mode_Plan; }

}  // namespace

void Clox_Calculate_Ship_Time() {
  if (!Voyage_Mode()) return;
  Undo_Save_State(true);
  Cell_Sheet cells = Clox_Cells();
  if (cells.empty()) return;
  const std::vector<std::int32_t> shown = Day_Zone_List;
  // One zone per row of the table; rows without a readable position or
  // meridian passage keep the zone the table shows for them.
  std::vector<std::int32_t>& zones = Clocks_Ship_Time.Day_Zones;
  zones = Day_Zone_List;
  if (zones.size() != cells.size()) {
    std::int32_t fill = zones.empty() ? TZ_Bias : zones.back();
    zones.resize(cells.size(), fill);
  }
  for (std::size_t r = 0; r < cells.size(); ++r) {
    std::int32_t zone = zones[r];
    if (cells[r].size() > Clox_Colm_Position && Zone_From_Position_Text(cells[r][Clox_Colm_Position], zone))
      zones[r] = zone;
  }
  Day_Zone_List = zones;
  Clox_Fill_Table(cells);
  if (zones.size() != cells.size()) zones.resize(cells.size(), zones.back());
  for (std::size_t r = 0; r < cells.size(); ++r) {
    if (cells[r].size() > Clox_Colm_MerPass) Zone_For_Meridian_Passage(cells[r][Clox_Colm_MerPass], zones[r]);
  }
  Day_Zone_List = zones;
  // Zones other than those shown are the navigator's to apply.
  if (zones != shown) Clocks_Ship_Time.Unapplied = true;
  Clox_CalcDates();
}

void Clox_Zone_From(std::int32_t row, std::int32_t minutes) {
  if (row < 0 || static_cast<std::size_t>(row) >= Day_Zone_List.size()) return;
  const std::int32_t old = Day_Zone_List[static_cast<std::size_t>(row)];
  // The same zone again (the edit committing once more as it ends) changes
  // nothing and leaves no second undo state.
  if (old == minutes) return;
  for (std::size_t i = static_cast<std::size_t>(row); i < Day_Zone_List.size() && Day_Zone_List[i] == old; ++i)
    Day_Zone_List[i] = minutes;
  if (Voyage_Mode()) {
    Undo_Save_State(true);
    Clocks_Ship_Time.Day_Zones = Day_Zone_List;
    Clocks_Ship_Time.Unapplied = true;
  }
  Clox_CalcDates();
}

void Clox_Take_Ship_Time_From_Plan() {
  if (!Voyage_Mode()) return;
  // Undo gives back the zones it drops.
  Undo_Save_State(true);
  Reset_Day_Zones();
  Clox_CalcDates();
  // Nothing is left to apply: a copy kept for the ship's time goes.
  Plan_Recovery_Settled_If_Saved();
}

void Clox_Let_Ship_Time_Go() {
  Reset_Day_Zones();
  Plan_Recovery_Settled_If_Saved();
}

void Clox_Apply_To_Voyage_Plan() {
  if (!Voyage_Mode()) return;
  Undo_Save_Plan_Change();
  // The voyage's days as the plan has them now, in the zones set for them,
  // whether or not the Clocks were shown since the plan last changed.
  Day_Zone_List = Clox_Voyage_Zones();
  if (Way_Points.empty()) return;
  const std::vector<std::int32_t> Z = Day_Zone_List;
  const std::size_t n = Z.size() - 1;
  Take_Out_Earlier_Notes();

  // Noons (UT) of the table's days, and the instants of the changes:
  // 02:00 of each day in the previous day's zone.
  const std::vector<double> A = Clox_Noons(Clox_First_Noon(Z[0]));
  std::vector<double> B(n + 1);
  B[0] = Clox_Zone_Change(A[0] - 1.0);
  for (std::size_t d = 1; d <= n; ++d) B[d] = Clox_Zone_Change(A[d - 1]);
  // No later than the last time the plan knows: its arrival, or where it
  // breaks at a leg that cannot be sailed.
  B[n] = std::min(B[n], Plan_Known_Until(Current_Plan, Way_Points));

  // Zones of the waypoints: the last day's zone from its change on, then
  // each earlier row the zone of the day it is reached on. The rows below
  // where the plan ends (grown empty below it, or past a leg that cannot
  // be sailed) have no time of their own: they take the last day's zone.
  const std::ptrdiff_t end = Plan_End_Row(Way_Points);
  std::ptrdiff_t m = static_cast<std::ptrdiff_t>(Way_Points.size()) - 1;
  while (m >= 0 && (m > end || B[n] - Seconds_30 < Way_Points[static_cast<std::size_t>(m)].ETA)) {
    Way_Points[static_cast<std::size_t>(m)].Zone = static_cast<std::int16_t>(Z[n]);
    --m;
  }
  for (std::ptrdiff_t i = 1; i <= m; ++i) {
    Way_Point& r = Way_Points[static_cast<std::size_t>(i)];
    for (std::size_t d = 1; d <= n; ++d) {
      if (B[d] + Seconds_30 > r.ETA) {
        if (Is_True(r.Initialised)) r.Zone = static_cast<std::int16_t>(Z[d - 1]);
        break;
      }
    }
  }

  // Notes. The first against the departure's zone as its field shows it.
  const std::int32_t departure_zone = Zone_In_Force(Departure_Zone(Current_Plan), Current_Plan.ETD);
  std::size_t k = 0;
  for (std::size_t d = 0; d <= n; ++d) {
    std::string note;
    if (d == 0) {
      if (Z[0] == departure_zone) {
        Way_Points[0].Zone = static_cast<std::int16_t>(Z[0]);
        continue;
      }
      note = Clock_Change_Note(departure_zone, Z[0]);
      if (B[0] - Seconds_30 < Way_Points[0].ETA) {
        Note_On_Row(0, note, Z[0]);
        Calc_Plan_Legs();
        continue;
      }
    } else {
      if (Z[d] == Z[d - 1]) continue;
      note = Clock_Change_Note(Z[d - 1], Z[d]);
    }
    Place_Note(B[d], note, Z[d], k);
  }
  // The plan holds the ship's time now, as well as it can.
  Clocks_Ship_Time.Unapplied = false;

  if (Plan_Screen_Exists()) {
    Plan_Columns_Set_Working_Arrays();
    Plan_Test_Wpts_Valid();
    Plan_CalcDates();
  }
}

}  // namespace mv
