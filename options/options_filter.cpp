// The Filter and Bodies tabs of the Options dialog and the combo boxes they
// share: the sight filters of sight reduction, and the bodies and stars the
// stars-and-bodies screen lists.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/drawing/drawing_objects.h"
#include "app/hover/hover_help.h"
#include "app/hover/hover_texts.h"
#include "app/shell/shell.h"
#include "app/settings/user_data.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/star_limits.h"
#include "core/dead_reckoning.h"
#include "core/formatting.h"
#include "core/inverse_trig.h"
#include "core/locale_facts.h"
#include "core/time_primer.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "platform/conventions.h"
#include "platform/environment.h"
#include "platform/number_format.h"

namespace mv {

namespace {
constexpr double ArcMin = ArcMin_Per_Rad;
constexpr double Deg = Deg_Per_Rad;

const double Alt_Minutes[9] = {0.5, 1, 2.5, 5, 10, 30, 60, 120, 600};
const char* const Alt_Entries[9] = {"    0'.5", "    1'.0", "    2'.5", "    5'   ", "  10'   ",
                                    "  30'   ", "  60'   ", "120'   ", "600'   "};
const int Az_Degrees[5] = {5, 10, 20, 45, 90};
const char* const Az_Entries[5] = {"  5\xC2\xB0", "10\xC2\xB0", "20\xC2\xB0", "45\xC2\xB0", "90\xC2\xB0"};
// The sights' list: the navigational stars and magnitudes 3.5 to 6.
const std::int32_t* const Star_Limits = Star_Limit_Entries;
const char* const Star_Entries[5] = {"Main Stars", "> 3.5 Mag.", "> 4    Mag.", "> 5    Mag.",
                                     "> 6    Mag."};
const std::int32_t Radius_Values[7] = {10, 20, 30, 45, 60, 120, 600};
const char* const Radius_Entries[7] = {" 10'", " 20'", " 30'", " 45'", " 60'", "120'", "600'"};
// The Bodies tab's list: magnitudes 3.5 to 10.
const std::int32_t* const Mag_Values = Star_Limit_Entries + First_Magnitude_Entry;
const char* const Mag_Entries[8] = {"  3.5", "   4", "   5", "   6", "   7", "   8", "   9", " 10"};

std::string Fmt(double v, const char* p) { return Format_Number(v, p); }
double Round_To(double v, double step) { return Round_Even(v / step) * step; }

void Fill(Combo_Box& c, const char* const* entries, int n) {
  c.Clear();
  for (int i = 0; i < n; ++i) c.Add_Item(With_Decimal_Mark(entries[i]));
}

// A limit no entry of its list names, in an entry of its own after them,
// written as the list writes its entries: an altitude of 3' as "    3'.0",
// an azimuth of 15 degrees as "15°" and of 7.5 as "  7°.5", stars to number
// 1000 (the program's words for such a limit) as "To Star 1000".
std::string Padded(double v, const std::string& text) {
  return std::string(v < 10.0 ? 4 : v < 100.0 ? 2 : 0, ' ') + text;
}
std::string Alt_Entry(float alt_limit) {
  const double minutes = Round_To(alt_limit * ArcMin, 0.1);
  return Padded(minutes, Fmt(minutes, "0'.0"));
}
std::string Az_Entry(float az_limit) {
  const double degrees = Round_To(az_limit, 0.1);
  const bool whole = std::fabs(degrees - Round_Even(degrees)) < 0.05;
  return std::string(degrees < 10.0 ? 2 : 0, ' ') + Fmt(degrees, whole ? "0\xC2\xB0" : "0\xC2\xB0.0");
}
std::string Star_Entry(std::int32_t star_limit) { return "To Star " + std::to_string(star_limit); }

// The entry of each list that names a limit; -1 where none does.
int Alt_Entry_Of(float alt_limit) {
  // 2'.5 stands for the 2' that older settings hold as well.
  const double alt = Round_To(alt_limit * ArcMin, 0.1);
  for (int i = 0; i < 9; ++i)
    if (std::fabs(alt - Alt_Minutes[i]) < 0.05 || (i == 2 && std::fabs(alt - 2.0) < 0.05)) return i;
  return -1;
}
int Az_Entry_Of(float az_limit) {
  for (int i = 0; i < 5; ++i)
    if (std::fabs(Round_To(az_limit, 0.1) - Az_Degrees[i]) < 0.05) return i;
  return -1;
}
int Star_Entry_Of(std::int32_t star_limit) {
  for (int i = 0; i < 5; ++i)
    if (star_limit == Star_Limits[i]) return i;
  return -1;
}

// Fills a list with its entries and, where the limit the dialog found is
// none of them, one more that names it; chooses the entry of the limit in
// force (`entry`, or that one more where the limit in force is the one
// found).
void Fill_Naming(Combo_Box& c, const char* const* entries, int n, int found_entry, const std::string& found_named,
                 int entry, bool found_in_force) {
  Fill(c, entries, n);
  if (found_entry < 0) c.Add_Item(With_Decimal_Mark(found_named));
  c.Set_List_Index(entry >= 0 ? entry : found_entry < 0 && found_in_force ? n : -1);
}

// Loads catalogue tiers 2 to 4 in order until the catalogue reaches `last`:
// each tier that holds stars up to `last` and is not loaded yet.
void Load_Tiers_To(std::int32_t last) {
  for (int tier = 2; tier <= 4; ++tier)
    if (Star_Catalogue_Upper_Bound() < stardata::Tier_Last[tier] && last > stardata::Tier_Last[tier - 1] &&
        Star_Catalogue_Upper_Bound() >= 0) {
      App::Set_Override_Cursor(Cursor::Hourglass);
      App::Do_Events();
      Load_Star_Catalogue(tier);
      App::Restore_Override_Cursor();
    }
}
}  // namespace

// ---------------------------------------------------------------- Filter

void Options_Dialog::Tb_Filter_SetUp() {
  Generic_Tb_Setup(-99);
  const int H = Digit_Width;
  filter_alt_box_ = RECT{200, 85, 201 + page_dc_.Get_Text_Extent("100'").cx, 85 + H};
  filter_az_box_ = filter_alt_box_;
  Offset_Rect(filter_az_box_, 0, 50);
  for (RECT b : {filter_alt_box_, filter_az_box_}) {
    Inflate_Rect(b, 3, 3);
    page_dc_.Fill_Rect(b, Brush_White);
    page_dc_.Draw_Edge(b, EDGE_SUNKEN, BF_RECT);
  }
  filling_ = true;
  page_dc_.Text_Out(50, 35, "Magnitude Limit");
  if (!F.Filter_Ready) filter_found_star_ = Sight_Star_Limit;
  // Widened, alone on its row, where it names a star number of its own.
  const int star_w = Star_Entry_Of(filter_found_star_) < 0
                         ? std::max(81, page_dc_.Get_Text_Extent(Star_Entry(filter_found_star_)).cx + 40)
                         : 81;
  main_star_combo_->Move(196, 57, std::min(star_w, Options_Width - 5 - 196), 21);
  page_dc_.Text_Out(50, 85, "Altitude Limit  +/ -");
  radius_combo_->Move(196, 107, 81, 21);
  // The limits as the dialog found them. One that no entry of its list
  // names (a limit a settings or sight file holds: 3', 15 degrees, stars
  // to number 1000) is named by an entry of its own after them, kept while
  // the dialog is open, so that the list shows the limit in force and it
  // may be chosen again: no entry of another list stands for it.
  if (!F.Filter_Ready) {
    filter_found_alt_ = Sight_Alt_Limit;
    filter_found_az_ = Sight_Az_Limit;
  }
  Fill_Naming(*radius_combo_, Alt_Entries, 9, Alt_Entry_Of(filter_found_alt_), Alt_Entry(filter_found_alt_),
              Alt_Entry_Of(Sight_Alt_Limit), Sight_Alt_Limit == filter_found_alt_);
  page_dc_.Text_Out(50, 135, "Azimuth Limit  +/ -");
  mag_combo_->Move(196, 157, 81, 21);
  Fill_Naming(*mag_combo_, Az_Entries, 5, Az_Entry_Of(filter_found_az_), Az_Entry(filter_found_az_),
              Az_Entry_Of(Sight_Az_Limit), Sight_Az_Limit == filter_found_az_);
  page_dc_.Draw_Text(Fmt(Round_Even(Sight_Az_Limit), "0") + "\xC2\xB0", filter_az_box_,
                     DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
  Fill_Naming(*main_star_combo_, Star_Entries, 5, Star_Entry_Of(filter_found_star_), Star_Entry(filter_found_star_),
              Star_Entry_Of(Sight_Star_Limit), Sight_Star_Limit == filter_found_star_);
  filling_ = false;
  daylight_rect_ = RECT{50, filter_az_box_.Top + 50, 63, filter_az_box_.Top + 63};
  Options_Draw_CheckBox(daylight_rect_, "Include Stars during Daylight", Stars_In_Daylight != 0);
  tabdown_rect_ = RECT{50, filter_az_box_.Top + 81, 63, filter_az_box_.Top + 94};
  Options_Draw_CheckBox(tabdown_rect_, "Tab moves down through Sights", Tab_Moves_Down(User_Settings));
  F.Filter_Ready = true;
}

void Options_Dialog::Tb_Filter_MouseDown() {
  const POINTAPI p = Page_Point();
  RECT hit{};
  if (Pt_In_Rect(daylight_rect_, p)) {
    Stars_In_Daylight = Stars_In_Daylight ? VB_FALSE : VB_TRUE;
    hit = daylight_rect_;
  } else if (Pt_In_Rect(tabdown_rect_, p)) {
    User_Settings.TabDown = Tab_Moves_Down(User_Settings) ? 0 : 1;
    hit = tabdown_rect_;
  }
  Tb_Filter_SetUp();
  if (!Is_Rect_Empty(hit)) {
    Page_To_Client(hit);
    win_->Invalidate(hit);
  }
}

void Options_Dialog::MainStarCombo_Click() {
  if (filling_) return;
  if (Options_Hover().Active()) Options_Help_PopUp_Kill();
  const int i = main_star_combo_->List_Index();
  if (i < 0 || i > 5) return;
  F.Filter_Changed = true;
  // The entry after the list's own names the limit the dialog found.
  Sight_Star_Limit = i < 5 ? Star_Limits[i] : filter_found_star_;
}

void Options_Dialog::RadiusCombo_Click() {
  if (filling_) return;
  if (Options_Hover().Active()) Options_Help_PopUp_Kill();
  const int i = radius_combo_->List_Index();
  if (current_caption_ == "Bodies") {
    if (i < 0 || i > 6) return;
    if (Edit_Active) Edit_End();
    Radius_Filter = Radius_Values[i];
    F.Recalc_Wanted = true;
  } else {
    if (i < 0 || i > 9) return;
    Sight_Alt_Limit = i < 9 ? static_cast<float>(Alt_Minutes[i] / ArcMin) : filter_found_alt_;
    F.Filter_Changed = true;
  }
}

void Options_Dialog::MagCombo_Click() {
  if (filling_) return;
  if (Options_Hover().Active()) Options_Help_PopUp_Kill();
  const int i = mag_combo_->List_Index();
  if (current_caption_ == "Bodies") {
    if (i < 0 || i > 7) return;
    if (Edit_Active) Edit_End();
    const std::int32_t L = Mag_Values[i];
    if (Star_Catalogue_Upper_Bound() < L) {
      Load_Tiers_To(L);
      const std::int32_t old_end = Star_Table_Upper_Bound();
      const std::int32_t end = Stars_Array_Init(L);
      if (end > old_end) Stars_Calc_Range(old_end + 1, end);
    }
    Mag_Filter = L;
    F.Recalc_Wanted = true;
  } else {
    if (i < 0 || i > 5) return;
    Sight_Az_Limit = i < 5 ? static_cast<float>(Az_Degrees[i]) : filter_found_az_;
    F.Filter_Changed = true;
    Tb_Filter_SetUp();
    Invalidate_Page();
  }
}

void Options_Dialog::ConstelCombo_Click() {
  if (filling_) return;
  if (Options_Hover().Active()) Options_Help_PopUp_Kill();
  const int n = constel_combo_->List_Index() + 1;
  if (n < 1) return;
  if (n != Constel_Filter) F.Recalc_Wanted = true;
  Constel_Filter = n;
  // The tiers that hold every designated star of the constellation.
  if (n < static_cast<int>(std::size(stardata::Constel_Tier)))
    Load_Tiers_To(stardata::Tier_Last[stardata::Constel_Tier[n]]);
  if (Star_Table_Upper_Bound() < Star_Catalogue_Upper_Bound()) Stars_Array_Init(Star_Catalogue_Upper_Bound());
}

// ---------------------------------------------------------------- Bodies

void Options_Dialog::Tb_Bodies_SetUp() {
  Generic_Tb_Setup(-99);
  const int opt = Star_List_Option;
  const COLORREF grey = Get_Sys_Colour(COLOR_GRAYTEXT);
  filling_ = true;
  page_dc_.Set_Text_Colour(opt < 3 ? grey : RGB(0, 0, 0));
  page_dc_.Text_Out(95, 275, "Limiting Radius");
  // The page's fixed places: the radius list at 170, "Mag." 20 px right of
  // it and its list 32 px further; 61 px wide, the magnitude list ends at
  // 344, where the tab strip does.
  constexpr int radius_x = 170, list_w = 61;
  radius_combo_->Move(radius_x, 296, list_w, 21);
  const int mag_x = radius_x + list_w + 20;
  const int mag_combo_x = mag_x + 32;
  page_dc_.Text_Out(mag_x, 275, "Mag.");
  mag_combo_->Move(mag_combo_x, 296, list_w, 21);
  radius_help_rect_ = RECT{95, 271, radius_x, 292};
  mag_help_rect_ = RECT{mag_x, 271, mag_combo_x, 292};
  page_dc_.Set_Text_Colour(RGB(0, 0, 0));

  const RECT checks[4] = {{35, 25, 48, 38}, {35, 50, 48, 63}, {35, 113, 48, 126}, {35, 75, 48, 88}};
  const char* check_captions[4] = {"Sun's Upper Limb", "Moon's Upper Limb", "Altitudes above 10\xC2\xB0 Only",
                                   "Minor Planets"};
  const bool states[4] = {Bodies_Options.Sun_Upper_Limb != 0, Bodies_Options.Moon_Upper_Limb != 0,
                          Alt_Above_10_Only != 0, Bodies_Options.Minor_Planets != 0};
  for (int i = 0; i < 4; ++i) {
    bodies_check_rects_[i] = checks[i];
    Options_Draw_CheckBox(bodies_check_rects_[i], check_captions[i], states[i]);
  }
  const RECT radios[5] = {{35, 151, 48, 164}, {170, 151, 183, 164}, {35, 182, 48, 195}, {35, 213, 48, 226},
                          {35, 244, 48, 257}};
  const char* radio_captions[5] = {"Main Stars Only", "To Magnitude 3.5", "Constellation", "By S.H.A./ Dec.",
                                   "By Obs. Alt./ Azimuth"};
  for (int i = 0; i < 5; ++i) {
    bodies_option_rects_[i] = radios[i];
    Options_Draw_Radio(bodies_option_rects_[i], With_Decimal_Mark(radio_captions[i]), opt == i, 12, false);
  }

  if (constel_combo_->List_Count() == 0)
    for (std::size_t k = 1; k < Constel_Names.size(); ++k) constel_combo_->Add_Item(Constel_Names[k]);
  if (constel_combo_->List_Count() > 0)
    constel_combo_->Set_List_Index(std::clamp(Constel_Filter - 1, 0, constel_combo_->List_Count() - 1));
  constel_combo_->Move(170, 182 + 25, 150, 21);
  constel_combo_->Set_Enabled(opt == 2);
  constel_combo_->Set_Visible(true);
  mag_combo_->Set_Enabled(opt == 3 || opt == 4);
  radius_combo_->Set_Enabled(opt == 3 || opt == 4);

  if (!sha_dec_) {
    sha_dec_ = std::make_unique<cLatLong>();
    sha_dec_->FontType(Font_Current);
    sha_dec_->MyDecPlaces(1);
    sha_dec_->LabelsOffset(25);
    sha_dec_->ClassOwner(this, this);
    sha_dec_->ClassOwnerType("OptionsShaDec");
  }
  RECT anchor = bodies_option_rects_[3];
  Offset_Rect(anchor, 10, 0);
  anchor.Bottom = anchor.Top + 13;
  sha_dec_->MyShaDecPosn(anchor);
  sha_dec_->Latitude(Star_Filter_Value_1);
  sha_dec_->SHA(Star_Filter_Value_2);
  sha_dec_->DrawMe(page_dc_, opt == 3);
  bodies_dec_value_ = sha_dec_->MyLatRect();
  bodies_dec_frame_ = sha_dec_->MyLatFrame();
  bodies_sha_frame_ = sha_dec_->MyLongtFrame();
  bodies_sha_value_ = bodies_sha_frame_;
  Inflate_Rect(bodies_sha_value_, -3, -3);
  bodies_alt_frame_ = bodies_sha_frame_;
  Offset_Rect(bodies_alt_frame_, 0, 31);
  bodies_az_frame_ = bodies_dec_frame_;
  Offset_Rect(bodies_az_frame_, 0, 31);
  bodies_az_frame_.Left += 35;
  bodies_alt_value_ = bodies_alt_frame_;
  Inflate_Rect(bodies_alt_value_, -3, -3);
  bodies_az_value_ = bodies_az_frame_;
  Inflate_Rect(bodies_az_value_, -3, -3);
  for (RECT f : {bodies_alt_frame_, bodies_az_frame_}) {
    if (opt == 4) {
      page_dc_.Fill_Rect(f, Brush_White);
      page_dc_.Draw_Edge(f, EDGE_SUNKEN, BF_RECT);
    } else {
      page_dc_.Draw_Edge(f, EDGE_ETCHED, BF_RECT);
    }
  }
  page_dc_.Set_Text_Colour(opt == 4 ? RGB(0, 0, 0) : grey);
  page_dc_.Draw_Text(Format_Angle_DM(Star_Filter_Alt, 1, false), bodies_alt_value_,
                     DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
  page_dc_.Draw_Text(Fmt(Star_Filter_Az, "000\xC2\xB0.0"), bodies_az_value_, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
  page_dc_.Set_Text_Colour(RGB(0, 0, 0));

  if (radius_combo_->List_Count() == 0 || radius_combo_->List(0) != " 10'") Fill(*radius_combo_, Radius_Entries, 7);
  for (int i = 0; i < 7; ++i)
    if (Radius_Filter == Radius_Values[i]) radius_combo_->Set_List_Index(i);
  if (mag_combo_->List_Count() == 0 || mag_combo_->List(0) != With_Decimal_Mark(Mag_Entries[0])) Fill(*mag_combo_, Mag_Entries, 8);
  for (int i = 0; i < 8; ++i)
    if (Mag_Filter == Mag_Values[i]) mag_combo_->Set_List_Index(i);
  filling_ = false;
  F.Bodies_Ready = true;
  // An edit ending (its value being taken as it leaves the field, the
  // edit still its own) starts none: what comes next is the input's.
  const bool ending = !Edit_Active && Edit_Owner != nullptr;
  const bool editing = Edit_Active && Edit_Kind == "OptionBodies";
  if (!editing && !ending && loaded_ && current_caption_ == "Bodies") {
    if (opt == 3) Tb_Bodies_EditSetUp("SHA");
    else if (opt == 4) Tb_Bodies_EditSetUp("Alt");
  }
}

void Options_Dialog::Tb_Bodies_MouseDown() {
  if (Click_Goes_To_Editor()) return;
  const POINTAPI p = Page_Point();
  const int old = Star_List_Option;
  bool hit = false;
  VBool* checks[4] = {&Bodies_Options.Sun_Upper_Limb, &Bodies_Options.Moon_Upper_Limb, &Alt_Above_10_Only,
                      &Bodies_Options.Minor_Planets};
  for (int i = 0; i < 4 && !hit; ++i)
    if (Pt_In_Rect(bodies_check_rects_[i], p)) {
      *checks[i] = *checks[i] ? VB_FALSE : VB_TRUE;
      hit = true;
    }
  for (int i = 0; i < 5 && !hit; ++i)
    if (Pt_In_Rect(bodies_option_rects_[i], p)) {
      Star_List_Option = i;
      hit = true;
      if (i == 2 && Star_Catalogue_Upper_Bound() >= 0 && Star_Catalogue_Upper_Bound() < stardata::Tier2_Last) {
        App::Set_Override_Cursor(Cursor::Hourglass);
        App::Do_Events();
        Load_Star_Catalogue(2);
        App::Restore_Override_Cursor();
      }
    }
  if (!hit) {
    const int opt = Star_List_Option;
    if (opt == 4 && Pt_In_Rect(bodies_alt_frame_, p)) Tb_Bodies_EditSetUp("Alt");
    else if (opt == 4 && Pt_In_Rect(bodies_az_frame_, p)) Tb_Bodies_EditSetUp("Az");
    else if (opt == 3 && Pt_In_Rect(bodies_sha_frame_, p)) Tb_Bodies_EditSetUp("SHA");
    else if (opt == 3 && Pt_In_Rect(bodies_dec_frame_, p)) Tb_Bodies_EditSetUp("Dec");
    return;
  }
  if (Star_List_Option != old) {
    F.Columns_Ready = false;
    F.Columns_Changed = true;
    Colms_Fetch();
    if (column_shown_.size() > 17) column_shown_[17] = Star_List_Option >= 3;
  }
  F.Recalc_Wanted = true;
  Tb_Bodies_SetUp();
  Invalidate_Page();
}

void Options_Dialog::Tb_Bodies_EditSetUp(const std::string& item) {
  Repaint_Buttons();
  // The centre value being typed is taken as the edit moves to the other
  // (Tab, Shift+Tab, the arrows), as a click elsewhere takes it.
  if (Edit_Active) Edit_End();
  Edit_Req = Edit_Request{};
  Edit_Req.Owner = this;
  Edit_Req.OwnerForm = this;
  Edit_Req.Kind = "OptionBodies";
  Edit_Req.hFont = Font_Current;
  Edit_Req.Align = 2;
  Edit_Req.Field = item == "Dec" ? "Lat" : item;
  if (item == "Alt") {
    Edit_Req.Cell = bodies_alt_value_;
    Edit_Req.Value = Star_Filter_Alt;
    Edit_Req.Initial = Format_Angle_DM(Star_Filter_Alt, 1, false);
  } else if (item == "SHA") {
    Edit_Req.Cell = bodies_sha_value_;
    Edit_Req.Value = Star_Filter_Value_2;
    Edit_Req.Initial = Format_Angle_DM(Star_Filter_Value_2, 1, false);
  } else if (item == "Dec") {
    Edit_Req.Cell = bodies_dec_value_;
    Edit_Req.Value = Star_Filter_Value_1;
    Edit_Req.Initial = Format_Latitude(Star_Filter_Value_1, 1, false);
  } else {
    Edit_Req.Cell = bodies_az_value_;
    Edit_Req.Index = Star_Filter_Az;
    Edit_Req.Initial = Fmt(Star_Filter_Az, "000\xC2\xB0.0");
  }
  Page_To_Client(Edit_Req.Cell);
  Edit_Start();
  win_->Paint_Now();
  Edit_Show_Caret();
}

void Options_Dialog::Tb_Bodies_EndEdit(double value, const std::string& text) {
  const std::string f = Edit_Req.Field == "Lat" ? "Dec" : Edit_Req.Field;
  Edit_Req.Initial = text;
  const float v = static_cast<float>(value);
  if (f == "Alt") Star_Filter_Alt = v;
  else if (f == "Az") Star_Filter_Az = v;
  else if (f == "Dec") Star_Filter_Value_1 = v;
  else Star_Filter_Value_2 = v;
  float phi = 0, lambda = 0, course = 0, speed = 0;
  if (Calc_DR_Position(DR_Settings_Of(User_Settings), Now_JD, phi, lambda, course, speed) != DR_Answer::Known) {
    // The ship has no position, so there is no horizon to turn one form
    // of the centre into the other.
    if (f == "SHA" || f == "Dec") {
      // No altitude or azimuth, as for a centre below the horizon.
      Star_Filter_Alt = 0;
      Star_Filter_Az = 0;
    } else {
      if (Star_Filter_Az >= 360.0F) Star_Filter_Az = 0;
      Message_Box(std::string(No_Position_Text) +
                      "\n\nThe ship has no position at this time, so an altitude and azimuth name no point of "
                      "the sky. The centre of the star list stays where it was.",
                  "Options", MB_OK | MB_ICONEXCLAMATION);
    }
    Tb_Bodies_SetUp();
    F.Recalc_Wanted = true;
    Invalidate_Page();
    return;
  }
  const double theta = Calc_Time_Primer(Now_JD).GAST;
  const double two_pi = 2.0 * 3.14159265358979323846;
  auto round_arc = [&](double a) { return Round_Even(a * ArcMin * 10.0) / ArcMin / 10.0; };
  if (f == "SHA" || f == "Dec") {
    const double d = Star_Filter_Value_1, s = Star_Filter_Value_2;
    double H = s + theta + lambda;
    while (H > two_pi) H -= two_pi;
    const double a = ArcSin_Var(std::sin(d) * std::sin(phi) + std::cos(d) * std::cos(phi) * std::cos(H));
    if (a < 0) {
      Star_Filter_Alt = 0;
      Star_Filter_Az = 0;
    } else {
      const double Z = ATan2_Sng(static_cast<float>(std::sin(H)),
                                 static_cast<float>(std::cos(phi) * std::tan(d) - std::sin(phi) * std::cos(H)));
      double az = Round_Even((two_pi - Z) * Deg * 10.0) / 10.0;
      if (az >= 360.0) az = 0;
      Star_Filter_Az = static_cast<float>(az);
      Star_Filter_Alt = static_cast<float>(round_arc(a));
    }
  } else {
    const double A = Star_Filter_Alt, Az = Star_Filter_Az;
    const double d = ArcSin_Var(std::sin(phi) * std::sin(A) + std::cos(A) * std::cos(phi) * std::cos(Az / Deg));
    Star_Filter_Value_1 = static_cast<float>(d);
    double S;
    if (Az == 0.0 || Az == 180.0) {
      const double e1 = std::fabs(3.14159265358979323846 / 2 - std::fabs(phi - d) - A);
      const double e2 = std::fabs(std::fabs(d + phi) - 3.14159265358979323846 / 2 - A);
      S = e2 <= e1 ? 3.14159265358979323846 - theta - lambda : two_pi - theta - lambda;
    } else {
      double H = ArcCos_Var((std::sin(A) - std::sin(d) * std::sin(phi)) / (std::cos(d) * std::cos(phi)));
      if (Az < 180.0) H = two_pi - H;
      S = H - theta - lambda;
    }
    while (S > two_pi) S -= two_pi;
    while (S < 0) S += two_pi;
    Star_Filter_Value_2 = static_cast<float>(round_arc(S));
    if (Star_Filter_Az >= 360.0F) Star_Filter_Az = 0;
  }
  Tb_Bodies_SetUp();
  F.Recalc_Wanted = true;
  Invalidate_Page();
}

}  // namespace mv
