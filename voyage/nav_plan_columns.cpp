// The voyage-plan table's columns: titles and minimum widths, the default
// set, the fixed-speed titles, automatic widths and the rectangles of the
// headings and cells (leg columns in the lower half of a row).
#include <algorithm>
#include <set>
#include <string>

#include "app/tables/cell_state.h"
#include "app/tables/column_helpers.h"
#include "app/drawing/drawing_objects.h"
#include "app/shell/shell.h"
#include "core/calendar.h"
#include "core/formatting.h"
#include "core/navplan.h"
#include "platform/number_format.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/plan_screen.h"
#include "voyage/plan_texts.h"

namespace mv {

namespace {

// The plan's calendar where it is not the one in force, as the headings
// of its arrival times name it (shortly in a short title); "" where it is.
std::string Plan_Calendar_Named(bool short_title) {
  const bool julian = Plan_Julian_Dates();
  return julian == Is_True(Julian_Calendar) ? "" : Calendar_Name(julian, short_title);
}

// The zone the arrivals are shown in, and the plan's calendar where it is
// not the one in force, as the departure's label names them:
// "(GMT/ Gregorian)".
std::string Zone_Part(const Plan_Header& p, bool short_title) {
  std::string calendar = Plan_Calendar_Named(short_title);
  if (!calendar.empty()) calendar = "/ " + calendar;
  if (p.TimeBasis == 1) return " (ST" + calendar + ")";
  return "(" + Format_Zone_Name(Plan_Heading_Zone(p)) + calendar + ")";
}

// The title of the arrivals at a fixed speed, with the plan's calendar
// where it is not the one in force: "ETA 12 Kts (Julian)", "@12 Kts (Jul.)".
std::string Fixed_Speed_ETA_Title(float knots, bool short_title) {
  const std::string calendar = Plan_Calendar_Named(short_title);
  return (short_title ? "@" : "ETA ") + Fixed_Speed_Text(knots) + (calendar.empty() ? "" : " (" + calendar + ")");
}

}  // namespace

std::string Fixed_Speed_Text(float knots) { return Format_Number(knots, "#0.0#") + " Kts"; }

void Titles_NavPlan(std::vector<std::vector<std::string>>& titles, std::vector<std::int32_t>& align) {
  struct Column {
    const char* Long;
    const char* Short;
    std::int32_t Align;
  };
  static const Column columns[21] = {
      {"ID", "ID", 0},
      {"WPt", "WPt", 2},
      {"Description", "Desc.", 0},
      {"Latitude", "Latitude", 2},
      {"Longitude", "Longitude", 2},
      {"Speed", "Speed", 2},
      {"Course", "Course", 1},
      {"Distance", "Dist", 2},
      {"Total Dist.", "Total", 2},
      {"Duration", "Duration", 2},
      {"E.T.A. ", "ETA", 2},
      {"Time to go", "TTG", 2},
      {"Dist to go", "DTG", 2},
      {"ETA ", "@", 2},
      {"ETA ", "@", 2},
      {"ETA ", "@", 2},
      {"TTG ", "@", 2},
      {"TTG ", "@", 2},
      {"TTG ", "@", 2},
      {"Mag Co", "Mag Co", 1},
      {"Ship Time", " ST ", 1},
  };
  titles.assign(2, std::vector<std::string>(21));
  align.assign(21, 0);
  const float fixed[3] = {Current_Plan.Speed1, Current_Plan.Speed2, Current_Plan.Speed3};
  for (int c = 0; c < 21; ++c) {
    titles[0][c] = columns[c].Long;
    titles[1][c] = columns[c].Short;
    align[c] = columns[c].Align;
    if (c >= 13 && c <= 18) {
      const std::string s = Fixed_Speed_Text(fixed[(c - 13) % 3]);
      titles[0][c] += s;
      titles[1][c] += s;
    }
  }
  Title_ETA(titles);
}

void Title_ETA(std::vector<std::vector<std::string>>& titles) {
  if (titles.size() < 2) titles.resize(2);
  for (auto& t : titles)
    if (t.size() < 21) t.resize(21);
  titles[0][10] = "E.T.A. " + Zone_Part(Current_Plan, false);
  titles[1][10] = "ETA" + Zone_Part(Current_Plan, true);
  const float fixed[3] = {Current_Plan.Speed1, Current_Plan.Speed2, Current_Plan.Speed3};
  for (std::size_t k = 0; k < 2; ++k)
    for (std::size_t n = 0; n < 3; ++n) titles[k][13 + n] = Fixed_Speed_ETA_Title(fixed[n], k == 1);
}

void Share_Spare_Width(std::vector<std::int32_t>& widths, std::int32_t last, std::int32_t spare,
                       std::int32_t description) {
  if (spare <= 0 || last < 0) return;
  if (static_cast<std::int32_t>(widths.size()) <= last) widths.resize(last + 1, 0);
  if (description >= 0 && description <= last) {
    widths[description] += spare;
    return;
  }
  const std::int32_t n = last + 1;
  for (std::int32_t p = 0; p <= last; ++p) widths[p] += spare / n;
  for (std::int32_t p = 0; p < spare % n; ++p) widths[p] += 1;
}

// ---------------------------------------------------------------- set-up

void cNavPlan::Columns_Set_Text() {
  Titles_NavPlan(colm_titles_, format_);
  min_width_.assign(2, std::vector<std::int32_t>(21, 0));
  for (int d : {0, 1, 2, 10, 13, 14, 15, 19, 20})
    for (int k = 0; k < 2; ++k) min_width_[k][d] = Text_Width(Font_Standard, colm_titles_[k][d]) + 10;
  struct Sample {
    int Column;
    const char* Text;
  };
  static const Sample samples[] = {
      {3, " 000° 00'.0 W "}, {4, " 000° 00'.0 W "}, {5, "00.00 Kts"},    {6, "000°.0 T"},
      {7, "00,000'.0"},      {8, "00,000'.0"},      {12, "00,000'.0"},   {9, "00d/ 00h 00m"},
      {11, "00d/ 00h 00m"},  {16, "00d/ 00h 00m"},  {17, "00d/ 00h 00m"}, {18, "00d/ 00h 00m"},
  };
  for (const Sample& s : samples) {
    const std::int32_t w = Text_Width(Font_Current, s.Text) + 10;
    min_width_[0][s.Column] = w;
    min_width_[1][s.Column] = w;
  }
  min_width_[1][20] = Text_Width(Font_Current, "Z+12.00") + 10;
  Columns_Initialise();
}

void cNavPlan::MyColmTitles(const std::vector<std::vector<std::string>>& v) {
  Table_Content::MyColmTitles(v);
  Retitle_ETA();
}

bool cNavPlan::Retitle_ETA() {
  std::vector<std::vector<std::string>> titles = colm_titles_;
  Title_ETA(titles);
  bool changed = titles != colm_titles_;
  colm_titles_ = titles;
  // Measured as they read, also where they were given from outside (the
  // Options dialog retitles the column as its time basis is chosen): a
  // width taken for another zone's or calendar's name draws this one's cut.
  for (std::size_t k = 0; k < 2 && k < min_width_.size(); ++k) {
    if (min_width_[k].size() <= 15) continue;
    for (std::size_t c : {10, 13, 14, 15}) {
      const std::int32_t w = Text_Width(Font_Standard, colm_titles_[k][c]) + 10;
      changed = changed || w != min_width_[k][c];
      min_width_[k][c] = w;
    }
  }
  if (!changed) return false;
  engine_.MyColmTitles(colm_titles_);
  engine_.MyMinWidth(min_width_);
  return true;
}

void cNavPlan::Column_Set_ColmPtr() {
  colm_ptr_.clear();
  for (std::int32_t d = 0; d <= NavPlan_All_Columns; ++d)
    if (colm_visible_[static_cast<std::size_t>(d)]) colm_ptr_.push_back(d);
  for (std::int32_t d = 0; d <= NavPlan_All_Columns; ++d)
    if (!colm_visible_[static_cast<std::size_t>(d)]) colm_ptr_.push_back(d);
}

void cNavPlan::Columns_Initialise() {
  colm_visible_.assign(21, false);
  for (int d : {1, 2, 3, 4, 5, 6, 7, 10, 11}) colm_visible_[static_cast<std::size_t>(d)] = true;
  Column_Set_ColmPtr();
  colm_widths_.assign(21, 0);
  // Hidden columns keep a sensible width for when they are brought back.
  for (std::size_t p = 0; p < 21; ++p) colm_widths_[p] = min_width_[0][static_cast<std::size_t>(colm_ptr_[p])];
  colm_widths_[1] = 300;
  engine_.MyColmWidths(colm_widths_);
  engine_.MyColmPtr(colm_ptr_);
  engine_.MyColmVisible(colm_visible_);
  Columns_Set_Working_Arrays();
}

void cNavPlan::Columns_Set_FixedSpeed_Widths() {
  const float fixed[3] = {Current_Plan.Speed1, Current_Plan.Speed2, Current_Plan.Speed3};
  bool short_changed = false;
  for (int N = 1; N <= 3; ++N) {
    const std::string s = Fixed_Speed_Text(fixed[N - 1]);
    const std::size_t eta = static_cast<std::size_t>(12 + N), ttg = static_cast<std::size_t>(15 + N);
    colm_titles_[0][eta] = Fixed_Speed_ETA_Title(fixed[N - 1], false);
    colm_titles_[0][ttg] = "TTG " + s;
    colm_titles_[1][eta] = Fixed_Speed_ETA_Title(fixed[N - 1], true);
    colm_titles_[1][ttg] = "@" + s;
    min_width_[0][eta] = Text_Width(Font_Standard, colm_titles_[0][eta]) + 10;
    const std::int32_t w = Text_Width(Font_Standard, colm_titles_[1][eta]) + 10;
    if (w != min_width_[1][eta]) short_changed = true;
    min_width_[1][eta] = w;
  }
  engine_.MyColmTitles(colm_titles_);
  if (!short_changed) return;
  engine_.MyMinWidth(min_width_);
  bool widened = false;
  for (std::size_t p = 0; p < colm_ptr_.size() && p < colm_widths_.size(); ++p) {
    const std::int32_t d = colm_ptr_[p];
    if (d < 13 || d > 18) continue;
    const std::int32_t m = min_width_[1][static_cast<std::size_t>(d)];
    if (colm_widths_[p] < m) {
      colm_widths_[p] = m;
      widened = true;
    }
  }
  if (widened) engine_.MyColmWidths(colm_widths_);
}

// ---------------------------------------------------------------- widths

bool cNavPlan::Widen_Columns_To_Their_Texts() {
  bool widened = false;
  const std::int32_t last = std::min<std::int32_t>(
      colms_in_use_, static_cast<std::int32_t>(std::min(colm_ptr_.size(), colm_widths_.size())) - 1);
  for (std::int32_t p = 0; p <= last; ++p) {
    const std::int32_t d = colm_ptr_[static_cast<std::size_t>(p)];
    // Identifiers and descriptions are the navigator's own free text,
    // shown in the width given them.
    if (d == 0 || d == 2 || d < 0 || d > NavPlan_All_Columns) continue;
    // The arrival columns' headings name the zone or the calendar of their
    // times: the whole name shows, in the short title at least.
    if ((d == 10 || (d >= 13 && d <= 15)) && min_width_.size() > 1 &&
        colm_widths_[static_cast<std::size_t>(p)] < min_width_[1][static_cast<std::size_t>(d)]) {
      colm_widths_[static_cast<std::size_t>(p)] = min_width_[1][static_cast<std::size_t>(d)];
      widened = true;
    }
    // Digits share one width: only the texts of (nearly) the most
    // characters need measuring, and of those only one of each shape (its
    // digits read as 0), so a long plan measures a handful of texts.
    std::size_t most = 0;
    for (const auto& row : data_) most = std::max(most, row[static_cast<std::size_t>(d)].size());
    if (most == 0) continue;
    std::set<std::string> shapes;
    for (const auto& row : data_) {
      const std::string& t = row[static_cast<std::size_t>(d)];
      if (t.size() + 1 < most) continue;
      std::string shape = t;
      std::replace_if(shape.begin(), shape.end(), [](char c) { return c >= '1' && c <= '9'; }, '0');
      shapes.insert(std::move(shape));
    }
    // A southern latitude and an eastern longitude are drawn that much
    // further left, so that their letters line up under N and W: they
    // need that much more room.
    std::int32_t need = 0;
    for (const std::string& shape : shapes) {
      std::int32_t w = Text_Width(Font_Current, shape);
      if (d == 3 && shape.back() == 'S') w += std::max(0, NS_Width);
      if (d == 4 && shape.back() == 'E') w += std::max(0, EW_Width);
      need = std::max(need, w);
    }
    need += 10;
    std::int32_t& w = colm_widths_[static_cast<std::size_t>(p)];
    if (w < need) {
      w = need;
      widened = true;
    }
  }
  if (widened) engine_.MyColmWidths(colm_widths_);
  return widened;
}

void cNavPlan::mnuAutoWidthAll(bool redraw) {
  Colm_Changed = VB_TRUE;
  const std::int32_t last = colms_in_use_;
  std::vector<std::int32_t>& w = colm_widths_;
  if (static_cast<std::int32_t>(w.size()) <= last) w.resize(last + 1, 0);
  std::int32_t spare = Columns_AutoWidth(0, last, data_, w, min_width_, colm_ptr_);
  auto long_min = [&](std::int32_t d) { return min_width_[0][static_cast<std::size_t>(d)]; };
  auto position_of = [&](std::int32_t d) {
    for (std::int32_t p = 0; p <= last; ++p)
      if (colm_ptr_[static_cast<std::size_t>(p)] == d) return p;
    return std::int32_t{-1};
  };
  auto add = [&](std::int32_t p, std::int32_t want) {
    const std::int32_t a = std::max(0, std::min(want, spare));
    w[static_cast<std::size_t>(p)] += a;
    spare -= a;
  };
  [&] {
    if (spare <= 0) return;
    // Titles shown in full where they fit.
    for (std::int32_t p = 0; p <= last; ++p) {
      const std::int32_t d = colm_ptr_[static_cast<std::size_t>(p)];
      const std::int32_t shortfall = long_min(d) - w[static_cast<std::size_t>(p)];
      if (shortfall <= 0) continue;
      if (shortfall + 5 <= spare) {
        add(p, shortfall + 5);
      } else {
        add(p, spare);
        return;
      }
    }
    const std::int32_t p2 = position_of(2);
    auto grow_description = [&](int times) {
      if (p2 >= 0) add(p2, times * long_min(2) - w[static_cast<std::size_t>(p2)]);
    };
    grow_description(2);
    if (spare <= 0) return;
    for (auto pair : {std::pair<std::int32_t, std::int32_t>{0, 1}, {3, 4}}) {
      const std::int32_t a = position_of(pair.first), b = position_of(pair.second);
      if (a < 0 || b < 0) continue;
      const std::int32_t wa = w[static_cast<std::size_t>(a)], wb = w[static_cast<std::size_t>(b)];
      add(wa < wb ? a : b, std::abs(wa - wb));
      if (spare <= 0) return;
    }
    grow_description(3);
    if (spare <= 0) return;
    Columns_Fit_Width(w, last, spare, colm_ptr_);
    Share_Spare_Width(w, last, spare, p2);
    spare = 0;
  }();
  engine_.MyColmWidths(w);
  if (redraw) engine_.Redraw_for_Change_in_Colm_Widths();
}

// ---------------------------------------------------------------- rectangles

void cNavPlan::Columns_Set_Working_Arrays() {
  colms_in_use_ = Count_Visible_Columns(colm_visible_);
  engine_.ColmsInUse(colms_in_use_);
  if (bottom_labels_ == 0) bottom_labels_ = engine_.Bottomlabels();
  heading_rect_ = Build_Heading_Rects(colms_in_use_, colm_widths_);
  const std::int32_t last_wpt = static_cast<std::int32_t>(Way_Points.size()) - 1;
  const std::int32_t rows = std::max(last_wpt, bottom_labels_ + engine_.MyVScrollMax);
  const std::int32_t h = row_height_;
  labels_rect_.assign(static_cast<std::size_t>(std::max(rows, 0)) + 1,
                      std::vector<RECT>(static_cast<std::size_t>(std::max(colms_in_use_, -1) + 1)));
  for (std::int32_t p = 0; p <= colms_in_use_ && p < static_cast<std::int32_t>(heading_rect_.size()); ++p) {
    const std::int32_t d = p < static_cast<std::int32_t>(colm_ptr_.size()) ? colm_ptr_[static_cast<std::size_t>(p)] : 0;
    const std::int32_t top = Plan_Leg_Column(d) ? h / 2 : 0;
    for (std::size_t r = 0; r < labels_rect_.size(); ++r) {
      const std::int32_t y = top + static_cast<std::int32_t>(r) * h;
      labels_rect_[r][static_cast<std::size_t>(p)] =
          RECT{heading_rect_[static_cast<std::size_t>(p)].Left, y, heading_rect_[static_cast<std::size_t>(p)].Right, y + h / 2};
    }
  }
  engine_.MyHeadingRect(heading_rect_);
  engine_.MyLabelsRect(labels_rect_);
  // The cell model's hit tests work on the screen shown.
  if (Current_Kind == "NavPlan") Cell_Data = labels_rect_;
}

void cNavPlan::Take_Layout(const std::vector<std::int32_t>& widths, const std::vector<bool>& visible,
                           const std::vector<std::int32_t>& ptr) {
  Take_Column_Layout(21, widths, visible, ptr);
}

}  // namespace mv
