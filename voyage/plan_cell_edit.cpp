#include "voyage/plan_cell_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "app/shell/cell_model.h"
#include "app/shell/editor_install.h"
#include "app/settings/local_zone.h"
#include "app/settings/user_data.h"
#include "app/tables/current_screen.h"
#include "app/tables/table_layout.h"
#include "app/tables/cell_state.h"
#include "core/calendar.h"
#include "core/dead_reckoning.h"
#include "core/navplan.h"
#include "core/rhumb.h"
#include "platform/application.h"
#include "platform/number_format.h"
#include "platform/text_codec.h"
#include "voyage/clocks.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/plan_screen.h"
#include "voyage/plan_texts.h"
#include "voyage/ship_time.h"
#include "voyage/undo.h"

namespace mv {

namespace {

// The departure's zone as its field shows the departure: a new first row's
// ship's zone.
std::int32_t Departure_Zone_Shown() { return Zone_In_Force(Departure_Zone(Current_Plan), Current_Plan.ETD); }

// The text of a cell (row, data column) as the screen shown displays it;
// "" outside its table.
std::string Shown_Text(int row, int colm) {
  if (!Current_Window) return {};
  const auto labels = Current_Window->MyDataLabels();
  if (row < 0 || static_cast<size_t>(row) >= labels.size()) return {};
  const auto& r = labels[static_cast<size_t>(row)];
  if (colm < 0 || static_cast<size_t>(colm) >= r.size()) return {};
  return r[static_cast<size_t>(colm)];
}

// The plan's legs, arrival times and texts recomputed: on the plan screen
// when it has been made (it draws them), else the plan itself.
void Recompute_Plan() {
  if (cNavPlan* screen = NavPlan_Screen()) {
    screen->CalcDates();
  } else {
    Calc_Plan_Legs();
    Keep_Plan_Zones_As_Shown(Current_Plan);
    Format_Plan_Courses();
    Format_Plan_Times();
  }
}

// The main window paints what the store marked at once.
void Repaint_Main_Window() {
  if (Editor_Owner_Form* main_window = Main_Edit_Form()) main_window->Update_Window();
}

// The height of a line of the current font, as the edit box is sized.
int Line_Height() {
  if (!Mem_DC.Is_Valid()) return 16;
  Font old = Mem_DC.Select(Font_Current);
  const int h = Mem_DC.Get_Text_Extent("0").cy;
  if (old.Is_Valid()) Mem_DC.Select(old);
  return h;
}

// The plan screen, when it is shown, rebuilds its cell texts / draws them.
void Populate_Plan_Texts() {
  if (cNavPlan* screen = NavPlan_Screen()) screen->Populate_MainData();
}
void Draw_Plan_Texts() {
  if (cNavPlan* screen = NavPlan_Screen()) {
    screen->Engine().Draw_Text_in_Black();
    screen->Engine().Draw_MainBitmap();
  }
}
// Both plan arrays hold at least rows 0..row.
void Grow_Plan_To(int row) {
  if (row < 0) return;
  const size_t n = static_cast<size_t>(row) + 1;
  if (Way_Points.size() < n) Way_Points.resize(n);
  if (Way_Point_Texts.size() < n) Way_Point_Texts.resize(n);
}

bool Has_Position_Text(int row) {
  const Way_Point_Text& t = Way_Point_Texts[static_cast<size_t>(row)];
  return !t[WPT_TEXT_LAT].empty() || !t[WPT_TEXT_LONGT].empty();
}

// A waypoint the navigator placed: a row with a position that no distance
// typed on an inserted row put on its leg.
bool Placed_By_Navigator(int row) {
  return Has_Position_Text(row) && !Way_Points[static_cast<size_t>(row)].Placed_On_Leg;
}

void Set_Position(int row, double lat, double longt) {
  Way_Point& w = Way_Points[static_cast<size_t>(row)];
  w.Lat = lat;
  w.Longt = longt;
  w.Lat_Blank = w.Longt_Blank = false;
  w.Placed_On_Leg = false;
  Way_Point_Text& t = Way_Point_Texts[static_cast<size_t>(row)];
  Format_Posn_Text(lat, longt, t[WPT_TEXT_LAT], t[WPT_TEXT_LONGT]);
}

// The zone (minutes) a row's arrival is shown in.
double Arrival_Zone_Minutes(int row) {
  const Way_Point& w = Way_Points[static_cast<size_t>(row)];
  return Plan_Time_Zone(Current_Plan, w, w.ETA);
}

// An arrival's text as it is edited: its day and clock time, without the
// name of the zone a cell shows after them where that is not the
// column's.
std::string Arrival_Reading_Text(std::string text) {
  const std::size_t colon = text.find(':');
  if (colon != std::string::npos) {
    const std::size_t blank = text.find(' ', colon);
    if (blank != std::string::npos) text.erase(blank);
  }
  return text;
}

std::string Two(int v) { return Format_Number(v, "00", ".", ","); }

// The waypoints the navigator placed either side of row r, `a` before it
// and `b` after it: the leg a row that is none of his lies on. False where
// there is none on one side (a row above the first waypoint, or below the
// last).
bool Leg_Around(int r, int& a, int& b) {
  const int rows = static_cast<int>(Way_Points.size());
  a = r - 1;
  while (a >= 0 && !Placed_By_Navigator(a)) --a;
  b = r + 1;
  while (b < rows && !Placed_By_Navigator(b)) ++b;
  return a >= 0 && b < rows;
}

// A distance `D` typed on row r, a row that is no waypoint of the
// navigator's (an inserted row, or one such a distance put on its leg
// before), on the leg between his waypoints a and b: the row goes on the
// rhumb line between them, D miles short of the next row with a position,
// so that its own leg is the distance typed, however often it is typed
// and however many rows divide the leg; his waypoints stay where they are.
// False, with nothing moved, where the distance is longer than the room
// between the rows with a position either side of it: it would put the
// row behind the one before.
bool Place_On_Leg(int r, int a, int b, float D) {
  const Way_Point& start = Way_Points[static_cast<size_t>(a)];
  const Way_Point& end = Way_Points[static_cast<size_t>(b)];
  const float start_lat = static_cast<float>(start.Lat);
  const float start_mer = Meridional_Parts(start_lat);
  // How far along the leg a row lies: every row put on it lies on its
  // rhumb line.
  auto along = [&](const Way_Point& w) {
    const float lat = static_cast<float>(w.Lat);
    return Rhumb_Leg_Between(start.Lat, start_mer, start.Longt, w.Lat, Meridional_Parts(lat), w.Longt);
  };
  const Rhumb_Leg whole = along(end);
  int before = r - 1;
  while (before > a && !Has_Position_Text(before)) --before;
  int after = r + 1;
  while (after < b && !Has_Position_Text(after)) ++after;
  const float from = before == a ? 0.0F : along(Way_Points[static_cast<size_t>(before)]).Dist_nm;
  const float to = after == b ? whole.Dist_nm : along(Way_Points[static_cast<size_t>(after)]).Dist_nm;
  // The distance as shown, to a tenth of a mile, puts the row on the row
  // before it.
  if (D > to - from + 0.05F) return false;
  float lat = start_lat, longt = static_cast<float>(Leg_Leaving_Longitude(start.Lat, start.Longt, end.Longt));
  if (!Rhumb_Line_Solve(lat, longt, static_cast<float>(whole.Course_rad * Deg_Per_Rad), std::max(to - D, from)))
    return false;
  Set_Position(r, lat, longt);
  Way_Point& w = Way_Points[static_cast<size_t>(r)];
  w.Placed_On_Leg = true;
  // A point marked on a leg is sailed past at the leg's own speed: the
  // leg it splits is timed as before, and so is every arrival after it.
  if (!Is_True(w.Initialised)) Continue_Leg(w, Way_Points[static_cast<size_t>(before)]);
  return true;
}

// Stores a course or distance typed into row r (data column d) and puts
// the next row where the leg ends; false when a run it sails is one the
// plan cannot keep (past a pole, or more than half way round), which the
// plan would work out again from its ends as another leg, a leg from a
// row with no position, or a distance that does not fit in its room on
// the leg it divides.
bool Store_Course_Or_Distance(int r, int d, double value) {
  Way_Point& w = Way_Points[static_cast<size_t>(r)];
  float C = 0, D = 0;
  if (d == 6) {
    C = static_cast<float>(value);
    w.Course = C;
    D = w.Dist;
  } else if (d == 7) {
    D = static_cast<float>(value);
    w.Dist = D;
    C = w.Course;
  } else {
    C = w.Variation + static_cast<float>(value);
    w.Course = C;
    D = w.Dist;
  }
  if (d == 7 && !Placed_By_Navigator(r)) {
    // A distance on a row between two of the navigator's waypoints places
    // it on their leg; a row put on a leg whose far waypoint has gone since
    // is a waypoint as any other.
    int a = 0, b = 0;
    if (Leg_Around(r, a, b)) return Place_On_Leg(r, a, b, D);
  }
  // A leg needs a start: a row without a position (one above the first
  // waypoint or below the last, or a course typed on one inserted in a
  // leg) has none, and would take some waypoint's position and sail on
  // from there, at the plan's speed.
  if (!Has_Position_Text(r)) return false;
  const double start_lat = w.Lat, start_longt = w.Longt;
  Grow_Plan_To(r + 1);
  float lat = static_cast<float>(start_lat), longt = static_cast<float>(start_longt);
  const bool kept = Rhumb_Line_Solve(lat, longt, C, D);
  Way_Point& next = Way_Points[static_cast<size_t>(r + 1)];
  const Way_Point& row = Way_Points[static_cast<size_t>(r)];
  if (!Is_True(next.Initialised)) {
    next.Initialised = VB_TRUE;
    next.Speed = row.Speed;
    next.Zone = row.Zone;
  }
  // A leg of no distance (a course typed before its distance) ends where
  // it starts, exactly: the solver's single precision would move the end
  // a hair, and the plan would work out a course from that.
  if (D == 0.0F) Set_Position(r + 1, start_lat, start_longt);
  else Set_Position(r + 1, lat, longt);
  return kept;
}

// A course or distance typed into row r that the plan can keep: tried on
// a copy of the plan, which is left as it was.
bool Course_Or_Distance_Kept(int r, int d, double value) {
  const std::vector<Way_Point> rows = Way_Points;
  const std::vector<Way_Point_Text> texts = Way_Point_Texts;
  const bool kept = Store_Course_Or_Distance(r, d, value);
  Way_Points = rows;
  Way_Point_Texts = texts;
  return kept;
}

// What an arrival typed on row r asks of the plan: the legs from the
// anchor (the nearest locked row at or above r, row 0 when none) to r
// sailed at one speed, so as to reach r at the time typed.
struct Arrival_Asked {
  int Anchor = 0;
  double Arrival = 0.0;  // day number, UT
  float Speed = 0.0F;    // knots; below 0.01 none that moves the ship
};

Arrival_Asked Arrival_Typed(int r, double value) {
  Arrival_Asked a;
  int k = r;
  while (k >= 1 && !Is_True(Way_Points[static_cast<size_t>(k)].Locked)) --k;
  a.Anchor = k < 1 ? 0 : k;
  const Way_Point& anchor = Way_Points[static_cast<size_t>(a.Anchor)];
  const Way_Point& w = Way_Points[static_cast<size_t>(r)];
  const double dist = static_cast<double>(w.TotalDist) - anchor.TotalDist;
  // Hours from the start of the month shown, read in the plan's time basis.
  long day = static_cast<long>(std::floor(value / 24.0));
  double rest = value - 24.0 * day;
  long hour = static_cast<long>(std::floor(rest));
  long minute = static_cast<long>(Round_Even((rest - hour) * 60.0));
  if (minute == 60) {
    hour += 1;
    minute = 0;
  }
  // The month shown is of the calendar the plan shows its times in.
  const bool julian = Plan_Julian_Dates();
  SYSTEMTIME t{};
  J2000_To_Date(w.ETA + Arrival_Zone_Minutes(r) / 1440.0, t, julian);
  // The month's first midnight plus the time typed, less the zone in force
  // at that reading, so that a zone offset that carries past midnight
  // moves the day with it.
  auto arrival_in = [&](SYSTEMTIME m) {
    m.wDay = 1;
    m.wHour = 0;
    m.wMinute = 0;
    m.wSecond = 0;
    const double reading = Date_To_J2000(m, julian) + (day - 1) + (hour * 60.0 + minute) / 1440.0;
    return reading - Plan_Reading_Zone(Current_Plan, w, reading) / 1440.0;
  };
  a.Arrival = arrival_in(t);
  if (a.Arrival < anchor.ETA) {
    SYSTEMTIME n = t;
    if (n.wMonth >= 12) {
      n.wMonth = 1;
      n.wYear = static_cast<std::int16_t>(n.wYear == -1 ? 1 : n.wYear + 1);
    } else {
      n.wMonth = static_cast<std::int16_t>(n.wMonth + 1);
    }
    a.Arrival = arrival_in(n);
  }
  if (a.Arrival > anchor.ETA) a.Speed = static_cast<float>(dist / (a.Arrival - anchor.ETA) / 24.0);
  return a;
}

void Store_Arrival(int r, const Arrival_Asked& a) {
  for (int i = a.Anchor; i < r; ++i) Way_Points[static_cast<size_t>(i)].Speed = a.Speed;
  Way_Point& w = Way_Points[static_cast<size_t>(r)];
  if (!Is_True(w.Initialised)) {
    w.Initialised = VB_TRUE;
    Set_Position(r, w.Lat, w.Longt);
  }
}

// A row with no leg: it has no position of its own, and no waypoint of
// the navigator's lies both before it and after it (a row above the first
// waypoint, or below the last, or in a plan with none). A course, a
// distance, a speed or an arrival typed there has no leg to be of.
bool Lies_On_No_Leg(int r) {
  if (static_cast<size_t>(r) >= Way_Points.size()) return true;
  int a = 0, b = 0;
  return !Has_Position_Text(r) && !Leg_Around(r, a, b);
}

// A number the cell shows, to the decimals it shows: none where the cell
// shows no value (empty, or "-" for a leg that cannot be sailed).
bool Shows_Value(int r, int d) {
  const std::string shown = Shown_Text(r, d);
  return !shown.empty() && shown != "-";
}
bool Same_Tenth(double a, double b) {
  auto tenths = [](double x) {
    x = Round_Even(x, 1);
    return x >= 360.0 ? x - 360.0 : x;  // 360°.0 shows as 000°.0
  };
  return tenths(a) == tenths(b);
}
// Degrees true 0..360 of a magnetic course.
double Magnetic_Course(const Way_Point& w) {
  double m = Round_Even(static_cast<double>(w.Course) - w.Variation, 1);
  if (m < 0.0) m += 360.0;
  return m;
}

// The value typed into cell (r, d) is the one the cell shows, to the
// decimals it shows it with: typed again as it reads, it changes nothing
// (the course shown, rounded to its tenth, would otherwise sail the leg
// anew and move the waypoint at its end).
bool Typed_As_Shown(int r, int d, double value) {
  if (static_cast<size_t>(r) >= Way_Points.size() || !Shows_Value(r, d)) return false;
  const Way_Point& w = Way_Points[static_cast<size_t>(r)];
  switch (d) {
    case 1: return To_Int(value) == w.WptNo;
    case 3: case 4: {
      // As the plan writes a position: to the hundredth it holds.
      std::string typed_lat, typed_longt, lat, longt;
      Format_Posn_Text(value, value, typed_lat, typed_longt);
      Format_Posn_Text(w.Lat, w.Longt, lat, longt);
      return d == 3 ? typed_lat == lat : typed_longt == longt;
    }
    case 5: return Round_Even(value, 2) == Round_Even(w.Speed, 2);
    case 6: return Same_Tenth(value, w.Course);
    case 19: return Same_Tenth(value, Magnetic_Course(w));
    case 7: return Round_Even(value, 1) == Round_Even(w.Dist, 1);
    case 10: {
      // The arrival shown to its minute.
      const double typed = Arrival_Typed(r, value).Arrival;
      return std::llround(typed * 1440.0) == std::llround(w.ETA * 1440.0);
    }
    default: return false;
  }
}

// Why a value typed into cell (r, d) cannot be stored, the plan left as it
// was: a course, distance, speed or arrival on a row with no leg; a
// course or distance whose run the plan cannot keep (a course on a row
// with no position to sail from); an arrival that leaves the legs before
// it no time to sail.
bool Refused(int r, int d, double value) {
  const bool leg_value = d == 5 || d == 6 || d == 7 || d == 10 || d == 19;
  if (leg_value && Lies_On_No_Leg(r)) return true;
  if ((d == 6 || d == 7 || d == 19) && !Course_Or_Distance_Kept(r, d, value)) return true;
  if (d == 10 && Arrival_Typed(r, value).Speed < 0.01F) return true;
  return false;
}

// The editor's text after a store, refused or not: the cell's value as the
// plan now shows it; an arrival with its day.
void Show_Stored_Value(int r, int d) {
  Edit_Text = Utf8_To_Cp1252(Shown_Text(r, d));
  if (d != 10) return;
  Edit_Text = Arrival_Reading_Text(Edit_Text);
  if (Edit_Text.find('/') == std::string::npos) {
    SYSTEMTIME t{};
    J2000_To_Minute_Date(Way_Points[static_cast<size_t>(r)].ETA + Arrival_Zone_Minutes(r) / 1440.0, t,
                         Plan_Julian_Dates());
    Edit_Text = Two(t.wDay) + "/ " + Edit_Text;
    Edit_Req.Value2 = 0;
  } else {
    Edit_Req.Value2 = static_cast<std::int32_t>(Edit_Val(Edit_Text));
  }
}

}  // namespace

std::int32_t Zone_Entry_Minutes(float& hours) {
  hours = Snap_Zone(hours);
  return To_Long(static_cast<double>(hours) * 60.0);
}

void Cell_Test_Editable() {
  const int r = Cell_Row, d = Cell_Data_Colm;
  if (r < 0) return;
  if (static_cast<size_t>(r) >= Way_Points.size()) {
    Grow_Plan_To(r);
    Populate_Plan_Texts();
  }
  bool locked_after = false;
  for (size_t i = static_cast<size_t>(r) + 1; i < Way_Points.size(); ++i)
    if (Is_True(Way_Points[i].Locked)) locked_after = true;
  const Way_Point& w = Way_Points[static_cast<size_t>(r)];
  bool editable = false;
  switch (d) {
    case 0: case 1: case 2: case 3: case 4:
      editable = !locked_after && !Is_True(w.Locked);
      break;
    case 5:
      editable = !locked_after && w.Dist != 0.0F;
      break;
    case 6: case 7: case 19:
      editable = !locked_after;
      break;
    case 10:
      // An arrival that cannot be worked out ("-") is no time to plan from:
      // a leg before it has no speed or a blank end. The first waypoint,
      // wherever it stands, arrives nowhere: its time is the departure
      // field's.
      editable = r > First_Waypoint_Row(Way_Points) && !locked_after && !Is_True(w.Locked) &&
                 Is_True(w.Initialised) && !w.Time_Unknown;
      break;
    case 20:
      editable = Is_True(w.Initialised);
      break;
    default:
      editable = false;
      break;
  }
  Cell_Editable = editable;
}

namespace {

// The current cell of the plan or of the Clocks table, as the owner of its
// edits: numbers and texts are stored in the plan; a zone in the plan's
// rows through the cell model, in the Clocks table's days here.
class Plan_Cell_Owner final : public Plan_Cell_Edit_Owner {
 public:
  void NavPlan_Store_Cell(double& value, std::string& text) override { mv::NavPlan_Store_Cell(value, text); }
  void NavPlan_Store_Text(std::string& text) override { mv::NavPlan_Store_Text(text); }
  void Cell_Set_TimeZone(float& hours) override {
    if (Current_Kind != "Clox") {
      mv::Cell_Set_TimeZone(hours);
      return;
    }
    // The Clocks table keeps its zones by day, in the voyage's day list.
    Clox_Zone_From(Cell_Row, Zone_Entry_Minutes(hours));
    int key = 0;
    Cell_KeyDown(key);
    Repaint_Main_Window();
  }
  RECT Cell_Rect() override { return mv::Cell_Rect; }
  std::int32_t Cell_Data_Colm() override { return mv::Cell_Data_Colm; }
};
Plan_Cell_Owner plan_cell_owner;

}  // namespace

void NavPlan_Cell_Edit_Setup() {
  if (Is_True(Edit_Active)) Edit_End();
  const int text_height = Line_Height();
  RECT r = Cell_Rect;
  r.Left += 5;
  r.Right -= 5;
  r.Top += To_Long((25 - text_height) / 2.0);
  r.Bottom = r.Top + text_height + 1;
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = &plan_cell_owner;
  Edit_Req.OwnerForm = Main_Edit_Form();
  Edit_Req.hFont = Font_Current;
  Edit_Req.Cell = r;
  Edit_Req.Kind = "CellEdit";
  auto zone_request = [](std::int32_t z) {
    const double hours = Round_Even(std::abs(z) / 60.0, 2);
    Edit_Req.Field = "Clox";
    Edit_Req.Align = 1;
    Edit_Req.Initial = std::string(z < 0 ? "Z-" : "Z+") + Format_Number(hours, "#0.00");
    Edit_Req.Index = static_cast<float>(hours);
    Edit_Req.Value2 = z < 0 ? -1 : (z > 0 ? 1 : 0);
  };
  const std::string kind = Current_Kind;
  const int row = Cell_Row;
  if (kind == "Clox") {
    // The ship's clocks table: its rows are the days of Day_Zone_List.
    const bool known = row >= 0 && static_cast<size_t>(row) < Day_Zone_List.size();
    zone_request(known ? Day_Zone_List[static_cast<size_t>(row)] : 0);
  } else if (kind == "NavPlan" && row >= 0) {
    if (Cell_Sub_Row) {
      Grow_Plan_To(row);
      Edit_Req.Field = "Desc";
      Edit_Req.Align = 0;
      Edit_Req.Initial = Way_Points[static_cast<size_t>(row)].Remarks;
      Populate_Plan_Texts();
    } else {
      const int d = Cell_Data_Colm;
      if (static_cast<size_t>(row) >= Way_Points.size()) {
        Grow_Plan_To(row);
        Populate_Plan_Texts();
      } else {
        Edit_Req.Initial = Shown_Text(row, d);
      }
      const Way_Point& w = Way_Points[static_cast<size_t>(row)];
      Edit_Req.Align = 2;
      switch (d) {
        case 0: Edit_Req.Field = "ID"; Edit_Req.Align = 0; break;
        case 1: Edit_Req.Field = "WptNo"; Edit_Req.Value2 = w.WptNo; break;
        case 2: Edit_Req.Field = "Desc"; Edit_Req.Align = 0; break;
        case 3: Edit_Req.Field = "Lat"; Edit_Req.Value = w.Lat; break;
        case 4: Edit_Req.Field = "Long"; Edit_Req.Value = w.Longt; break;
        case 5: Edit_Req.Field = "Speed"; Edit_Req.Index = w.Speed; break;
        case 6: Edit_Req.Field = "Course"; Edit_Req.Align = 1; Edit_Req.Index = w.Course; break;
        case 7: Edit_Req.Field = "Dist"; Edit_Req.Index = w.Dist; break;
        case 19:
          Edit_Req.Field = "Course";
          Edit_Req.Align = 1;
          Edit_Req.Index = w.Course - w.Variation;
          break;
        case 20: zone_request(w.Zone); break;
        case 10: {
          Edit_Req.Field = "ETA";
          Edit_Req.Value = w.ETA;
          std::string& text = Edit_Req.Initial;
          text = Arrival_Reading_Text(text);
          if (text.find('/') == std::string::npos) {
            SYSTEMTIME t{};
            J2000_To_Minute_Date(w.ETA + Arrival_Zone_Minutes(row) / 1440.0, t, Plan_Julian_Dates());
            if (!text.empty()) {
              text = Two(t.wDay) + "/ " + text;
              Edit_Req.Value2 = 0;
            } else {
              text = Two(t.wDay) + "/ " + Two(t.wHour) + ":" + Two(t.wMinute);
            }
          } else {
            Edit_Req.Value2 = static_cast<std::int32_t>(Edit_Val(text));
          }
          const std::string hours = text.size() >= 6 ? text.substr(4, 2) : std::string();
          const std::string mins = text.size() >= 2 ? text.substr(text.size() - 2) : std::string();
          Edit_Req.Index = static_cast<float>(Edit_Val(text) * 24 + Edit_Val(hours) + Edit_Val(mins) / 60.0);
          break;
        }
        default: break;
      }
    }
  }
  Edit_Start();
}

std::string Cell_Typing_Not_Entered() {
  if (!Edit_Holds_Typing() || Edit_Req.Kind != "CellEdit" || Cell_Row < 0) return "";
  const std::string typed = "\"" + Edit_Text_Shown() + "\" was being typed into ";
  if (Current_Kind == "Clox") {
    // Ship's time set in the Clocks is the plan's only while the voyage is
    // reckoned by it.
    if (User_Settings.DRMode != DR_Mode_Plan) return "";
    return typed + "the Ship Time of " + Clox_Voyage_Day_Date(Cell_Row) + " in the Clocks";
  }
  if (Current_Kind != "NavPlan") return "";
  const char* cell = "the remarks";
  if (!Cell_Sub_Row) {
    switch (Cell_Data_Colm) {
      case 0: cell = "the ID"; break;
      case 1: cell = "the waypoint number"; break;
      case 2: cell = "the description"; break;
      case 3: cell = "the latitude"; break;
      case 4: cell = "the longitude"; break;
      case 5: cell = "the speed"; break;
      case 6: cell = "the course"; break;
      case 7: cell = "the distance"; break;
      case 10: cell = "the arrival time"; break;
      case 19: cell = "the magnetic course"; break;
      case 20: cell = "the Ship Time"; break;
      default: return "";
    }
  }
  return typed + cell + " of row " + std::to_string(Cell_Row);
}

void Cell_Edit_Start_Replace(std::int16_t& key) {
  NavPlan_Cell_Edit_Setup();
  Edit_Show_Caret();
  if (key != 0) {
    int k = key;
    Edit_KeyPress(k);
    key = static_cast<std::int16_t>(k);
  }
}

void Cell_Edit_Start_Append() {
  NavPlan_Cell_Edit_Setup();
  Edit_Show_Caret_End();
}

void NavPlan_Store_Cell(double& value, std::string& text) {
  const int r = Cell_Row, d = Cell_Data_Colm;
  if (r < 0) return;
  if (text.empty() ? !Shows_Value(r, d) : Typed_As_Shown(r, d, value)) {
    // Nothing to store, and no change to undo or to save: a value typed
    // as the cell shows it, or a cell that shows none emptied (a cell
    // that shows a value cleared is a change).
    Show_Stored_Value(r, d);
    return;
  }
  if (Refused(r, d, value)) {
    // Refused with the warning, the plan as it was (its Redo too), the
    // cell showing its value again for another to be typed.
    Edit_Refuse_Value();
    Show_Stored_Value(r, d);
    return;
  }
  Cell_Draw_Focus(false, false);
  // A value the field reports more than once as it is typed (a latitude
  // completed by its digits, then given its side) is one change.
  Undo_Save_State_Typed(Edit_Typing_Run(&plan_cell_owner));
  Grow_Plan_To(r);
  if ((d == 6 || d == 7 || d == 19) && static_cast<size_t>(r) + 1 >= Way_Points.size()) {
    Grow_Plan_To(r + 1);
    Populate_Plan_Texts();
  }
  {
    Way_Point& w = Way_Points[static_cast<size_t>(r)];
    if (!Is_True(w.Initialised)) {
      w.Speed = Current_Plan.Speed;
      w.Zone = r == 0 ? Departure_Zone_Shown() : Way_Points[static_cast<size_t>(r - 1)].Zone;
      // A new row has no position until both coordinates are typed.
      w.Lat_Blank = w.Lat == 0.0;
      w.Longt_Blank = w.Longt == 0.0;
    }
  }
  Way_Point_Text& texts = Way_Point_Texts[static_cast<size_t>(r)];
  switch (d) {
    case 0: Way_Points[static_cast<size_t>(r)].ID = text; break;
    case 1: Way_Points[static_cast<size_t>(r)].WptNo = To_Int(value); break;
    case 3:
      Way_Points[static_cast<size_t>(r)].Lat = value;
      Way_Points[static_cast<size_t>(r)].Lat_Blank = text.empty();  // cleared
      Way_Points[static_cast<size_t>(r)].Placed_On_Leg = false;      // the navigator's own
      texts[WPT_TEXT_LAT] = text;
      break;
    case 4:
      Way_Points[static_cast<size_t>(r)].Longt = value;
      Way_Points[static_cast<size_t>(r)].Longt_Blank = text.empty();
      Way_Points[static_cast<size_t>(r)].Placed_On_Leg = false;
      texts[WPT_TEXT_LONGT] = text;
      break;
    case 5: {
      Way_Point& w = Way_Points[static_cast<size_t>(r)];
      w.Speed = static_cast<float>(value);
      texts[WPT_TEXT_SPEED] = text + " Kts";
      if (r >= 1) {
        // A speed typed on an empty row changes speed at the previous
        // position: a blank coordinate takes the previous row's, a typed
        // one (0° too) stays.
        if (w.Lat_Blank && w.Lat == 0.0) {
          w.Lat = Way_Points[static_cast<size_t>(r - 1)].Lat;
          w.Lat_Blank = Way_Points[static_cast<size_t>(r - 1)].Lat_Blank;
          texts[WPT_TEXT_LAT] = Way_Point_Texts[static_cast<size_t>(r - 1)][WPT_TEXT_LAT];
        }
        if (w.Longt_Blank && w.Longt == 0.0) {
          w.Longt = Way_Points[static_cast<size_t>(r - 1)].Longt;
          w.Longt_Blank = Way_Points[static_cast<size_t>(r - 1)].Longt_Blank;
          texts[WPT_TEXT_LONGT] = Way_Point_Texts[static_cast<size_t>(r - 1)][WPT_TEXT_LONGT];
        }
      }
      break;
    }
    case 6: case 7: case 19: Store_Course_Or_Distance(r, d, value); break;
    case 10: Store_Arrival(r, Arrival_Typed(r, value)); break;
    default: break;
  }
  Way_Points[static_cast<size_t>(r)].Initialised = VB_TRUE;
  if (d != 1) {
    Recompute_Plan();
    Repaint_Main_Window();
    Show_Stored_Value(r, d);
  } else {
    Populate_Plan_Texts();
    Draw_Plan_Texts();
  }
  Cell_Draw_Focus(true, false);
  if (Editor_Owner_Form* f = Main_Edit_Form()) f->Invalidate_Rect(Cell_Rect);
}

void NavPlan_Store_Text(std::string& text) {
  const int r = Cell_Row, d = Cell_Data_Colm;
  if (r < 0) return;
  if (static_cast<size_t>(r) < Way_Points.size()) {
    // A text typed as it stands changes nothing, and is no change to undo
    // or to save.
    const Way_Point& was = Way_Points[static_cast<size_t>(r)];
    const std::string* kept = Cell_Sub_Row ? &was.Remarks : d == 0 ? &was.ID : d == 2 ? &was.Desc : nullptr;
    if (kept && *kept == text) return;
  }
  Cell_Draw_Focus(false, false);
  // The state before the text changes is the one undo brings back.
  Undo_Save_State_Changed(true);
  Grow_Plan_To(r);
  Way_Point& w = Way_Points[static_cast<size_t>(r)];
  bool stored = true;
  bool legs_changed = false;
  if (Cell_Sub_Row) {
    w.Remarks = text;
  } else if (d == 0) {
    w.ID = text;
  } else if (d == 2) {
    w.Desc = text;
    // A description makes a row of the plan; without coordinates typed it
    // is a waypoint whose position is blank (not one at 0° 0'), and an
    // emptied row without a position is no waypoint at all.
    const bool was = Is_True(w.Initialised);
    if (!was && !text.empty()) {
      w.Speed = Current_Plan.Speed;
      w.Zone = r == 0 ? Departure_Zone_Shown() : Way_Points[static_cast<size_t>(r - 1)].Zone;
      w.Lat_Blank = w.Lat == 0.0;
      w.Longt_Blank = w.Longt == 0.0;
      w.Initialised = VB_TRUE;
    } else if (was && text.empty() && !Coordinate_Given(w)) {
      w.Initialised = VB_FALSE;
    }
    legs_changed = was != Is_True(w.Initialised);
  } else {
    stored = false;
  }
  if (legs_changed) {
    Recompute_Plan();
    Repaint_Main_Window();
  } else if (stored) {
    Populate_Plan_Texts();
    Draw_Plan_Texts();
  }
  Cell_Draw_Focus(true, false);
}

}  // namespace mv
