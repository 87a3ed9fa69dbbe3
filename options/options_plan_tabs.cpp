// The Position, Voy Plan and Times tabs of the Options dialog: how the
// ship's position is found (fix, dead reckoning by course and speed, or
// along the voyage plan), the plan's default and fixed speeds, and the
// plan's departure, arrival and ETA zones.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/drawing/drawing_objects.h"
#include "app/settings/local_zone.h"
#include "app/shell/menu_commands.h"
#include "app/shell/shell.h"
#include "app/tables/table_layout.h"
#include "core/calendar.h"
#include "core/dead_reckoning.h"
#include "core/formatting.h"
#include "core/locale_facts.h"
#include "core/time_zone.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/number_format.h"
#include "voyage/clocks.h"

namespace mv {

namespace {
std::string Fmt(double v, const char* pattern) { return Format_Number(v, pattern); }
std::string Two(int v) { return Fmt(v, "00"); }

// "12 Dec 11 @ 14:30" of a day number in local time, at the minute every
// display of the instant shows, in the calendar in force, as the page's
// fix time shows its date.
std::string Plan_Stamp(double jd_local) {
  SYSTEMTIME t{};
  J2000_To_Minute_Date(jd_local, t, Is_True(Julian_Calendar));
  std::string y = Fmt(std::abs(t.wYear), "0000");
  return std::to_string(t.wDay) + " " + Month_Name(std::clamp<int>(t.wMonth, 1, 12), true) + " " +
         y.substr(y.size() - 2) + " @ " + Two(t.wHour) + ":" + Two(t.wMinute);
}

// "Z+1", "Z -5.5", "GMT": a zone of the Position page's plan lines.
std::string Plan_Zone_Text(int minutes) {
  if (minutes == 0) return "GMT";
  std::string n = Fmt(Round_Even(std::abs(minutes) / 60.0, 2), "#0.00");
  if (n.size() > 1 && n.back() == '0') n.pop_back();
  const std::string whole = Decimal_Mark() + "0";
  if (n.size() > whole.size() && n.compare(n.size() - whole.size(), whole.size(), whole) == 0)
    n.erase(n.size() - whole.size());
  return (minutes > 0 ? "Z+" : "Z -") + n;
}

std::string Speed_Text(float v) {
  std::string s = Fmt(v, "#0.00");
  return v < 10.0F ? "  " + s : s;
}

float& Plan_Speed(int row) {
  switch (row) {
    case 1: return Current_Plan.Speed1;
    case 2: return Current_Plan.Speed2;
    case 3: return Current_Plan.Speed3;
    default: return Current_Plan.Speed;
  }
}
}  // namespace

// ---------------------------------------------------------------- Position

void Options_Dialog::Tb_Positions_SetUp() {
  Generic_Tb_Setup(-99);
  User_Data& u = User_Settings;
  const int H = Digit_Width;
  const COLORREF grey = Get_Sys_Colour(COLOR_GRAYTEXT), black = RGB(0, 0, 0);

  fix_radio_rect_ = RECT{25, 25, 38, 38};
  Options_Draw_Radio(fix_radio_rect_, "Fix Position", u.DRMode == 0, 10, false);
  if (!pos_latlong_) {
    pos_latlong_ = std::make_unique<cLatLong>();
    pos_latlong_->FontType(Font_Current);
    pos_latlong_->LabelsOffset(25);
    pos_latlong_->ClassOwner(this, this);
    pos_latlong_->ClassOwnerType("Options");
  }
  pos_latlong_->MyLatLongPosn(RECT{35, 25, 35 + page_dc_.Get_Text_Extent("Fix Position").cx, 25 + H});
  pos_latlong_->Latitude(u.Lat);
  pos_latlong_->Longitude(u.Longt);
  pos_latlong_->DrawMe(page_dc_, true);
  pos_lat_frame_ = pos_latlong_->MyLatFrame();
  pos_long_frame_ = pos_latlong_->MyLongtFrame();

  dr_radio_rect_ = RECT{25, 75, 38, 88};
  Options_Draw_Radio(dr_radio_rect_, "D.R. using Course/ Speed", u.DRMode == 1, 10, false);
  const bool dr = u.DRMode == 1;
  page_dc_.Set_Text_Colour(dr ? black : grey);
  page_dc_.Text_Out(55, 104, "Fix Time");
  page_dc_.Text_Out(55, 135, "Course");
  page_dc_.Text_Out(55, 160, "Speed");
  const int left = pos_lat_frame_.Left;
  const int box_w = page_dc_.Get_Text_Extent("000.\xC2\xB0" "0").cx;
  course_rect_ = RECT{left + 3, 135, left + 3 + box_w, 135 + H};
  speed_rect_ = RECT{left + 3, 160, left + 3 + box_w, 160 + H};
  course_frame_ = course_rect_;
  Inflate_Rect(course_frame_, 3, 3);
  speed_frame_ = speed_rect_;
  Inflate_Rect(speed_frame_, 3, 3);
  for (RECT f : {course_frame_, speed_frame_}) {
    if (dr) {
      page_dc_.Fill_Rect(f, Brush_White);
      page_dc_.Draw_Edge(f, EDGE_SUNKEN, BF_RECT);
    } else {
      page_dc_.Draw_Edge(f, EDGE_ETCHED, BF_RECT);
    }
  }
  page_dc_.Draw_Text(Fmt(u.Course, "000\xC2\xB0.0"), course_rect_, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
  page_dc_.Text_Out(course_frame_.Right + 2, 135, "T");
  page_dc_.Draw_Text(Fmt(u.Speed, "#0.00"), speed_rect_, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
  page_dc_.Text_Out(speed_frame_.Right + 2, 160, "Kts");
  page_dc_.Set_Text_Colour(black);

  // The fix time follows the clock outside the course-and-speed mode.
  if (u.FixJD == 0 || u.DRMode != 1) u.FixJD = Nearest_Minute(Now_JD);
  if (!my_dates_) {
    my_dates_ = std::make_unique<cDates>();
    my_dates_->DateChange = [this](double& jd) {
      // The field shows the fix time to its nearest minute: typed again as
      // it shows, it is the fix time kept (one taken from the computer's
      // clock keeps its seconds, and the D.R. its place), not a new one.
      const double fix = User_Settings.FixJD;
      if (my_dates_->Reads_As_Shown(jd, fix, Program_Zone_At(fix))) return;
      // The reading is local time of the zone the field shows for it.
      User_Settings.FixJD = jd - my_dates_->MyZoneBias() / 1440.0;
      F.Position_Changed = true;
      Tb_Positions_SetUp();
      if (!Edit_Active) Invalidate_Page();
    };
  }
  cDates& d = *my_dates_;
  d.Canvas = this;
  d.MyFont = Font_Current;
  d.BkGndBrush = Brush_BtnFace;
  d.TimeReqd = true;
  d.UseShortMonth = true;
  d.UseShortTime = true;
  d.Set_OptionsFlag(true);
  d.Set_MyRectOffset(25);
  d.Set_MyDTGzone(RECT{left, 100, 200, 120});
  d.Position_DateGrid();
  // The dialog's field shows no era label: its time grid stands 5 px right
  // of the date grid, and the zone label 8 px right of that, so "GMT" ends
  // inside the page.
  const std::int32_t dx = d.MyDateGrid().Right + 5 - d.MyTimeGrid().Left;
  auto moved = [dx](RECT r) {
    Offset_Rect(r, dx, 0);
    return r;
  };
  d.Set_MyTimeGrid(moved(d.MyTimeGrid()));
  d.Set_MyHourLabel(moved(d.MyHourLabel()));
  d.Set_MyMinuteLabel(moved(d.MyMinuteLabel()));
  d.Set_MyLMTlabel(moved(d.MyLMTlabel()));
  d.DateBmp = tab_bitmaps_[current_tab_];
  d.Set_MyDateIsDisabled(!dr);
  // The fix time is shown in the zone in force at it, as every date field
  // shows its time, where the zone follows the computer.
  d.Set_Follows_Local_Zone(true);
  // In the calendar in force, as the Sights window's DR and every screen
  // show it: a date typed is taken in it.
  d.JulDates = Is_True(Julian_Calendar);
  const std::int32_t zone = Program_Zone_At(u.FixJD);
  d.My_TZ_Bias(zone);
  d.MyTime(u.FixJD + zone / 1440.0);
  d.Draw_Date_Outlines();
  d.Paint_Dates(true);
  Select_Page(current_tab_);
  page_dc_.Select(Font_Current);

  plan_is_default_ = !u.PlanFile.empty() && Current_Plan.File == u.PlanFile;
  plan_radio_rect_ = RECT{25, 210, 38, 223};
  Options_Draw_Radio(plan_radio_rect_, "D.R. by plan", u.DRMode == 2, 10, !plan_is_default_);
  plan_lines_.clear();
  if (plan_is_default_) {
    page_dc_.Set_Text_Colour(u.DRMode == 2 ? black : grey);
    const std::string name = "\"" + Current_Plan.Name + "\"";
    page_dc_.Text_Out(75, 235, name);
    auto stamp_line = [&](int y, const char* label, double jd, const Zone_Choice& chosen, bool known) {
      const std::int32_t zone = Zone_In_Force(chosen, jd);  // as the plan's own fields show it
      // A time the plan does not know (an arrival past a leg that cannot
      // be sailed) or cannot date shows as the plan's own fields show it:
      // none.
      known = known && Has_Shown_Date(jd + zone / 1440.0, Is_True(Julian_Calendar));
      std::string stamp = known ? Plan_Stamp(jd + zone / 1440.0) : "-";
      std::string z = known ? Plan_Zone_Text(zone) : "";
      int x = 75;
      page_dc_.Text_Out(x, y, label);
      x += page_dc_.Get_Text_Extent(label).cx + 10;
      page_dc_.Text_Out(x, y, stamp);
      x += page_dc_.Get_Text_Extent(stamp).cx + 10;
      page_dc_.Text_Out(x, y, z);
      plan_lines_.push_back(std::string(label) + " " + stamp + (z.empty() ? "" : " " + z));
    };
    plan_lines_.push_back(name);
    stamp_line(260, "ETD", Current_Plan.ETD, Departure_Zone(Current_Plan), true);
    stamp_line(285, "ETA", Current_Plan.ETA, Arrival_Zone(Current_Plan), Plan_Arrival_Known(Way_Points));
    page_dc_.Set_Text_Colour(black);
  }
  F.Position_Ready = true;
}

void Options_Dialog::Tb_Positions_MouseDown() {
  if (Click_Goes_To_Editor()) return;
  const POINTAPI p = Page_Point();
  User_Data& u = User_Settings;
  const int old_mode = u.DRMode;
  if (Pt_In_Rect(pos_lat_frame_, p)) {
    pos_latlong_->Edit_Lat();
    return;
  }
  if (Pt_In_Rect(pos_long_frame_, p)) {
    pos_latlong_->Edit_Long();
    return;
  }
  if (Pt_In_Rect(fix_radio_rect_, p)) {
    u.DRMode = 0;
  } else if (Pt_In_Rect(dr_radio_rect_, p)) {
    if (u.DRMode != 1) {
      u.DRMode = 1;
      if (u.FixJD == 0) u.FixJD = Now_JD;
    }
  } else if (Pt_In_Rect(plan_radio_rect_, p)) {
    if (plan_is_default_ && u.DRMode != 2) {
      u.DRMode = 2;
      u.PlanFile = Current_Plan.File;
    }
  } else if (u.DRMode == 1) {
    F.Position_Changed = true;
    const RECT date_grid = my_dates_->MyDateGrid(), time_grid = my_dates_->MyTimeGrid();
    if (Pt_In_Rect(date_grid, p) || Pt_In_Rect(time_grid, p)) {
      my_dates_->MouseDown(mouse_.X, mouse_.Y);
    } else if (Pt_In_Rect(course_frame_, p)) {
      Tb_Positions_Edit_Course();
    } else if (Pt_In_Rect(speed_frame_, p)) {
      Tb_Positions_Edit_Speed();
    }
  }
  // Leaving the plan drops the ship's time set in the Clocks for it: not
  // yet applied, it is asked about first, as every command that drops it
  // asks, and Cancel keeps the mode.
  if (u.DRMode != old_mode && old_mode == DR_Mode_Plan) {
    const std::int32_t chosen = u.DRMode;
    u.DRMode = old_mode;  // the ship's time is the plan's while it is reckoned by
    if (Ship_Time_Unapplied() && !Ship_Time_May_Go(Ship_Time_Title)) return;
    u.DRMode = chosen;
  }
  if (u.DRMode != old_mode) {
    Tb_Positions_SetUp();
    Invalidate_Page();
    F.Position_Changed = true;
  }
}

void Options_Dialog::Tb_Positions_Edit_Course() {
  Edit_End();
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = this;
  Edit_Req.OwnerForm = this;
  Edit_Req.hFont = Font_Current;
  Edit_Req.Kind = "Options";
  Edit_Req.Field = "Course";
  Edit_Req.Cell = course_rect_;
  Page_To_Client(Edit_Req.Cell);
  Edit_Req.Align = 2;
  Edit_Req.Index = User_Settings.Course;
  Edit_Req.Value = User_Settings.Course;
  Edit_Req.Initial = Fmt(User_Settings.Course, "000\xC2\xB0.0");
  Edit_Start();
  win_->Paint_Now();
  Edit_Show_Caret();
}

void Options_Dialog::Tb_Positions_Edit_Speed() {
  Edit_End();
  g_speed_ = User_Settings.Speed;
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = this;
  Edit_Req.OwnerForm = this;
  Edit_Req.hFont = Font_Current;
  Edit_Req.Kind = "Options";
  Edit_Req.Field = "Speed";
  Edit_Req.Cell = speed_rect_;
  Page_To_Client(Edit_Req.Cell);
  Edit_Req.Align = 1;
  Edit_Req.Index = g_speed_;
  Edit_Req.Value = g_speed_;
  Edit_Req.Initial = Fmt(g_speed_, "#0.00");
  Edit_Start();
  win_->Paint_Now();
  Edit_Show_Caret();
}

void Options_Dialog::CourseSet(float& course) {
  User_Settings.Course = course;
  F.Position_Changed = true;
  Tb_Positions_SetUp();
  Invalidate_Page();
}

void Options_Dialog::Position_EndEdit(double radians, const std::string&) {
  if (Edit_Req.Field == "Lat") User_Settings.Lat = static_cast<float>(radians);
  else User_Settings.Longt = static_cast<float>(radians);
  if (User_Settings.DRMode != 1) User_Settings.FixJD = 0;
  Tb_Positions_SetUp();
  Invalidate_Page();
  F.Position_Changed = true;
}

void Options_Dialog::Tb_Positions_KeyDown(int key, int shift) {
  const std::string f = Edit_Req.Field;
  const bool dr = User_Settings.DRMode == 1;
  const bool empty = Edit_Text.empty();
  const bool back = (shift & SHIFT_MASK) != 0;
  auto end = [] { Edit_End(); };
  auto edit_part = [&](const std::string& part) {
    // From part to part of the fix time the typing goes on.
    if (Edit_Owner == my_dates_.get()) Edit_End_Within_Field();
    else end();
    my_dates_->Begin_Editing(part);
  };
  if (f == "Lat") {
    if ((key == VK_TAB && !back) || (key == VK_RIGHT && empty)) { end(); pos_latlong_->Edit_Long(); return; }
    if (key == VK_DOWN) { if (dr) edit_part("Day"); return; }
    if (key == VK_UP || key == VK_TAB || key == VK_LEFT) return;
    Edit_KeyDown(key);
    return;
  }
  if (f == "Long") {
    if (key == VK_TAB && !back) { end(); if (dr) my_dates_->Begin_Editing("Day"); return; }
    if ((key == VK_TAB && back) || (key == VK_LEFT && empty)) { end(); pos_latlong_->Edit_Lat(); return; }
    if (key == VK_DOWN) { if (dr) edit_part("Hour"); return; }
    if (key == VK_UP || key == VK_RIGHT) return;
    Edit_KeyDown(key);
    return;
  }
  if (f == "Course") {
    if (key == VK_UP) { edit_part("Day"); return; }
    if ((key == VK_TAB && back)) { edit_part("Minute"); return; }
    if (key == VK_DOWN || key == VK_SPACE || key == VK_TAB) { Tb_Positions_Edit_Speed(); return; }
    Edit_KeyDown(key);
    return;
  }
  if (f == "Speed") {
    if (key == VK_UP || (key == VK_TAB && back)) { Tb_Positions_Edit_Course(); return; }
    if (key == VK_DOWN || key == VK_TAB) return;
    Edit_KeyDown(key);
    return;
  }
  // The parts the fix time shows: before its first the longitude, after
  // its last the course.
  const std::vector<std::string> parts = my_dates_->Parts_Shown();
  if (std::find(parts.begin(), parts.end(), f) == parts.end()) {
    Edit_KeyDown(key);
    return;
  }
  const std::string before = my_dates_->Part_Before(f), after = my_dates_->Part_After(f);
  if (key == VK_TAB && !back) {
    if (after.empty()) Tb_Positions_Edit_Course();
    else edit_part(after);
    return;
  }
  if (key == VK_TAB && back) {
    if (before.empty()) { end(); pos_latlong_->Edit_Long(); }
    else edit_part(before);
    return;
  }
  // With nothing typed the arrows move between the fields; every other key
  // (Return above all, which commits the part as shown and lets the next
  // digits start a new value) goes to the editor, as in every date field.
  if (empty) {
    if (key == VK_LEFT) { if (!before.empty()) edit_part(before); return; }
    if (key == VK_RIGHT) { if (!after.empty()) edit_part(after); return; }
    if (key == VK_UP) {
      end();
      if (f == "Day" || f == "Month" || f == "Year") pos_latlong_->Edit_Lat();
      else pos_latlong_->Edit_Long();
      return;
    }
    if (key == VK_DOWN) { Tb_Positions_Edit_Course(); return; }
  }
  Edit_KeyDown(key);
}

// ---------------------------------------------------------------- Voy Plan

void Options_Dialog::Tb_Speeds_SetUp() {
  Generic_Tb_Setup(-99);
  const int H = Digit_Width;
  const int label_w = page_dc_.Get_Text_Extent("Default Speed").cx;
  const int value_w = page_dc_.Get_Text_Extent("00.00").cx;
  const int unit_w = page_dc_.Get_Text_Extent("Kts").cx + 2;
  const int downs[4] = {0, 65, 115, 165};
  for (int r = 0; r < 4; ++r) {
    const int y = 50 + downs[r];
    RECT label{50, y, 55 + label_w, y + H};
    page_dc_.Draw_Text(r == 0 ? std::string("Default Speed") : "Fixed Speed " + std::to_string(r), label,
                       DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    spd_value_rects_[r] = RECT{200, y, 201 + value_w, y + H};
    spd_frame_rects_[r] = spd_value_rects_[r];
    Inflate_Rect(spd_frame_rects_[r], 3, 3);
    RECT f = spd_frame_rects_[r];
    page_dc_.Fill_Rect(f, Brush_White);
    page_dc_.Draw_Edge(f, EDGE_SUNKEN, BF_RECT);
    page_dc_.Draw_Text(Speed_Text(Plan_Speed(r)), spd_value_rects_[r], DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    RECT unit{spd_frame_rects_[r].Right + 5, y, spd_frame_rects_[r].Right + 5 + unit_w, y + H};
    page_dc_.Draw_Text("Kts", unit, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
  }
  const RECT& b0 = spd_frame_rects_[0];
  reset_plan_rect_ = RECT{b0.Right + 35, b0.Top, b0.Right + 110, b0.Bottom};
  RECT b = reset_plan_rect_;
  Options_Draw_Button(b, "Reset Plan", reset_down_);
  F.Speeds_Ready = true;
}

void Options_Dialog::Tb_Speeds_MouseDown() {
  if (Click_Goes_To_Editor()) return;
  const POINTAPI p = Page_Point();
  if (Pt_In_Rect(reset_plan_rect_, p)) {
    reset_down_ = true;
    Select_Page(current_tab_);
    RECT b = reset_plan_rect_;
    Options_Draw_Button(b, "Reset Plan", true);
    RECT c = reset_plan_rect_;
    Page_To_Client(c);
    win_->Invalidate(c);
    // From the locked row (the first row when none is) to the next-to-last.
    const int last = static_cast<int>(Way_Points.size()) - 2;
    int from = 0;
    for (int k = 0; k <= last; ++k)
      if (Way_Points[k].Locked) {
        from = k;
        break;
      }
    for (int k = from; k <= last; ++k) Way_Points[k].Speed = Current_Plan.Speed;
    F.Speeds_Changed = true;
    return;
  }
  for (int r = 0; r < 4; ++r)
    if (Pt_In_Rect(spd_frame_rects_[r], p)) {
      Tb_Speeds_Edit(r);
      return;
    }
}

void Options_Dialog::ResetWpts_BtnUp() {
  if (!reset_down_) return;
  reset_down_ = false;
  Select_Page(current_tab_);
  RECT b = reset_plan_rect_;
  Options_Draw_Button(b, "Reset Plan", false);
  RECT c = reset_plan_rect_;
  Page_To_Client(c);
  win_->Invalidate(c);
}

void Options_Dialog::Tb_Speeds_Edit(int row) {
  if (row < 0 || row > 3) return;
  Edit_End();
  speed_row_ = row;
  g_speed_ = Plan_Speed(row);
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = this;
  Edit_Req.OwnerForm = this;
  Edit_Req.hFont = Font_Current;
  Edit_Req.Kind = "Options";
  Edit_Req.Field = "Speed";
  Edit_Req.Cell = spd_value_rects_[row];
  Page_To_Client(Edit_Req.Cell);
  Edit_Req.Align = 1;
  Edit_Req.Index = g_speed_;
  Edit_Req.Value = g_speed_;
  Edit_Req.Initial = Fmt(g_speed_, "#0.00");
  Edit_Start();
  win_->Paint_Now();
  Edit_Show_Caret();
}

void Options_Dialog::SpeedSet(float& v) {
  if (current_caption_ == "Voy Plan") {
    g_speed_ = v;
    Plan_Speed(speed_row_) = v;
    F.Speeds_Changed = true;
    Tb_Speeds_SetUp();
    RECT c = spd_value_rects_[speed_row_];
    Page_To_Client(c);
    win_->Invalidate(c);
    if (auto* plan = dynamic_cast<Table_Content*>(NavPlan_Window.get())) {
      Plan_Set_FixedSpeed_Widths();
      if (Current_Kind == "NavPlan" && F.Columns_Ready) {
        // The Columns page shows the fixed speeds in its captions.
        column_titles_ = plan->MyColmTitles();
        int tab = -1;
        for (std::size_t i = 0; i < tab_captions_.size(); ++i)
          if (tab_captions_[i] == "Columns") tab = static_cast<int>(i);
        if (tab >= 0) {
          Tb_Colms_SetUp(tab);
          Select_Page(current_tab_);
        }
      }
    }
  } else if (current_caption_ == "Position") {
    User_Settings.Speed = v;
    F.Position_Changed = true;
    Tb_Positions_SetUp();
    Invalidate_Page();
  }
}

// ---------------------------------------------------------------- Times

void Options_Dialog::Tb_VoyageTimes_SetUp() {
  Generic_Tb_Setup(-99);
  Dc probe = Dc::Create_Memory();
  probe.Select(Font_Bold);
  const SIZE two = probe.Get_Text_Extent("00");
  const int w2 = two.cx, h2 = two.cy;
  auto entry = [&](int row, int y) {
    RECT& box = times_box_[row];
    box = RECT{250, y, 250 + 2 * w2 + 16, y + h2 + 5};
    times_hour_[row] = RECT{box.Left + 4, y + 3, box.Left + 6 + w2, y + h2 + 2};
    times_minute_[row] = RECT{times_hour_[row].Right + 4, y + 3, times_hour_[row].Right + 6 + w2, y + h2 + 2};
    RECT f = box;
    page_dc_.Fill_Rect(f, Brush_White);
    page_dc_.Draw_Edge(f, EDGE_SUNKEN, BF_RECT);
    const int a = std::abs(times_zones_[row].Shown());
    page_dc_.Draw_Text(Two(a / 60), times_hour_[row], DT_CENTER | DT_SINGLELINE);
    page_dc_.Draw_Text(Two(a % 60), times_minute_[row], DT_CENTER | DT_SINGLELINE);
    RECT colon{times_hour_[row].Right + 1, times_hour_[row].Top, times_hour_[row].Right + 4,
               times_hour_[row].Bottom};
    page_dc_.Draw_Text(":", colon, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    RECT sign{box.Left - 15, times_hour_[row].Top - 2, box.Left - 8, times_hour_[row].Bottom};
    page_dc_.Select(Font_Bold);
    page_dc_.Draw_Text(times_zones_[row].West() ? "-" : "+", sign, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    page_dc_.Select(Font_Current);
    times_sign_[row] = RECT{box.Left - 25, box.Top, box.Left, box.Bottom};
  };
  page_dc_.Text_Out(50, 30, "Departure Time Zone");
  entry(0, 30);
  page_dc_.Text_Out(50, 80, "Arrival Time Zone");
  entry(1, 80);
  page_dc_.Text_Out(50, 130, "Time Offset to apply to ETAs");
  const char* captions[5] = {"All times in GMT", "Ship's Time", "Departure Time Offset",
                             "Arrival Time Offset", "Specify Time Offset"};
  for (int i = 0; i < 5; ++i) {
    RECT r{60, 155 + 25 * i, 72, 167 + 25 * i};
    RECT g = r;
    Options_Draw_Radio(g, "", Current_Plan.TimeBasis == i, 0, false);
    page_dc_.Text_Out(90, r.Top, captions[i]);
    r.Right = 200;
    eta_mode_rects_[i] = r;
  }
  entry(2, eta_mode_rects_[4].Top);
  F.Times_Ready = true;
}

void Options_Dialog::Tb_Voyage_Times_MouseDown() {
  if (Click_Goes_To_Editor()) return;
  const POINTAPI p = Page_Point();
  for (int r = 0; r < 3; ++r)
    if (Pt_In_Rect(times_box_[r], p)) {
      Tb_Voyage_Edit_Times("", "");
      return;
    }
  for (int r = 0; r < 3; ++r)
    if (Pt_In_Rect(times_sign_[r], p)) {
      End_Zone_Typing(r);
      Zone_Sign(r, !times_zones_[r].West());
      return;
    }
  End_Zone_Typing();
  for (int i = 0; i < 5; ++i)
    if (Pt_In_Rect(eta_mode_rects_[i], p)) {
      Current_Plan.TimeBasis = i;
      F.Times_Changed = true;
      if (auto* t = dynamic_cast<Table_Content*>(Current_Window)) {
        column_titles_ = t->MyColmTitles();
        Title_ETA(column_titles_);
        t->MyColmTitles(column_titles_);
        t->Engine().MyColmTitles(column_titles_);
        eta_retitled_ = true;
      }
      // The Columns page shows the new titles; what was ticked there stays.
      F.Columns_Ready = false;
      F.Columns_Changed = true;
      Colms_Fetch();
      Tb_VoyageTimes_SetUp();
      Invalidate_Page();
      return;
    }
}

void Options_Dialog::Tb_Voyage_Edit_Times(std::string field, const std::string& row_name) {
  if (Edit_Active) {
    Edit_End();
    win_->Paint_Now();
  }
  int y;
  if (field.empty()) {
    y = mouse_.Y - Options_Page_Top;
    field = mouse_.X < (times_minute_[0].Left + times_hour_[0].Right) / 2 ? "Hour" : "Minutes";
  } else {
    y = row_name == "ETD" ? times_box_[0].Bottom : row_name == "ETA" ? times_box_[1].Bottom
                                                                     : times_box_[1].Bottom + 10;
  }
  const int row = y <= times_box_[0].Bottom ? 0 : y <= times_box_[1].Bottom ? 1 : 2;
  End_Zone_Typing(row);
  const int a = std::abs(times_zones_[row].Shown());
  const int v = field == "Hour" ? a / 60 : a % 60;
  RECT c = field == "Hour" ? times_hour_[row] : times_minute_[row];
  c.Top += 1;
  c.Bottom -= 1;
  Offset_Rect(c, 0, 24);
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = this;
  Edit_Req.OwnerForm = this;
  Edit_Req.Kind = "Tb_Voyage";
  Edit_Req.Field = field;
  Edit_Req.Cell = c;
  Edit_Req.hFont = Font_Current;
  Edit_Req.Align = 1;
  Edit_Req.Value2 = v;
  Edit_Req.Initial = Two(v);
  Edit_Start();
  Edit_Show_Caret();
  for (int r = 0; r < 3; ++r) {
    RECT o = field == "Hour" ? times_minute_[r] : times_hour_[r];
    Page_To_Client(o);
    win_->Invalidate(o);
  }
}

void Options_Dialog::Tb_Voyage_Edit_End(std::int32_t& value) {
  const int y = Edit_Rect.Bottom - Options_Page_Top;
  const int row = y <= times_box_[0].Bottom ? 0 : y <= times_box_[1].Bottom ? 1 : 2;
  // As on the Time tab.
  if (Zone_Part_Typed_Into(row, Edit_Req.Field, value) == Zone_Control::Taken::Refused) {
    const int a = std::abs(times_zones_[row].Shown());
    value = Edit_Req.Field == "Hour" ? a / 60 : a % 60;
  }
  Tb_VoyageTimes_SetUp();
  Invalidate_Page();
}

void Options_Dialog::Tb_VoyageTimes_KeyDown(int& key, int& shift) {
  if (!Edit_Text.empty() && key != VK_TAB) {
    Edit_KeyDown(key);
    return;
  }
  const int y = Edit_Rect.Bottom - 20;
  const int row = y < times_box_[1].Top ? 0 : y < times_box_[2].Top ? 1 : 2;
  const char* const* names = Times_Row_Names;
  const bool hour = Edit_Req.Field == "Hour";
  if (key == VK_RETURN && times_zones_[row].Typing()) {
    // Entered as it stands, a zone typed part way is none.
    Edit_End();
    End_Zone_Typing();
    Tb_Voyage_Edit_Times(Edit_Req.Field, names[row]);
    key = 0;
    return;
  }
  auto go = [&](const char* field, int r) {
    if (r >= 0 && r <= 2) Tb_Voyage_Edit_Times(field, names[r]);
  };
  if (key == VK_UP) { go(hour ? "Hour" : "Minutes", row - 1); key = 0; return; }
  if (key == VK_DOWN) { go(hour ? "Hour" : "Minutes", row + 1); key = 0; return; }
  if (hour) {
    if (key == VK_RIGHT || (key == VK_TAB && shift == 0)) { go("Minutes", row); key = 0; return; }
    if (key == VK_TAB) { go("Minutes", row - 1); key = 0; return; }
  } else {
    if (key == VK_LEFT || (key == VK_TAB && shift == 1)) { go("Hour", row); key = 0; return; }
    if (key == VK_TAB) { go("Hour", row + 1); key = 0; return; }
  }
  Edit_KeyDown(key);
}

}  // namespace mv
