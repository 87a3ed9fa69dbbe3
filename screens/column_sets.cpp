#include "screens/column_sets.h"

#include <algorithm>
#include <numeric>

#include "app/tables/subclass.h"
#include "app/drawing/drawing_objects.h"
#include "platform/environment.h"
#include "platform/conventions.h"

namespace mv {

namespace {

// The room data column `c` needs for its widest cell that holds text, as
// `width`(text, row) measures it; the cells are drawn five pixels in from
// either side.
template <class Width>
std::int32_t Widest_Cell(const std::vector<std::vector<std::string>>& cells, std::size_t c, Width width) {
  std::int32_t need = 0;
  for (std::size_t r = 0; r < cells.size(); ++r)
    if (c < cells[r].size() && !cells[r][c].empty()) need = std::max(need, width(cells[r][c], r) + 10);
  return need;
}

// Widens each column, by display position j (data column ptr[j]), to the
// room `need`(j, data column) says where it is narrower; never narrows.
// True when any changed.
template <class Need>
bool Widen_To(std::vector<std::int32_t>& widths, const std::vector<std::int32_t>& ptr, Need need) {
  bool changed = false;
  for (std::size_t j = 0; j < std::min(widths.size(), ptr.size()); ++j) {
    const std::int32_t n = need(j, static_cast<std::size_t>(ptr[j]));
    if (n > widths[j]) {
      widths[j] = n;
      changed = true;
    }
  }
  return changed;
}

constexpr std::int32_t Left = 0, Centre = 1, Right = 2;

struct Title_Row {
  const char* Long;
  const char* Short;  // nullptr: the first `first` characters of the long title
  int first;
  std::int32_t Align;
};

std::int32_t Nearest(double x) { return To_Long(x); }

void Put(Column_Arrays& a, std::int32_t c, const Title_Row& t) {
  a.Titles[0][c] = t.Long;
  a.Titles[1][c] = t.Short ? std::string(t.Short) : std::string(t.Long).substr(0, t.first);
  a.Format[c] = t.Align;
}

void Titles_AltAz(Column_Arrays& a, const User_Data& settings) {
  static const Title_Row rows[18] = {
      {"Designation", "Desig", 0, Right},   {"Constellation", "Constel", 0, Left},
      {"Name", "Name", 0, Left},            {"", "", 0, Centre},
      {"Azimuth", "Az", 0, Centre},        {"G.H.A.", "GHA", 0, Centre},
      {"S.H.A.", "SHA", 0, Centre},         {"Declination", "Dec", 0, Centre},
      {"Magnetic", "Mag Az", 0, Centre},    {"Magnitude", "Mag", 0, Centre},
      {"Semi-Diameter", "SD", 0, Centre},   {"Total Correction", "TCorr", 0, Centre},
      {"True  Altitude", "True Alt.", 0, Centre}, {"Right Ascension", "RA", 0, Centre},
      {"Henry Draper", "HD", 0, Centre},    {"Hipparcos", "Hip", 0, Centre},
      {"Tycho", "Tycho", 0, Centre},        {"Radius", "R", 0, Centre}};
  for (std::int32_t c = 0; c < 18; ++c) Put(a, c, rows[c]);
  Title_Altitude(settings, a.Titles[0][3], a.Titles[1][3]);
}

void Titles_Planets(Column_Arrays& a, const User_Data& settings) {
  static const Title_Row rows[16] = {
      {"Date", "Date", 0, Left},          {"Time", "Time", 0, Centre},
      {"Latitude", nullptr, 3, Centre},   {"Longitude", nullptr, 4, Centre},
      {"True Altitude", "True Alt", 0, Centre}, {"", "", 0, Centre},
      {"Azimuth", "Az", 0, Centre},       {"Right Ascension", "RA", 0, Centre},
      {"GHA", "GHA", 0, Centre},          {"SHA", "SHA", 0, Centre},
      {"Declination", nullptr, 3, Centre}, {"Distance", nullptr, 4, Centre},
      {"Semi-Diameter", "SD", 0, Centre}, {"Magnitude", nullptr, 3, Centre},
      {"Aries", "Aries", 0, Centre},      {"Total Correction", "T.C.", 0, Centre}};
  for (std::int32_t c = 0; c < 16; ++c) Put(a, c, rows[c]);
  Title_Altitude(settings, a.Titles[0][5], a.Titles[1][5]);
}

void Titles_Clox(Column_Arrays& a) {
  static const Title_Row rows[12] = {
      {"Date", "Date", 0, Left},          {"Position @ 12:00", "12:00 Posn", 0, Centre},
      {"Astronomical", nullptr, 5, Centre}, {"Nautical", nullptr, 4, Centre},
      {"Civil", "Civil", 0, Centre},      {"Sunrise", "Sunrise", 0, Centre},
      {"Noon", "Noon", 0, Centre},        {"Sunset", "Sunset", 0, Centre},
      {"Civil", "Civil", 0, Centre},      {"Nautical", nullptr, 4, Centre},
      {"Astronomical", nullptr, 5, Centre}, {"Ship Time", "ST", 0, Centre}};
  for (std::int32_t c = 0; c < 12; ++c) Put(a, c, rows[c]);
}

void Titles_Lunations(Column_Arrays& a) {
  static const Title_Row rows[10] = {
      {"Month", "Month", 0, Left},   {"New", "New", 0, Right},
      {"First Quarter", "1st Qtr", 0, Right}, {"Full", "Full", 0, Right},
      {"Last Quarter", "3rd Qtr", 0, Right},  {"New", "New", 0, Right},
      {"First Quarter", "1st Qtr", 0, Right}, {"Full", "Full", 0, Right},
      {"Last Quarter", "3rd Qtr", 0, Right},  {"Eclipses", "Eclipses", 0, Left}};
  for (std::int32_t c = 0; c < 10; ++c) Put(a, c, rows[c]);
}

}  // namespace

Text_Measure Screen_Measure() {
  auto width = [](const Font& font, const std::string& s) -> std::int32_t {
    if (!font.Is_Valid() || !Mem_DC.Is_Valid()) return 0;
    Mem_DC.Select(font);
    return Mem_DC.Get_Text_Extent(s).cx;
  };
  return Text_Measure{[width](const std::string& s) { return width(Font_Standard, s); },
                      [width](const std::string& s) { return width(Font_Current, s); }};
}

std::vector<std::int32_t> Row_Naming_Columns(const std::string& kind) {
  if (kind == "Planets") return {0, 1};
  return {};
}

std::int32_t Kind_All_Columns(const std::string& kind) {
  if (kind == "AltAz") return 17;
  if (kind == "Clox") return 11;
  if (kind == "Splash") return 5;
  if (kind == "Lunations") return 9;
  if (kind == "Planets") return 15;
  return 0;
}

std::int32_t Usable_Width() {
  const std::int32_t bar = Is_True(Main_VScroll.Visible) ? 0 : Get_System_Metrics(SM_CXVSCROLL);
  return Screen_Work_Width - 30 - bar;
}

void Title_Altitude(const User_Data& settings, std::string& long_title, std::string& short_title) {
  if (settings.IE != 0) {
    long_title = "Sextant Altitude";
    short_title = "Sex. Alt.";
  } else if (settings.HtEye != 0) {
    long_title = "Observed Altitude";
    short_title = "Obs. Alt.";
  } else {
    long_title = "Apparent Altitude";
    short_title = "App. Alt.";
  }
}

Column_Arrays Columns_Set_Text(const std::string& kind, const Text_Measure& measure,
                               std::int32_t usable_width, const User_Data& settings) {
  const std::int32_t N = Kind_All_Columns(kind);
  const std::size_t n1 = static_cast<std::size_t>(N) + 1;
  Column_Arrays a;
  a.Titles.assign(2, std::vector<std::string>(n1));
  a.MinWidth.assign(2, std::vector<std::int32_t>(n1, 0));
  a.Format.assign(n1, 0);
  if (kind == "AltAz") Titles_AltAz(a, settings);
  if (kind == "Planets") Titles_Planets(a, settings);
  if (kind == "Clox") Titles_Clox(a);
  if (kind == "Lunations") Titles_Lunations(a);
  // The Main screen: no titles, every column left-aligned.

  for (std::size_t c = 0; c < n1; ++c) {
    a.MinWidth[0][c] = measure.Title(a.Titles[0][c]) + 10;
    a.MinWidth[1][c] = measure.Title(a.Titles[1][c]) + 10;
  }
  auto w = [&](const char* t) { return measure.Cell(t) + 10; };
  if (kind == "Clox") {
    a.MinWidth[0][1] = a.MinWidth[1][1] = w(" 41° 23' N/   12° 20' W ");
  } else if (kind == "Lunations") {
    a.MinWidth[1][0] = w("September");
    const std::int32_t starred = w(" * 00/ 00:00   ");
    for (int c : {1, 5, 3, 7, 6, 8}) a.MinWidth[1][c] = starred;
    const std::int32_t plain = w(" 00/ 00:00   ");
    a.MinWidth[1][2] = a.MinWidth[1][4] = plain;
    a.MinWidth[1][9] = w("Lunar/Total Solar Eclipse");
  } else if (kind == "Planets") {
    a.MinWidth[0][0] = a.MinWidth[1][0] = w("00 May '00 ");
    a.MinWidth[0][1] = a.MinWidth[1][1] = w(" 00:00:00 ");
  }
  Columns_Set_Widths(kind, a, usable_width, settings.DRMode);
  return a;
}

void Columns_Set_Widths(const std::string& kind, Column_Arrays& a, std::int32_t U,
                        std::int32_t dr_mode) {
  const std::int32_t N = static_cast<std::int32_t>(a.Format.size()) - 1;
  const std::size_t n1 = static_cast<std::size_t>(N) + 1;
  a.Widths.assign(n1, 0);
  a.Ptr.assign(n1, 0);
  a.Visible.assign(n1, false);
  if (kind == "Clox") {
    a.Visible.assign(n1, true);
    if (dr_mode == 0) {
      a.Visible[1] = a.Visible[11] = false;
    } else {
      a.Visible[2] = a.Visible[10] = false;
    }
    const std::int32_t w = Nearest(static_cast<double>(U - a.MinWidth[0][1]) / (N - 2));
    a.Widths.assign(n1, w);
    a.Widths[1] = a.MinWidth[0][1];
    a.ColmsInUse = N;
  } else if (kind == "AltAz") {
    for (int c : {2, 3, 4, 9}) a.Visible[c] = true;
    a.ColmsInUse = static_cast<std::int32_t>(std::count(a.Visible.begin(), a.Visible.end(), true)) - 1;
    a.Widths.assign(n1, Nearest(static_cast<double>(U) / (a.ColmsInUse + 1)));
  } else if (kind == "Planets") {
    for (std::int32_t c = 0; c <= 10; ++c) a.Visible[c] = c != 4 && c != 7 && c != 9;
    a.ColmsInUse = static_cast<std::int32_t>(std::count(a.Visible.begin(), a.Visible.end(), true)) - 1;
    a.Widths[0] = a.MinWidth[0][0];
    const std::int32_t w = Nearest(static_cast<double>(U - a.MinWidth[0][0]) / a.ColmsInUse);
    for (std::int32_t j = 1; j <= N; ++j) a.Widths[j] = w;
  } else if (kind == "Splash") {
    a.Visible.assign(n1, true);
    const std::int32_t widths[6] = {30, 200, 100, 200, 100, 100};
    for (std::size_t j = 0; j < n1 && j < 6; ++j) a.Widths[j] = widths[j];
    a.ColmsInUse = N;
  } else if (kind == "Lunations") {
    a.Visible.assign(n1, true);
    std::int32_t T = 0;
    for (std::size_t c = 0; c < n1; ++c) {
      a.MinWidth[0][c] = std::max(a.MinWidth[0][c], a.MinWidth[1][c]);
      T += a.MinWidth[0][c];
    }
    for (std::size_t c = 0; c < n1; ++c) a.Widths[c] = a.MinWidth[0][c];
    if (T < U) {
      const std::int32_t S = U - T;
      if (S <= a.MinWidth[0][1] + a.MinWidth[0][9]) {
        a.Widths[9] = a.MinWidth[0][9] + S;
      } else {
        a.Widths[0] = 2 * a.MinWidth[0][0];
        a.Widths[9] = 2 * a.MinWidth[0][9];
      }
    }
    a.ColmsInUse = N;
  } else {
    a.ColmsInUse = -1;
  }
  Column_Set_ColmPtr(a);
}

bool Widen_Lunation_Columns(const std::vector<std::vector<std::string>>& cells,
                            const std::function<std::int32_t(const std::string&)>& measure,
                            std::vector<std::int32_t>& widths,
                            const std::vector<std::vector<std::int32_t>>& min_width,
                            const std::vector<std::int32_t>& ptr, std::int32_t usable_width) {
  const std::size_t n = std::min(widths.size(), ptr.size());
  // The eight phase columns alike, as wide as the widest phase, so that
  // the table keeps one look from year to year; the Month and Eclipses
  // columns as wide as their own widest cell (two eclipses of a month,
  // "Total Solar/ Lunar Eclipse").
  auto phase = [](std::size_t c) { return c >= 1 && c <= 8; };
  std::int32_t phases = 0;
  for (const auto& row : cells)
    for (std::size_t c = 1; c <= 8 && c < row.size(); ++c) phases = std::max(phases, measure(row[c]) + 10);
  auto need = [&](std::size_t c) {
    return phase(c) ? phases : Widest_Cell(cells, c, [&](const std::string& t, std::size_t) { return measure(t); });
  };
  const std::vector<std::int32_t> before = widths;
  if (!Widen_To(widths, ptr, [&](std::size_t, std::size_t c) { return need(c); })) return false;
  std::int32_t added = 0, total = 0;
  for (std::size_t j = 0; j < n; ++j) {
    added += widths[j] - before[j];
    total += widths[j];
  }
  // Give back room from the columns that were given the spare, down to
  // their minimum and their own cells.
  for (std::int32_t spare_column : {9, 0}) {
    const auto c = static_cast<std::size_t>(spare_column);
    const std::int32_t floor =
        std::max(!min_width.empty() && c < min_width[0].size() ? min_width[0][c] : 0, need(c));
    for (std::size_t j = 0; j < n && total > usable_width; ++j) {
      if (ptr[j] != spare_column) continue;
      const std::int32_t give = std::clamp(std::min(total - usable_width, widths[j] - floor), 0, added);
      widths[j] -= give;
      total -= give;
      added -= give;
    }
  }
  return true;
}

bool Widen_Clox_Columns(const std::vector<std::vector<std::string>>& cells,
                        const std::function<std::int32_t(const std::string&)>& measure,
                        std::vector<std::int32_t>& widths, const std::vector<std::int32_t>& ptr) {
  // The room each data column needs; the event columns share theirs.
  constexpr std::size_t Events_First = 2, Events_Last = 10, Zone = 11;
  std::vector<std::int32_t> need(Zone + 1, 0);
  for (const auto& row : cells)
    for (std::size_t c : {std::size_t{0}, Zone}) {
      if (c >= row.size()) continue;
      std::string t = row[c];
      for (std::size_t q; (q = t.find(" *")) != std::string::npos;) t.erase(q, 2);
      need[c] = std::max(need[c], measure(t) + 10);
    }
  std::int32_t events = 0;
  for (const auto& row : cells)
    for (std::size_t c = Events_First; c <= Events_Last && c < row.size(); ++c)
      events = std::max(events, measure(row[c]) + 10);
  for (std::size_t c = Events_First; c <= Events_Last; ++c) need[c] = events;
  return Widen_To(widths, ptr, [&need](std::size_t, std::size_t c) { return c < need.size() ? need[c] : 0; });
}

bool Widen_Step_Columns(const std::vector<std::vector<std::string>>& cells,
                        const std::function<std::int32_t(const std::string&)>& measure,
                        std::vector<std::int32_t>& widths, const std::vector<std::int32_t>& ptr) {
  return Widen_To(widths, ptr, [&](std::size_t, std::size_t c) {
    return c > 1 ? 0 : Widest_Cell(cells, c, [&](const std::string& t, std::size_t) { return measure(t); });
  });
}

bool Widen_Main_Columns(const std::vector<std::vector<std::string>>& cells,
                        const std::function<std::int32_t(const std::string&)>& measure,
                        std::vector<std::int32_t>& widths, const std::vector<std::int32_t>& ptr) {
  constexpr std::size_t Times = 2;     // the display position of the times
  constexpr std::size_t First_Time = 3;  // rows above hold the position
  return Widen_To(widths, ptr, [&](std::size_t j, std::size_t c) {
    return Widest_Cell(cells, c, [&](const std::string& t, std::size_t r) {
      std::int32_t w = measure(t);
      const std::size_t slash = t.find('/');
      if (j == Times && r >= First_Time && slash != std::string::npos)
        w -= measure(t.substr(0, std::min(t.size(), slash + 2)));
      return w;
    });
  });
}

void Column_Set_ColmPtr(Column_Arrays& a) {
  const std::int32_t n1 = static_cast<std::int32_t>(a.Visible.size());
  a.Ptr.clear();
  for (std::int32_t c = 0; c < n1; ++c)
    if (a.Visible[c]) a.Ptr.push_back(c);
  for (std::int32_t c = 0; c < n1; ++c)
    if (!a.Visible[c]) a.Ptr.push_back(c);
  a.ColmsInUse = static_cast<std::int32_t>(std::count(a.Visible.begin(), a.Visible.end(), true)) - 1;
}

void Spread_Auto_Widths(std::vector<std::int32_t>& widths, std::int32_t n,
                        const std::vector<std::vector<std::int32_t>>& min_width,
                        const std::vector<std::int32_t>& ptr, std::int32_t U, std::int32_t S) {
  if (n < 0 || S < 1) return;
  if (static_cast<std::int32_t>(widths.size()) <= n) widths.resize(n + 1, 0);
  const std::int32_t k = n + 1;
  auto max_sum = [&](std::int32_t& M, std::int32_t& T) {
    M = *std::max_element(widths.begin(), widths.begin() + k);
    T = std::accumulate(widths.begin(), widths.begin() + k, 0);
  };
  std::int32_t M = 0, T = 0;
  max_sum(M, T);
  if (k * M <= U) {
    for (std::int32_t j = 0; j < k; ++j) widths[j] = U / k;
    S = U - k * (U / k);
  } else {
    S = U - T;
  }
  // Widen columns whose long title does not show yet, as far as the spare goes.
  for (std::int32_t j = 0; j < k && S > 0; ++j) {
    const std::int32_t c = j < static_cast<std::int32_t>(ptr.size()) ? ptr[j] : j;
    const std::int32_t want =
        (!min_width.empty() && c >= 0 && c < static_cast<std::int32_t>(min_width[0].size()))
            ? min_width[0][c]
            : 0;
    if (want > widths[j]) {
      const std::int32_t need = want - widths[j];
      if (need <= S) {
        widths[j] += need;
        S -= need;
      } else {
        widths[j] += S;
        S = 0;
      }
    }
  }
  if (S >= 1) {
    max_sum(M, T);
    if (k * M > U) {
      const std::int32_t extra = (U - T) / k;
      for (std::int32_t j = 0; j < k; ++j) widths[j] += extra;
      S = (U - T) - k * extra;
    } else {
      for (std::int32_t j = 0; j < k; ++j) widths[j] = U / k;
      S = U - k * (U / k);
    }
    for (std::int32_t j = 0; S >= 1 && j < k; ++j, --S) ++widths[j];
  }
}

std::vector<std::vector<RECT>> Build_Label_Rects(const std::vector<RECT>& headings,
                                                 std::int32_t last_row, std::int32_t row_height) {
  std::vector<std::vector<RECT>> r(static_cast<std::size_t>(std::max(0, last_row + 1)),
                                   std::vector<RECT>(headings.size()));
  for (std::size_t j = 0; j < headings.size(); ++j) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      RECT& c = r[i][j];
      c.Left = headings[j].Left;
      c.Right = headings[j].Right;
      c.Top = i == 0 ? 0 : r[i - 1][j].Bottom;
      c.Bottom = c.Top + row_height;
    }
  }
  return r;
}

}  // namespace mv
