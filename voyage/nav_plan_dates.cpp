// The band above the voyage-plan table: the departure and arrival fields
// and the plan-speed box between them. The plan keeps its times in UT; the
// fields show them in the zone the plan's time basis names. Entering an
// arrival sets one speed for every leg from the locked waypoint (or the
// departure) to the end.
#include <algorithm>
#include <cmath>

#include "app/tables/cell_state.h"
#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "app/settings/local_zone.h"
#include "app/settings/user_data.h"
#include "app/shell/shell.h"
#include "core/calendar.h"
#include "core/locale_facts.h"
#include "core/navplan.h"
#include "core/time_zone.h"
#include "platform/number_format.h"
#include "platform/text_codec.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/undo.h"
#include "voyage/voyage_ui.h"

namespace mv {

namespace {

// 1 January AD 1 (Julian), 0 h: earlier departures are Julian dates.
constexpr double AD1_Start = -730121.5;

std::int32_t First_Locked() {
  for (std::size_t i = 0; i < Way_Points.size(); ++i)
    if (Is_True(Way_Points[i].Locked)) return static_cast<std::int32_t>(i);
  return -1;
}

// The row an arrival typed into the arrival field is planned from: the
// locked waypoint, whose time holds, else the plan's first waypoint, which
// leaves at the departure (empty rows above it are no part of the plan).
std::int32_t Arrival_Reference() {
  const std::int32_t locked = First_Locked();
  if (locked >= 0) return locked;
  return std::max(0, First_Waypoint_Row(Way_Points));
}

// The zone the departure field shows the departure in: GMT, or the zone in
// force at it where the plan's times are zoned.
std::int32_t Departure_Zone_Shown(const Plan_Header& p) {
  return p.TimeBasis != 0 ? Zone_In_Force(Departure_Zone(p), p.ETD) : 0;
}

RECT Shift(RECT r, long dx, long dy) {
  r.Left += static_cast<std::int32_t>(dx);
  r.Right += static_cast<std::int32_t>(dx);
  r.Top += static_cast<std::int32_t>(dy);
  r.Bottom += static_cast<std::int32_t>(dy);
  return r;
}

}  // namespace

void cNavPlan::Configure_Form() {
  const Plan_Band band = Plan_Band_Layout(Screen_Width);
  struct Side {
    cDates& Field;
    const char* Owner;
    bool Is_ETA;
    RECT Zone;
    bool Short_Day, Short_Month, Day_Name;
  };
  Side sides[] = {{EtdDates, "EtdDates", false, band.Departure, band.Short_Days, false, true},
                  {EtaDates, "EtaDates", true, band.Arrival, band.Arrival_Short_Day, band.Arrival_Short_Month,
                   band.Arrival_Day_Name}};
  for (Side& s : sides) {
    s.Field.DateBmp = date_bmp_;
    s.Field.Set_MyOwner(s.Owner);
    s.Field.Configure_NavPlan_Dates(canvas_, s.Is_ETA);
    s.Field.UseShortDay = s.Short_Day && s.Day_Name;
    s.Field.UseShortMonth = s.Short_Month;
    s.Field.Set_Day_Name_Reqd(s.Day_Name);
    s.Field.Set_MyDTGzone(s.Zone);
    s.Field.Position_DateGrid();
  }
  EtdDates.DateChange = [this](double& local) { EtdDates_DateChange(local); };
  EtaDates.DateChange = [this](double& local) { EtaDates_DateChange(local); };
  EtdDates.CalenderChg = [this](bool& julian) { JulianDates(julian); };

  at_rect_ = band.At;
  speed_box_ = band.Speed_Box;
  speed_text_ = band.Speed_Text;
  kts_rect_ = band.Kts;
  zone_rect_ = band.Speed_Zone;
}

void cNavPlan::Set_Arrival_Enabled() {
  // An arrival is planned from the reference while there are miles to run
  // from it to where the plan ends; the rows below the end (grown empty
  // below it, perhaps not yet reckoned) are none of the plan's.
  const std::int32_t reference = Arrival_Reference();
  bool enabled = false;
  const std::int32_t end = Plan_End_Row(Way_Points);
  if (reference >= 0 && reference < end) {
    enabled = Way_Points[static_cast<std::size_t>(reference)].TotalDist !=
                  Way_Points[static_cast<std::size_t>(end)].TotalDist &&
              Current_Plan.ETA != 0.0 && Current_Plan.ETD != Current_Plan.ETA;
  }
  // An arrival the field cannot show is none to plan from.
  EtaDates.Set_MyDateIsDisabled(!enabled || EtaDates.MyNoDate());
}

void cNavPlan::Set_Dates() {
  Plan_Header& p = Current_Plan;
  if (p.ETD < AD1_Start) {
    jul_dates_ = true;
    EtdDates.JulDates = true;
    EtaDates.JulDates = true;
  }
  if (p.ETD == 0.0 && p.ETA == 0.0) {
    // A fresh plan leaves now, in the program's zone: taken from the
    // computer, the plan's zones follow it.
    p.ETD = p.ETA = Now_JD;
    const std::int32_t zone = Program_Time_Zone();
    Take_Program_Zones(p, zone);
    EtdDates.Set_Follows_Local_Zone(Departure_Zone(p).Follows_Computer);
    EtdDates.My_TZ_Bias(zone);
    EtdDates.MyTime(Program_Time_Reading());
    EtdDates.Set_No_Date(!Has_Shown_Date(Program_Time_Reading(), EtdDates.JulDates));
  } else {
    Show_Plan_Times();
  }
  // A locked waypoint holds the times: the departure follows from it (also
  // when the lock came or went with an Undo).
  const std::int32_t locked = First_Locked();
  if (EtdDates.MyDateIsDisabled() != (locked >= 0)) {
    EtdDates.Set_MyDateIsDisabled(locked >= 0);
    EtdDates.Draw_Date_Outlines();
  }
  EtdDates.Paint_Dates(true);
  Set_Arrival_Enabled();
  EtaDates.Draw_Date_Outlines();
  EtaDates.Paint_Dates(true);
  Invalidate_Dates();
}

void cNavPlan::Reset_LMT() {
  Show_Plan_Times();
  EtdDates.Paint_Dates(true);
  if (Current_Plan.ETD != Current_Plan.ETA) EtaDates.Paint_Dates(true);
  Invalidate_Dates();
}

void cNavPlan::Show_Plan_Times() {
  const Plan_Header& p = Current_Plan;
  // Times in the plan's zones show each in the zone in force on its date,
  // where the plan's zone was taken from the computer and follows it, and
  // in the zone as set where the navigator set it; times in GMT stay in
  // GMT.
  const bool zoned = p.TimeBasis != 0;
  EtdDates.Set_Follows_Local_Zone(zoned && Departure_Zone(p).Follows_Computer);
  EtaDates.Set_Follows_Local_Zone(zoned && Arrival_Zone(p).Follows_Computer);
  const std::int32_t etd_zone = Departure_Zone_Shown(p);
  const std::int32_t eta_zone = zoned ? Zone_In_Force(Arrival_Zone(p), p.ETA) : 0;
  const double etd = p.ETD + etd_zone / 1440.0, eta = p.ETA + eta_zone / 1440.0;
  // A time past the years shown, or an arrival after a leg that cannot be
  // sailed, has no date: the field shows "-" rather than a false one.
  EtdDates.Set_No_Date(!Has_Shown_Date(etd, EtdDates.JulDates));
  EtaDates.Set_No_Date(!Has_Shown_Date(eta, EtaDates.JulDates) || !Plan_Arrival_Known(Way_Points));
  EtdDates.My_TZ_Bias(etd_zone);
  EtaDates.My_TZ_Bias(eta_zone);
  if (!EtdDates.MyNoDate()) EtdDates.MyTime(etd);
  if (!EtaDates.MyNoDate()) EtaDates.MyTime(eta);
}

void cNavPlan::JulianDates(bool julian) {
  jul_dates_ = julian;
  EtdDates.JulDates = julian;
  EtaDates.JulDates = julian;
}

void cNavPlan::EtdDates_DateChange(double local) {
  // The reading is local time of the zone the field read it in (the one in
  // force at it), which the departure keeps.
  const Plan_Header& p = Current_Plan;
  const std::int32_t zone = p.TimeBasis != 0 ? EtdDates.MyZoneBias() : p.ETDZone;
  // The field shows the departure to its nearest minute: typed again as it
  // shows, in the zone it shows, it is the departure already planned (one
  // taken from the computer's clock, or from a file, keeps its seconds and
  // every arrival after it), not a new one.
  if (EtdDates.Reads_As_Shown(local, p.ETD, Departure_Zone_Shown(p))) return;
  if (p.TimeBasis != 0) local -= zone / 1440.0;
  // A date typed in one run is one change, though each part reports it.
  if (local != Current_Plan.ETD || zone != Current_Plan.ETDZone) Undo_Save_State_Typed(Edit_Typing_Run(&EtdDates));
  Current_Plan.ETD = local;
  Current_Plan.ETDZone = static_cast<std::int16_t>(zone);
  CalcDates();
}

void cNavPlan::EtaDates_DateChange(double local) {
  if (Way_Points.empty()) return;
  const std::int32_t ref = Arrival_Reference();
  // The reading is local time of the zone the field read it in (the one in
  // force at it).
  if (Current_Plan.TimeBasis != 0) local -= EtaDates.MyZoneBias() / 1440.0;
  // The field raises its time again when an edit ends; it shows the
  // arrival to the minute, so a time within half a minute of the plan's is
  // the arrival already planned, not a new one.
  if (std::fabs(local - Current_Plan.ETA) < 30.0 / 86400.0) return;
  const Way_Point& r = Way_Points[static_cast<std::size_t>(ref)];
  // From the locked waypoint's time, else from the departure.
  const double from = Is_True(r.Locked) ? r.ETA : Current_Plan.ETD;
  const double hours = (local - from) * 24.0;
  const double to_go = r.DistToGo;
  const double speed = hours != 0.0 ? to_go / hours : 0.0;
  const bool editing = Is_True(Edit_Active);
  if (to_go <= 0.0) {
    // Nothing left to run: no speed follows from an arrival (the field is
    // not offered then); the field shows the plan's arrival again.
    CalcDates();
    return;
  }
  if (speed < 0.01) {
    Edit_Text.clear();
    Voyage_Message_Box(With_Decimal_Mark(Speed_Too_Low_Text), Input_Error_Title, Msg_Buttons::OK);
    CalcDates();
    if (editing) {
      Edit_Start();
      Edit_Show_Caret();
    }
    return;
  }
  const float s = static_cast<float>(speed);
  bool same = true;
  for (std::size_t i = static_cast<std::size_t>(ref); i < Way_Points.size(); ++i)
    if (Way_Points[i].Speed != s) same = false;
  if (same) {
    const std::string initial = Edit_Req.Initial;
    Edit_Text.clear();
    Voyage_Message_Box(Speed_Unchanged_Text, Input_Error_Title, Msg_Buttons::OK);
    CalcDates();
    if (editing) {
      if (Edit_Kind == "Dates") Edit_Text = Utf8_To_Cp1252(initial);
      Edit_Start();
    }
    return;
  }
  Undo_Save_State_Typed(Edit_Typing_Run(&EtaDates));
  for (std::size_t i = static_cast<std::size_t>(ref); i < Way_Points.size(); ++i) Way_Points[i].Speed = s;
  CalcDates();
}

std::string cNavPlan::Typing_Not_Entered() const {
  if (!Edit_Holds_Typing()) return "";
  if (Edit_Owner == &EtdDates) return "The departure date and time were being typed";
  if (Edit_Owner == &EtaDates) return "The arrival date and time were being typed";
  if (Edit_Owner == &speed_owner_) return "\"" + Edit_Text_Shown() + "\" was being typed into the plan's speed";
  return "";
}

// ---------------------------------------------------------------- speed zone

void cNavPlan::Edit_Speed() {
  if (Is_True(Edit_Active)) Edit_End();
  gSpeed = Current_Plan.Speed;
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = &speed_owner_;
  Edit_Req.OwnerForm = canvas_;
  Edit_Req.hFont = Font_Bold;
  Edit_Req.Cell = MySpeedZone();
  Edit_Req.Kind = "Speed";
  Edit_Req.Field = "Speed";
  Edit_Req.Align = 1;
  Edit_Req.Initial = Format_Number(gSpeed, "#0.0#");
  Edit_Req.Value = gSpeed;
  Edit_Req.Index = gSpeed;
  if (!canvas_) return;  // no window to edit in
  Edit_Start();
  Edit_Show_Caret();
}

void cNavPlan::SpeedSet(float knots) {
  if (!std::isfinite(knots) || knots < 0.0F) return;  // no speed at all
  const std::int32_t locked = First_Locked();
  // Typed as the box shows it (to its hundredth) with every leg it sets
  // already sailed at it: no change, nothing to undo or to save. A row of
  // no speed sails at the plan's, and a row not yet in the plan takes the
  // plan's speed when it joins it.
  const auto shown = [](float k) { return std::llround(static_cast<double>(k) * 100.0); };
  bool same = shown(knots) == shown(Current_Plan.Speed);
  for (std::size_t i = static_cast<std::size_t>(std::max(locked, 0)); same && i < Way_Points.size(); ++i) {
    const Way_Point& w = Way_Points[i];
    same = !Is_True(w.Initialised) || w.Speed == 0.0F || shown(w.Speed) == shown(knots);
  }
  if (same) {
    Paint_Speed();
    return;
  }
  Record_Undo(true);
  Current_Plan.Speed = knots;
  for (std::size_t i = static_cast<std::size_t>(std::max(locked, 0)); i < Way_Points.size(); ++i)
    Way_Points[i].Speed = knots;
  CalcDates();
  Paint_Speed();
}

void cNavPlan::Paint_Speed() {
  if (!date_bmp_.Is_Valid()) return;
  Dc& dc = Mem_DC;
  Bitmap old_bmp = dc.Select(date_bmp_);
  Font old_font = dc.Select(Font_Bold);
  const int old_mode = dc.Set_Bk_Mode(TRANSPARENT);
  dc.Set_Text_Colour(RGB(0, 0, 0));
  RECT zone = zone_rect_;
  if (Screen_Width < 1024) zone.Left = speed_box_.Left - 2;
  dc.Fill_Rect(zone, Brush_White);
  dc.Fill_Rect(speed_box_, Brush_White);
  if (Screen_Width >= 1024) dc.Draw_Text("@ ", at_rect_, DT_CENTER | DT_SINGLELINE);
  dc.Draw_Text("Kts", kts_rect_, DT_CENTER | DT_SINGLELINE);
  dc.Draw_Text(Format_Number(Current_Plan.Speed, "#0.0#"), speed_text_, DT_CENTER | DT_SINGLELINE);
  RECT box = speed_box_;
  dc.Draw_Edge(box, EDGE_SUNKEN, BF_RECT);
  dc.Set_Bk_Mode(old_mode);
  dc.Select(old_font.Is_Valid() ? old_font : Font_Current);
  dc.Select(Mem_DC_Org_Bitmap.Is_Valid() ? Mem_DC_Org_Bitmap : old_bmp);
  Invalidate_Dates();
}

RECT cNavPlan::MySpeedZone() const { return Shift(speed_text_, -Main_First_Colm, Digit_Height); }

void cNavPlan::SetHotSpots() {
  if (Main_HotSpot_Rects.size() < 16) Main_HotSpot_Rects.resize(16);
  const long dx = -Main_First_Colm, dy = Digit_Height;
  const RECT etd[8] = {EtdDates.MyDayLabel(),  EtdDates.MyMonthLabel(),  EtdDates.MyYearLabel(),
                       EtdDates.MyBClabel(),   EtdDates.MyHourLabel(),   EtdDates.MyMinuteLabel(),
                       EtdDates.MySecondLabel(), EtdDates.MyLMTlabel()};
  for (int i = 0; i < 8; ++i) Main_HotSpot_Rects[static_cast<std::size_t>(i)] = Shift(etd[i], dx, dy);
  const RECT eta[5] = {EtaDates.MyDayLabel(), EtaDates.MyMonthLabel(), EtaDates.MyYearLabel(),
                       EtaDates.MyHourLabel(), EtaDates.MyMinuteLabel()};
  for (int i = 0; i < 5; ++i) Main_HotSpot_Rects[static_cast<std::size_t>(8 + i)] = Shift(eta[i], dx, dy);
  Main_HotSpot_Rects[13] = RECT{};
  Main_HotSpot_Rects[14] = MySpeedZone();
  // Left of the title: whether the ship's position follows the plan.
  const RECT title = engine_.Title_Frame();
  Main_HotSpot_Rects[15] = Shift(RECT{2, 2, title.Left - 2, Digit_Height - 2}, dx, 0);
}

void cNavPlan::Begin_Editing(int side, const std::string& part) {
  cDates& f = side == 0 ? EtdDates : EtaDates;
  if (f.MyDateIsDisabled() || !canvas_) return;
  f.Begin_Editing(part);
}

void cNavPlan::Dates_MouseDown(int side, long x, long y) {
  if (!canvas_) return;
  cDates& f = side == 0 ? EtdDates : EtaDates;
  // The band scrolls with the table.
  f.MouseDown(static_cast<int>(x + Main_First_Colm), static_cast<int>(y));
}

}  // namespace mv
