#include "catalogue/altaz_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "catalogue/catalogue_context.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/star_names.h"
#include "core/formatting.h"
#include "core/locale_facts.h"
#include "core/moon_phase.h"
#include "core/positions.h"
#include "core/time_primer.h"

namespace mv {

std::vector<std::int32_t> Star_Sort_Order(1, 0);
std::int32_t Star_List_Option = Star_List_Main_Stars;
Bodies_Options_Flags Bodies_Options;
std::int32_t Constel_Filter = 1;
float Star_Filter_Value_1 = 0;
float Star_Filter_Value_2 = 0;
std::int32_t Radius_Filter = 10;
std::int32_t Mag_Filter = stardata::Limit_Mag_3_5;
VBool Show_Cyrillic = VB_TRUE;

namespace {

constexpr std::int32_t Nav_List_Body_Count = 7;
constexpr std::int32_t Minor_Planet_Rows[3] = {Body_Neptune, Body_Uranus, Body_Pluto};

std::int32_t Sun_Row() { return Is_True(Bodies_Options.Sun_Upper_Limb) ? Body_Sun_Upper : Body_Sun_Lower; }
std::int32_t Moon_Row() { return Is_True(Bodies_Options.Moon_Upper_Limb) ? Body_Moon_Upper : Body_Moon_Lower; }

void Set_List(std::vector<std::int32_t> list) {
  if (list.empty()) list.push_back(0);
  Star_Sort_Order.swap(list);
}

// "#0.0"-style text of a value already rounded: no "-0.0".
std::string One_Decimal(double v) {
  v = Round_Even(v, 1);
  if (v == 0) v = 0;  // drops the sign of -0
  return Decimal_Text(v, 1);
}

// Rows of a constellation: every designation record of it, in record order.
bool Constellation_List(std::string* error) {
  std::vector<std::int32_t> list;
  std::int32_t highest = 0;
  for (std::size_t r = 1; r < Star_Designations.size(); ++r) {  // record 0 is no star
    const Star_Designation& d = Star_Designations[r];
    if (d.Constel != Constel_Filter) continue;
    list.push_back(d.StarIdx);
    highest = std::max(highest, d.StarIdx);
  }
  bool sound = true;
  if (highest > Star_Catalogue_Upper_Bound()) sound = Load_Catalogue_Through(highest, error);
  // Rows beyond what the catalogue could be grown to are not listed.
  const std::int32_t held = Star_Catalogue_Upper_Bound();
  list.erase(std::remove_if(list.begin(), list.end(), [held](std::int32_t s) { return s > held; }), list.end());
  highest = list.empty() ? 0 : *std::max_element(list.begin(), list.end());
  if (Star_Table_Upper_Bound() < highest) Stars_Array_Init(highest);
  Set_List(std::move(list));
  return sound;
}

// Rows within the circle of choices 3 and 4: a box test on the stored
// places, then the exact distance.
bool Circle_List(std::string* error) {
  const double R = Radius_Filter / ArcMin_Per_Rad;
  const double dec0 = Star_Filter_Value_1;
  const double ra0 = Two_Pi - Star_Filter_Value_2;
  const double dA = std::fabs(R / std::cos(dec0));

  bool sound = true;
  std::int32_t last = std::clamp(Mag_Filter, 0, stardata::Last_Star);
  if (Star_Table_Upper_Bound() < last) {
    if (Star_Catalogue_Upper_Bound() < last) sound = Load_Catalogue_Through(last, error);
    Stars_Array_Init(last);
  }
  last = std::min(last, Star_Table_Upper_Bound());

  std::vector<std::int32_t> scan = {Sun_Row(), Moon_Row(), Body_Mercury, Body_Venus, Body_Mars, Body_Jupiter,
                                    Body_Saturn};
  if (Is_True(Bodies_Options.Minor_Planets)) scan.insert(scan.end(), std::begin(Minor_Planet_Rows), std::end(Minor_Planet_Rows));

  const float dec_low = static_cast<float>(dec0 - R), dec_high = static_cast<float>(dec0 + R);
  std::vector<std::int32_t> candidates;
  candidates.reserve(201);
  auto test = [&](std::int32_t r) {
    if (r > last) return;
    const Star_Data& d = Star_Table[r];
    const float dec = static_cast<float>(d.Dec);
    if (dec < dec_low || dec > dec_high) return;
    const double ra = d.RA;
    if ((ra0 - dA <= ra && ra <= ra0 + dA) || (ra0 - dA <= ra + Two_Pi && ra + Two_Pi <= ra0 + dA) ||
        (ra0 - dA + Two_Pi <= ra && ra <= ra0 + dA + Two_Pi)) {
      candidates.push_back(r);
    }
  };
  for (std::int32_t r : scan) test(r);
  for (std::int32_t r = First_Star; r <= last; ++r) test(r);

  std::vector<std::int32_t> list;
  for (std::int32_t r : candidates) {
    if (Distance_From_Centre(Star_Table[r].RA, Star_Table[r].Dec) < Radius_Filter) list.push_back(r);
  }
  Set_List(std::move(list));
  return sound;
}

}  // namespace

void Initialise_Star_List() {
  Star_Sort_Order.assign(1, 0);
  Constel_Filter = 1;
  Radius_Filter = 10;
  Mag_Filter = stardata::Limit_Mag_3_5;
  Show_Cyrillic = VB_TRUE;
}

std::int32_t Body_Block_Size() {
  return Nav_List_Body_Count + (Is_True(Bodies_Options.Minor_Planets) ? 3 : 0);
}

double Distance_From_Centre(double ra_rad, double dec_rad) {
  const double dec0 = Star_Filter_Value_1;
  double H = static_cast<double>(Star_Filter_Value_2) - (Two_Pi - ra_rad);
  if (H < 0) H += Two_Pi;
  float cos_d = static_cast<float>(std::cos(dec0) * std::cos(dec_rad) * std::cos(H) + std::sin(dec0) * std::sin(dec_rad));
  // A row right at the centre can come out a hair beyond 1 in single
  // precision; it is at distance 0, not dropped.
  cos_d = std::clamp(cos_d, -1.0F, 1.0F);
  return std::acos(static_cast<double>(cos_d)) * ArcMin_Per_Rad;
}

bool Stars_Calc_Table(std::string* error) {
  const double now = Catalogue_Now();
  // The minor planets move fast enough to be refreshed before any list.
  if (Is_True(Bodies_Options.Minor_Planets) &&
      (Star_Table_Upper_Bound() < Body_Neptune || Star_Table[Body_Neptune].LastPrecess != now)) {
    Set_List({Body_Neptune, Body_Uranus, Body_Pluto});
    Stars_Format_Table();
  }

  switch (Star_List_Option) {
    case Star_List_Main_Stars:
    case Star_List_To_Mag_3_5: {
      std::vector<std::int32_t> list;
      bool sound = true;
      if (Star_List_Option == Star_List_Main_Stars) {
        if (!Nav_Star_List_Loaded()) sound = Load_Navigational_Star_List(error);
        if (!sound) {
          Set_List({});
          return false;
        }
        list = Nav_Star_List;
      } else {
        list = {0, 0, Body_Mercury, Body_Venus, Body_Mars, Body_Jupiter, Body_Saturn};
        for (std::int32_t r = First_Star; r <= stardata::Limit_Mag_3_5; ++r) list.push_back(r);
      }
      if (Is_True(Bodies_Options.Minor_Planets)) {
        list.insert(list.begin() + Nav_List_Body_Count, std::begin(Minor_Planet_Rows), std::end(Minor_Planet_Rows));
      }
      list[0] = Sun_Row();
      list[1] = Moon_Row();
      Set_List(std::move(list));
      return true;
    }
    case Star_List_Constellation:
      return Constellation_List(error);
    case Star_List_By_SHA_Dec:
    case Star_List_By_Alt_Az:
      return Circle_List(error);
    default:
      Set_List({});
      return true;
  }
}

std::string Format_Magnitude(float mag) { return One_Decimal(mag); }

std::string Format_Percent(float fraction) {
  return std::to_string(To_Long(Round_Even(fraction, 2) * 100.0)) + "%";
}

std::string Format_Arc_Minutes_Text(double minutes) {
  std::string t = One_Decimal(minutes);
  const auto mark = t.rfind(Decimal_Separator());
  if (mark != std::string::npos) t.insert(mark, "'");
  return t;
}

std::string Format_Azimuth_True(double azimuth_rad) {
  const double deg = Round_Even(azimuth_rad * Deg_Per_Rad, 1);
  const std::int32_t tenths = To_Long(deg * 10);
  char whole[16];
  std::snprintf(whole, sizeof whole, "%03d", tenths / 10);
  return whole + std::string("\xC2\xB0") + Decimal_Separator() +
         std::to_string(std::abs(tenths % 10)) + " T";
}

void Stars_Format_Table() {
  std::int32_t highest = 0;
  for (std::int32_t r : Star_Sort_Order) highest = std::max(highest, r);
  if (Star_Table_Upper_Bound() < highest) Stars_Array_Init(highest);
  const double now = Catalogue_Now();
  const auto n = static_cast<std::int32_t>(Star_Sort_Order.size()) - 1;
  Bodies_Calc_Positions(0, n, Star_Sort_Order, now);

  bool have_fraction = false;
  float moon_fraction = 0;
  const std::int32_t table_last = Star_Table_Upper_Bound();
  for (std::int32_t r : Star_Sort_Order) {
    if (r < 0 || r > table_last) continue;
    Star_Data& d = Star_Table[r];
    if (d.sRA.empty()) {
      d.sDec = Format_Latitude(d.Dec, 1, true);
      d.sRA = Format_Hours_HMS(d.RA, 0, true);
      d.sSHA = Format_Angle_DM(Two_Pi - d.RA, 1, true);
    }
    if (d.sGHA.empty()) d.sGHA = Format_Angle_DM(d.GHA, 1, true);
    if (d.sMag.empty()) {
      std::string t;
      if (r >= First_Star) {
        const char flag = r <= Star_Catalogue_Upper_Bound() ? static_cast<char>(Star_Catalogue[r].VarFlag) : ' ';
        t = Format_Magnitude(d.Mag) + " " + (flag == 0 ? ' ' : flag);
      } else if (r >= Body_Mercury) {
        t = Format_Magnitude(d.Mag) + "  ";
        if (r == Body_Pluto) t += "  ";
      } else if (r >= Body_Moon_Upper) {
        if (!have_fraction) {
          Moon_Illuminated_Fraction(Calc_Time_Primer(now), moon_fraction);
          have_fraction = true;
        }
        t = Format_Percent(moon_fraction) + " ";
      } else {
        t = " ";
      }
      if (!t.empty() && t[0] == '-') t += " ";
      d.sMag = t;
    }
    if (d.sAlt.empty() && d.Seen_From_Ship == 0) {
      // No position, no horizon: nothing seen from it (the Moon's
      // semi-diameter is her augmented one).
      d.sAlt = d.sAz = d.sTC = "-";
      if (r < First_Star) d.sSD = "-";
    } else if (d.sAlt.empty()) {
      if (r <= Body_Moon_Lower) {
        d.sSD = Format_Arc_Minutes_Text(Round_Even(d.SD * ArcMin_Per_Rad, 1));
      } else if (r < First_Star) {
        const double seconds = Round_Even(d.SD * ArcSec_Per_Rad, 1);
        std::string t = Format_Arc_Minutes_Text(seconds);
        std::replace(t.begin(), t.end(), '\'', '"');
        if (seconds < 10) t += "  ";
        d.sSD = t;
      }
      if (d.ObsAlt < 0) {
        d.sAlt = d.sAz = d.sTC = "-";
      } else {
        d.sAlt = Format_Angle_DM(d.ObsAlt, 1, true);
        d.sAz = Format_Azimuth_True(d.Az);
        const auto tc = static_cast<float>(Round_Even((static_cast<double>(d.TAlt) - d.ObsAlt) * ArcMin_Per_Rad, 1));
        std::string t = Format_Arc_Minutes_Text(tc);
        if (std::fabs(tc) >= 10) t += "  ";
        if (tc > 0) t = " " + t;
        d.sTC = t;
      }
    }
  }
}

}  // namespace mv
