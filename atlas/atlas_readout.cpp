// The atlas's pointer read-out.
#include "atlas/atlas_readout.h"

#include <cmath>

#include "app/settings/user_data.h"
#include "atlas/atlas_geometry.h"
#include "atlas/chart_drawing.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_numbers.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "core/formatting.h"
#include "core/greek_letters.h"
#include "core/text_trim.h"
#include "platform/conventions.h"
#include "platform/number_format.h"

namespace mv {

namespace {

constexpr double Arcmin = ArcMin_Per_Rad;
constexpr double One_Second = 1 / ArcSec_Per_Rad;

double Snap(double a, double step) { return Round_Even(a * Arcmin / step) * step / Arcmin; }

// Only the chart's own colours round a point: no star drawn there.
bool Star_Drawn_Near(std::int32_t x, std::int32_t y) {
  if (!Atlas_Bitmap.Is_Valid()) return true;
  for (int dx = -6; dx <= 6; ++dx) {
    int reach = 5 - std::abs(dx);
    for (int dy = -reach; dy <= reach; ++dy) {
      COLORREF c = Atlas_Bitmap.Colour_At(x + dx, y + dy);
      if (c == CLR_INVALID) continue;
      if (c != RGB(0, 0, 0) && c != RGB(0, 255, 0) && c != RGB(255, 0, 0) && c != RGB(255, 0, 255)) return true;
    }
  }
  return false;
}

std::string Identify(std::int32_t s) {
  const Star_Data& row = Star_Table[s];
  if (!row.Name.empty()) {
    std::string n = row.Name;
    for (std::size_t p; (p = n.find("'s UL")) != std::string::npos;) n.erase(p, 5);
    return n;
  }
  std::string constel = row.Constel > 0 && row.Constel < Constel_Names.size() ? Constel_Names[row.Constel] : "";
  std::string d = Trim(row.sDesig);
  if (!d.empty() && row.IsGreek) {
    std::string text = Bayer_Name(d.substr(0, 1));
    if (d.size() == 2) text += d[1];
    return text + " " + constel;
  }
  if (!d.empty()) return constel.empty() ? d : d + " " + constel;
  if (!Tycho_Numbers_Loaded()) Load_Tycho_Numbers();
  if (s < static_cast<std::int32_t>(Tycho_Numbers.size())) {
    const Tycho_Number& t = Tycho_Numbers[s];
    return std::to_string(t.TYC1) + "-" + std::to_string(t.TYC2) + "-" + std::to_string(t.TYC3);
  }
  return "";
}

}  // namespace

double Readout_Step_Arcmin(double scale) {
  double v = scale * Arcmin;
  if (v > 45) return 60;
  if (v >= 22) return 30;
  if (v >= 14) return 15;
  if (v >= 7) return 12;
  if (v >= 3) return 6;
  return 1;
}

Atlas_Readout_Texts Atlas_Readout(std::int32_t x, std::int32_t y) {
  Atlas_Readout_Texts out;
  const double step = Readout_Step_Arcmin(Atlas_Scale);
  const bool horizon = Is_True(Atlas_Visible), north = Is_True(Atlas_North), south = Is_True(Atlas_South);
  // The chart's own conversion read back: declination (or the apparent
  // altitude the horizon chart plots) and R.A. (or azimuth).
  double d, a;
  if (Is_True(Atlas_Equatorial)) {
    d = Equatorial_Dec_At(y);
    a = Equatorial_RA_At(x);
  } else if (horizon) {
    Horizon_Sky_At(x, y, d, a);
  } else {
    Polar_Sky_At(x, y, d, a);
  }
  d = Snap(d, step);
  bool declination = Is_True(Atlas_Equatorial) || (north && d > 0) || (south && d <= 0);
  if (declination && std::fabs(d) <= Pi / 2 + One_Second) {
    out.First = Trim(Format_Latitude(d, 0, false));
  } else if (horizon && d > -One_Second) {
    out.First = Trim(Format_Angle_DM(d, 0, false));
  }
  if (!out.First.empty()) {
    a = Snap(a, step);
    a -= Two_Pi * std::floor(a / Two_Pi);
    if (horizon) {
      double az = Round_Even(a * Deg_Per_Rad, 1);
      if (az >= 360) az -= 360;
      out.Second = Format_Number(az, "000°.0");
    } else if (Is_True(Atlas_Show_RA)) {
      out.Second = Trim(Format_Hours_HM(a, false));
    } else {
      out.Second = Trim(Format_Angle_DM(Two_Pi - a, 0, false));
    }
  }
  if (Star_Drawn_Near(x, y)) {
    out.Star = Find_Star_At_Point(x, y);
    if (out.Star >= 0 && out.Star <= Star_Table_Upper_Bound()) out.Star_Text = Identify(out.Star);
  }
  return out;
}

}  // namespace mv
