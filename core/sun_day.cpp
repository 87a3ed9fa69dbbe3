#include "core/sun_day.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/alt_az.h"
#include "core/calendar.h"
#include "core/day_internal.h"
#include "core/observer_corrections.h"
#include "core/refraction.h"
#include "core/formatting.h"
#include "core/positions.h"
#include "core/time_primer.h"
#include "core/time_zone.h"

namespace mv {

using namespace day_detail;

namespace {

constexpr float Sun_Standard_Horizon = static_cast<float>(-50 / ArcMin_Per_Rad);
constexpr float Twilight_Astronomical = -0.31415927F;
constexpr float Twilight_Nautical = -0.20943952F;
constexpr float Twilight_Civil = -0.10471976F;
constexpr double Sun_SD_At_1AU = 0.00465241752803144;  // 959.63"

Body_Position Sun_At_Level(std::int32_t level, double t, Time_Primer& tp) {
  tp = Calc_Time_Primer(t);
  return Sun_GHA_Dec(level, tp);
}

bool Moving() { return Context().Settings().DRMode != 0; }

// The leading day of the month of Format_Date_From_J2000 ("9 Jan" -> "9"),
// in the calendar of the table being filled.
std::string Day_Of_Month(double zone_time) {
  const std::string d = Format_Date_From_J2000(zone_time, Context().Julian_Dates());
  return d.substr(0, d.find(' '));
}

// The calendar day that holds a clock reading (day numbers are whole at
// noon; midnight begins the day it starts).
double Date_Of_Reading(double reading) { return std::floor(reading + 0.5); }

// Hour angle of the crossing brought within pi of the LHA, as the searches
// of this file step on it.
double Near_Hour_Angle(double ha, double lha) {
  if (ha - lha > Pi) return ha - Two_Pi;
  if (ha - lha < -Pi) return ha + Two_Pi;
  return ha;
}

// Fill the altitude records of the three passages for the rising and
// setting test, each at the place the ship is steered by at its passage.
void Refresh_Corrected_Passages(Sun_Day_Held& day) {
  float lat = 0;
  float lon = 0;
  Steer_By(day.Sun_Passages[0].PassJD, lat, lon);
  day.Sun_Passages[0].AltAz = Sun_Alt_Az_Corrected(lat, lon, day.Sun_Passages[0].Pos);
  for (int i : {1, 2}) {
    if (Moving()) Steer_By(day.Sun_Passages[i].PassJD, lat, lon);
    day.Sun_Passages[i].AltAz = Sun_Alt_Az_Corrected(lat, lon, day.Sun_Passages[i].Pos);
  }
}

bool Ship_At_Pole_At_Noon(const Sun_Day_Held& day) {
  float lat = 0;
  float lon = 0;
  Steer_By(day.Sun_Passages[0].PassJD, lat, lon);
  return At_Pole(lat);
}

// Sunrise or sunset with the actual values: the upper limb on the visible
// horizon, found by hour-angle steps, a bracketed stepping search and a
// final refinement on the complete theory.
double Actual_Rise_Set_Time(const Sun_Day_Held& day, bool morning) {
  const Sun_Passage& P0 = day.Sun_Passages[0];
  const Sun_Passage& PL = day.Sun_Passages[morning ? 1 : 2];
  const double T0 = P0.PassJD;
  const double TL = PL.PassJD;
  const double lo = std::min(TL, T0);
  const double hi = std::max(TL, T0);
  const bool moving = Moving();
  auto limit_step = [&](double t, double dt) { return std::clamp(t + dt, lo, hi) - t; };

  double t = (TL + T0) / 2;
  double TA = T0;
  double TB = TL;
  float phi = 0;
  float lam = 0;
  Steer_By(t, phi, lam);
  const float R0 = Refraction_From_Apparent_Alt(0.0F, Context().Observer());
  const float F = Earth_Figure_Factor(phi);
  const double r0 = P0.Pos.Distance;
  auto H0 = static_cast<float>((F * 8.794 / ArcSec_Per_Rad - Sun_SD_At_1AU) / r0 - R0);

  double gha = 0;
  double dec = 0;
  float dist = 0;
  for (int e = 1;; ++e) {
    Sun_GHA_Dec_At(day, t, gha, dec, dist);
    double ha = ArcCos_Dbl(Hour_Angle_Cosine(H0, dec, phi));
    if (ha == 0) break;
    if (morning) ha = Two_Pi - ha;
    double lha = lam + gha;
    if (lha < 0) lha += Two_Pi;
    ha = Near_Hour_Angle(ha, lha);
    t += limit_step(t, (ha - lha) / Two_Pi);
    if (std::fabs(ha - lha) <= 1 / ArcMin_Per_Rad) break;
    if (e <= 2 && moving) Steer_By(t, phi, lam);
    if (e >= 50) break;
  }

  float a = Centre_Altitude(dec, gha, phi, lam);
  if (a != H0) {
    if (a > H0) {
      TA = t;
    } else {
      TB = t;
    }
    const double gap = std::fabs(static_cast<double>(a) - H0);
    double step = gap < 2 / ArcMin_Per_Rad   ? One_Second
                  : gap <= 2 / Deg_Per_Rad ? One_Minute
                                             : 0.006944444444444445;
    auto evaluate = [&](double signed_step) {
      t = std::clamp(t + signed_step, std::min(TA, TB), std::max(TA, TB));
      if (moving) Steer_By(t, phi, lam);
      Sun_GHA_Dec_At(day, t, gha, dec, dist);
      H0 = static_cast<float>(F * 8.794 / dist / ArcSec_Per_Rad - Sun_SD_At_1AU / dist - R0);
      a = Centre_Altitude(dec, gha, phi, lam);
    };
    for (;;) {
      if (a > H0) {
        const double s = morning ? -step : step;
        while (a > H0 && t != TB) evaluate(s);
        if (step < One_Minute) TB = t;
      } else if (a < H0) {
        const double s = morning ? step : -step;
        while (a < H0 && t != TA) evaluate(s);
        if (step < One_Minute) TA = t;
      }
      if (a == H0) break;
      if (step > One_Second) {
        step /= 20;
      } else if (step > One_Second / 4) {
        step /= 4;
      } else {
        break;
      }
    }
  }

  // Final refinement on the complete theory, with the whole horizon
  // correction at the ship's position of each update.
  for (int u = 1; u <= 10; ++u) {
    Time_Primer tp;
    const Body_Position pos = Sun_At_Level(0, t, tp);
    Steer_By(t, phi, lam);
    const float h = Sun_Alt_Az_Corrected(phi, lam, pos).TC;
    double ha = ArcCos_Dbl(Hour_Angle_Cosine(h, pos.Dec, phi));
    if (ha == 0) break;
    if (morning) ha = Two_Pi - ha;
    double lha = lam + pos.GHA;
    if (lha < 0) lha += Two_Pi;
    ha = Near_Hour_Angle(ha, lha);
    t += limit_step(t, (ha - lha) / Two_Pi);
    if (std::fabs(ha - lha) <= 1 / ArcSec_Per_Rad) break;
  }
  return t;
}

}  // namespace

void Calc_Sun_MerPass_Time(std::vector<double>& Times, std::vector<Body_Position>& Positions,
                           std::vector<double>& DecCorr, std::vector<double>& GHACorr) {
  if (Times.empty()) return;
  const std::size_t n = Times.size() - 1;
  GHACorr.assign(n + 1, 0.0);
  DecCorr.assign(n + 1, 0.0);
  if (Positions.size() < n + 1) Positions.resize(n + 1);
  double t = Times[0] - 0.5;
  for (std::size_t i = 0; i <= n; ++i) {
    t += 0.5;
    const double c = i == 0 ? 0 : i == 1 ? GHACorr[0] : 2 * GHACorr[i - 1] - GHACorr[i - 2];
    Times[i] = t;
    const bool lower = i % 2 == 0;
    float lat = 0;
    float lon = 0;
    Time_Primer tp;
    for (int k = 1; k <= 50; ++k) {
      Steer_By(t, lat, lon);
      const Body_Position pos = Sun_At_Level(2, t, tp);
      double raw = lon + pos.GHA + c;
      if (lower) raw += Pi;
      const float lha = Wrap_Hour_Angle(static_cast<float>(raw));
      t -= lha / Two_Pi;
      if (std::fabs(lha) <= One_ArcSec_Sng / 2) break;
    }
    Times[i] = t;
    Body_Position full;
    for (int k = 1; k <= 5; ++k) {
      Steer_By(t, lat, lon);
      full = Sun_At_Level(0, t, tp);
      double raw = lon + full.GHA;
      if (lower) raw += Pi;
      const float lha = Wrap_Hour_Angle(static_cast<float>(raw));
      t -= lha / Two_Pi;
      if (std::fabs(lha) <= One_ArcSec_Sng) break;
    }
    Times[i] = t;
    Positions[i] = full;
    const Body_Position low = Sun_GHA_Dec(2, tp);
    GHACorr[i] = Wrap_Difference(full.GHA - low.GHA);
    DecCorr[i] = full.Dec - low.Dec;
  }
}

Sun_Day_Held Calc_Sun_MerPass_Alt(const double& JD) {
  Sun_Day_Held day;
  day.Sun_Day_JD = JD;
  std::vector<double> times{JD - 0.5, 0, 0};
  std::vector<Body_Position> positions(3);
  std::vector<double> dec_corr;
  std::vector<double> gha_corr;
  Calc_Sun_MerPass_Time(times, positions, dec_corr, gha_corr);
  // Result order: lower, upper, lower; held as upper (0), before (1), after (2).
  constexpr int from[3] = {1, 0, 2};
  for (int k = 0; k < 3; ++k) {
    day.Sun_Passages[k].PassJD = times[from[k]];
    day.Sun_Passages[k].Pos = positions[from[k]];
    day.Sun_GHA_Corr[k] = gha_corr[from[k]];
    day.Sun_Dec_Corr[k] = dec_corr[from[k]];
  }
  float lat = 0;
  float lon = 0;
  Steer_By(day.Sun_Passages[0].PassJD, lat, lon);
  const Observer_Corrections observer = Context().Observer();
  day.Sun_Passages[0].AltAz = Calc_Body_Alt_Az(0, lat, lon, day.Sun_Passages[0].Pos, observer);
  for (int i : {1, 2}) {
    if (Moving()) Steer_By(day.Sun_Passages[i].PassJD, lat, lon);
    day.Sun_Passages[i].AltAz = Calc_Body_Alt_Az(0, lat, lon, day.Sun_Passages[i].Pos, observer);
  }
  return day;
}

void Sun_GHA_Dec_At(const Sun_Day_Held& day, const double& JD, double& GHA, double& Dec, float& Dist) {
  const int a = JD < day.Sun_Passages[0].PassJD ? 1 : 0;
  const int b = JD < day.Sun_Passages[0].PassJD ? 0 : 2;
  const double ta = day.Sun_Passages[a].PassJD;
  const double tb = day.Sun_Passages[b].PassJD;
  // A day never set up has all its passage times 0: take the first passage's
  // values rather than divide by a zero interval.
  const double f = tb != ta ? (JD - ta) / (tb - ta) : 0;
  const double gha_corr = day.Sun_GHA_Corr[a] + f * (day.Sun_GHA_Corr[b] - day.Sun_GHA_Corr[a]);
  const double dec_corr = day.Sun_Dec_Corr[a] + f * (day.Sun_Dec_Corr[b] - day.Sun_Dec_Corr[a]);
  const double dist = day.Sun_Passages[a].Pos.Distance + f * (day.Sun_Passages[b].Pos.Distance - day.Sun_Passages[a].Pos.Distance);
  Time_Primer tp;
  const Body_Position low = Sun_At_Level(2, JD, tp);
  GHA = low.GHA + gha_corr;
  Dec = low.Dec + dec_corr;
  Dist = static_cast<float>(dist);
}

Body_Alt_Az Sun_Alt_Az_Corrected(const float& Lat, const float& Lon, const Body_Position& Position) {
  float true_alt = 0;
  float az = 0;
  Geocentric_Alt_Az(Lat, Lon, Position, true_alt, az);
  const bool actual = Context().Settings().StdRiseSet == 1;
  if (!actual) {
    return Rise_Set_Record(true_alt, az, static_cast<float>(-16 / ArcMin_Per_Rad), 0,
                           static_cast<float>(34 / ArcMin_Per_Rad), false);
  }
  const double r = Position.Distance;
  const double hp = 8.794 / r / ArcSec_Per_Rad * Earth_Figure_Factor(Lat);
  const Observer_Corrections observer = Context().Observer();
  const float R = Refraction_From_Apparent_Alt(-observer.Horizon_Dip, observer);
  const auto SD = static_cast<float>(-Sun_SD_At_1AU / r);
  return Rise_Set_Record(true_alt, az, SD, Visible_Horizon_Parallax(Lat, az, hp, R), R, true);
}

double Sun_Time_At_Alt(const Sun_Day_Held& day, const float& H0, const bool& Morning) {
  const Sun_Passage& P0 = day.Sun_Passages[0];
  const Sun_Passage& PL = day.Sun_Passages[Morning ? 1 : 2];
  const double T0 = P0.PassJD;
  const double s = Morning ? -1 : 1;
  const bool moving = Moving();

  double t = (PL.PassJD + T0) / 2;
  float phi = 0;
  float lam = 0;
  Steer_By(t, phi, lam);
  const double mean_dec = (PL.Pos.Dec + P0.Pos.Dec) / 2;
  int stage = 1;
  for (int k = 1;; ++k) {
    if (k > 100) return Refine_Sun_Time_At_Alt(day, t, H0, Morning);
    const double previous = t;
    if (stage == 1) {
      const auto ha = static_cast<float>(ArcCos_Dbl(Hour_Angle_Cosine(H0, mean_dec, phi)));
      if (ha == 0) return Refine_Sun_Time_At_Alt(day, t, H0, Morning);
      t = T0 + s * ha / Two_Pi;
      if (std::fabs(t - previous) <= One_Minute) {
        stage = 2;
      } else if (moving) {
        Steer_By(t, phi, lam);
      }
      continue;
    }
    if (moving) Steer_By(t, phi, lam);
    double gha = 0;
    double dec = 0;
    if (stage == 2) {
      float dist = 0;
      Sun_GHA_Dec_At(day, t, gha, dec, dist);
    } else {
      Time_Primer tp;
      const Body_Position full = Sun_At_Level(0, t, tp);
      gha = full.GHA;
      dec = full.Dec;
    }
    double ha = static_cast<float>(ArcCos_Dbl(Hour_Angle_Cosine(H0, dec, phi)));
    if (ha == 0) return Refine_Sun_Time_At_Alt(day, t, H0, Morning);
    if (Morning) ha = Two_Pi - ha;
    auto lha = static_cast<float>(lam + gha);
    if (lha < 0) lha = static_cast<float>(lha + Two_Pi);
    if (lha > static_cast<float>(Two_Pi)) lha = static_cast<float>(lha - Two_Pi);
    ha = Near_Hour_Angle(ha, lha);
    t += (ha - lha) / Two_Pi;
    if (std::fabs(t - previous) <= One_Second) {
      if (stage == 3) return t;
      stage = 3;
    }
  }
}

double Refine_Sun_Time_At_Alt(const Sun_Day_Held& day, const double& T, const float& H0, const bool& Morning) {
  const double T0 = day.Sun_Passages[0].PassJD;
  const double TL = day.Sun_Passages[Morning ? 1 : 2].PassJD;
  const bool moving = Moving();
  float phi = 0;
  float lam = 0;
  Steer_By(T, phi, lam);
  double t = TL;
  double step = Morning ? 1.0 / 24 : -1.0 / 24;
  float a = day.Sun_Passages[Morning ? 1 : 2].AltAz.TrueAlt;
  auto evaluate = [&]() {
    if (moving) Steer_By(t, phi, lam);
    double gha = 0;
    double dec = 0;
    float dist = 0;
    Sun_GHA_Dec_At(day, t, gha, dec, dist);
    a = Centre_Altitude(dec, gha, phi, lam);
  };
  auto past_noon = [&]() { return Morning ? t > T0 : t < T0; };
  auto past_lower = [&]() { return Morning ? t < TL : t > TL; };

  for (int steps = 0; a < H0 && steps < 20; ++steps) {
    t += step;
    evaluate();
    if (past_noon()) {
      t = T0;
      break;
    }
  }
  const auto tolerance = static_cast<float>(0.0005 / ArcSec_Per_Rad);
  int m = 0;
  for (;;) {
    if (std::fabs(a - H0) < tolerance) return t;
    step = -step / 10;
    while (a > H0) {
      if (++m > 50) break;
      t += step;
      evaluate();
      if (past_lower()) {
        t = TL;
        break;
      }
    }
    if (std::fabs(a - H0) < tolerance) return t;
    step = -step / 10;
    while (a < H0) {
      if (++m > 50) break;
      t += step;
      evaluate();
      if (past_noon()) {
        t = T0;
        break;
      }
    }
    if (std::fabs(a - H0) * ArcSec_Per_Rad < 0.0005 || m > 50) return t;
  }
}

std::optional<double> Sun_Twilight_Instant(const Sun_Day_Held& day, float H0, bool Morning) {
  const Sun_Passage& P0 = day.Sun_Passages[0];
  const Sun_Passage& PL = day.Sun_Passages[Morning ? 1 : 2];
  if (Ship_At_Pole_At_Noon(day)) return std::nullopt;
  if (PL.AltAz.TrueAlt < H0 && P0.AltAz.TrueAlt > H0) return Known_Event(Sun_Time_At_Alt(day, H0, Morning));
  if (PL.AltAz.TrueAlt == H0) return Known_Event(PL.PassJD);
  if (P0.AltAz.TrueAlt == H0) return Known_Event(P0.PassJD);
  return std::nullopt;
}

std::optional<double> Sun_RiseSet_Instant(const Sun_Day_Held& day, bool Morning) {
  const Sun_Passage& P0 = day.Sun_Passages[0];
  const Sun_Passage& PL = day.Sun_Passages[Morning ? 1 : 2];
  if (Ship_At_Pole_At_Noon(day)) return std::nullopt;
  if (Context().Settings().StdRiseSet != 1) {
    const float H0 = Sun_Standard_Horizon;
    if (!(P0.AltAz.TrueAlt > H0 && PL.AltAz.TrueAlt < H0)) return std::nullopt;
    return Known_Event(Sun_Time_At_Alt(day, H0, Morning));
  }
  if (!(P0.AltAz.SextAlt >= 0 && PL.AltAz.SextAlt < 0)) return std::nullopt;
  return Known_Event(Actual_Rise_Set_Time(day, Morning));
}

std::optional<double> Sun_Mer_Pass_Instant(const Sun_Day_Held& day) { return Known_Event(day.Sun_Passages[0].PassJD); }

void Refresh_Sun_Passages(Sun_Day_Held& day) { Refresh_Corrected_Passages(day); }

Day_Clock::Day_Clock(double noon_ut, std::int32_t heading_zone, const Clock_Zones* zones)
    : Day_Clock(noon_ut, heading_zone, heading_zone, zones) {}

Day_Clock::Day_Clock(double noon_ut, std::int32_t day_zone, std::int32_t heading_zone, const Clock_Zones* zones)
    : day_zone_(day_zone), heading_zone_(heading_zone), zones_(zones), date_(0) {
  date_ = Date_Of_Reading(noon_ut + Zone_At(noon_ut) / 1440.0);
}

std::int32_t Day_Clock::Zone_At(double ut_days) const {
  return zones_ ? zones_->Zone_At(ut_days, day_zone_) : day_zone_;
}

std::string Day_Clock::Event_Text(double ut_days, bool with_seconds) const {
  const std::int32_t zone = Zone_At(ut_days);
  // The reading as it is shown, to the second or the nearest minute, so
  // that a time that rounds up to midnight takes its date with it.
  double reading = ut_days + zone / 1440.0;
  reading = with_seconds ? Round_Even(reading * 86400.0) / 86400.0 : Nearest_Minute(reading);
  std::string text = Format_Clock_Time(reading, with_seconds);
  if (Date_Of_Reading(reading) != date_) text = Day_Of_Month(reading) + "/ " + text;
  if (zone != heading_zone_) text += " " + Format_Zone_Name(zone);
  return text;
}

namespace {

// A twilight's text: "    -" where it does not happen; the clock time,
// the Clocks table's with seconds for the civil twilight when asked;
// another screen leaves the text as it was.
void Twilight_Text(const std::optional<double>& t, const Day_Clock& clock, float H0, std::string& Text) {
  if (!t) {
    Text = No_Event_Text;
    return;
  }
  const Day_Table table = Context().Table_Filled();
  if (table == Day_Table::Single_Day) {
    Text = clock.Event_Text(*t, false);
  } else if (table == Day_Table::Run_Of_Days) {
    const bool seconds = Context().Clox_Use_Seconds() && H0 > -0.10471976F / 2;
    Text = clock.Event_Text(*t, seconds);
  }
}

// Sunrise's or sunset's text: standard values without seconds, actual ones
// with them on the Main screen; the Clocks table's own choice there.
void RiseSet_Text(const std::optional<double>& t, const Day_Clock& clock, std::string& Text) {
  if (!t) {
    Text = No_Event_Text;
    return;
  }
  const bool clox = Context().Table_Filled() == Day_Table::Run_Of_Days;
  const bool standard = Context().Settings().StdRiseSet != 1;
  const bool seconds = clox ? Context().Clox_Use_Seconds() : !standard;
  Text = clock.Event_Text(*t, seconds);
}

void Mer_Pass_Texts(const Sun_Day_Record& r, const Day_Clock& clock, std::string& TimeText, std::string& AltText) {
  if (!r.Mer_Pass) {
    TimeText = No_Event_Text;
    AltText.clear();
    return;
  }
  TimeText = clock.Event_Text(*r.Mer_Pass, true);
  AltText = Mer_Pass_Alt_Text(r.Mer_Pass_Lower_Alt, r.Mer_Pass_Upper_Alt);
}

Sun_Day_Record Mer_Pass_Record(const Sun_Day_Held& day) {
  Sun_Day_Record r;
  const Sun_Passage& P0 = day.Sun_Passages[0];
  const std::optional<Ship_Place> at = Context().Ship_At(P0.PassJD).Position;
  if (!at) return r;
  r.Mer_Pass = P0.PassJD;
  r.Mer_Pass_Lower_Alt = Calc_Body_Alt_Az(1, at->Lat, at->Lon, P0.Pos, Context().Observer()).SextAlt;
  // The upper limb's, as the day was set up at the same place.
  r.Mer_Pass_Upper_Alt = P0.AltAz.SextAlt;
  return r;
}

}  // namespace

Sun_Day_Record Compute_Sun_Day(Sun_Day_Held& day) {
  Sun_Day_Record r = Mer_Pass_Record(day);
  r.At_Pole_At_Noon = Ship_At_Pole_At_Noon(day);
  const float morning[3] = {Twilight_Astronomical, Twilight_Nautical, Twilight_Civil};
  const float evening[3] = {Twilight_Civil, Twilight_Nautical, Twilight_Astronomical};
  for (int k = 0; k < 3; ++k) r.Morning_Twilight[k] = Sun_Twilight_Instant(day, morning[k], true);
  for (int k = 0; k < 3; ++k) r.Evening_Twilight[k] = Sun_Twilight_Instant(day, evening[k], false);
  Refresh_Sun_Passages(day);
  r.Sunrise = Sun_RiseSet_Instant(day, true);
  r.Sunset = Sun_RiseSet_Instant(day, false);
  return r;
}

void Sun_Twilight_Time(const Sun_Day_Held& day, const float& H0, const bool& Morning, std::string& Text,
                       const std::int32_t& Zone) {
  Twilight_Text(Sun_Twilight_Instant(day, H0, Morning), Day_Clock(day.Sun_Day_JD, Zone), H0, Text);
}

void Calc_Sunrise_Sunset(const Sun_Day_Held& day, const bool& Morning, const std::int32_t& Zone,
                         std::string& Text) {
  RiseSet_Text(Sun_RiseSet_Instant(day, Morning), Day_Clock(day.Sun_Day_JD, Zone), Text);
}

void Format_Sun_MerPass(const Sun_Day_Held& day, std::string& TimeText, std::string& AltText) {
  Mer_Pass_Texts(Mer_Pass_Record(day), Day_Clock(day.Sun_Day_JD, TZ_Bias), TimeText, AltText);
}

void Calc_Sun_RiseSet_Twilights(Sun_Day_Held& day, Cell_Sheet& Sheet, const Clock_Zones* zones) {
  const Day_Clock clock{day.Sun_Day_JD, TZ_Bias, zones};
  const Sun_Day_Record r = Compute_Sun_Day(day);
  Ensure_Sheet_Size(Sheet, 16, 4);
  Mer_Pass_Texts(r, clock, Cell(Sheet, 9, 2), Cell(Sheet, 9, 3));
  const float morning[3] = {Twilight_Astronomical, Twilight_Nautical, Twilight_Civil};
  const float evening[3] = {Twilight_Civil, Twilight_Nautical, Twilight_Astronomical};
  for (int k = 0; k < 3; ++k) {
    Twilight_Text(r.Morning_Twilight[k], clock, morning[k], Cell(Sheet, 4 + k, 2));
    Twilight_Text(r.Evening_Twilight[k], clock, evening[k], Cell(Sheet, 13 + k, 2));
  }
  RiseSet_Text(r.Sunrise, clock, Cell(Sheet, 8, 2));
  RiseSet_Text(r.Sunset, clock, Cell(Sheet, 10, 2));
}

void Clox_Sun_Day_Events(const std::vector<double>& Days, Cell_Sheet& Cells,
                         const std::vector<std::int32_t>& Zones, const Clock_Zones* zones,
                         const std::vector<std::int32_t>* Headings) {
  Cells.clear();
  if (Zones.empty() || Days.size() < Zones.size()) return;
  const std::size_t n = Zones.size() - 1;
  const auto columns = static_cast<std::size_t>(std::max<std::int32_t>(Context().Clox_All_Columns(), 10)) + 1;
  Cells.assign(n + 1, std::vector<std::string>(columns));

  // The passages of a run of days a day apart follow one another, each
  // the next after the one before; a day the clocks put on or back by
  // much (a date skipped) starts a run of its own from its own midnight,
  // or it would be given the passages of the date it skipped.
  std::vector<double> times;
  std::vector<Body_Position> positions;
  std::vector<double> dec_corr;
  std::vector<double> gha_corr;
  std::size_t run = 0;  // the first day of the run the passages are of

  const bool seconds = Context().Clox_Use_Seconds();
  Sun_Day_Held day;
  for (std::size_t d = 0; d <= n; ++d) {
    if (d == 0 || std::fabs(Days[d] - Days[d - 1] - 1.0) > 0.25) {
      std::size_t end = d + 1;
      while (end <= n && std::fabs(Days[end] - Days[end - 1] - 1.0) <= 0.25) ++end;
      run = d;
      times.assign(2 * (end - d) + 1, 0.0);
      times[0] = Days[d] - 0.5;
      positions.assign(times.size(), Body_Position{});
      Calc_Sun_MerPass_Time(times, positions, dec_corr, gha_corr);
    }
    constexpr std::size_t offset[3] = {1, 0, 2};  // upper, before, after
    for (int k = 0; k < 3; ++k) {
      const std::size_t i = 2 * (d - run) + offset[k];
      day.Sun_Passages[k].PassJD = times[i];
      day.Sun_Passages[k].Pos = positions[i];
      day.Sun_GHA_Corr[k] = gha_corr[i];
      day.Sun_Dec_Corr[k] = dec_corr[i];
    }
    day.Sun_Day_JD = Days[d];
    Refresh_Corrected_Passages(day);
    const std::int32_t heading = Headings && d < Headings->size() ? (*Headings)[d] : Zones[d];
    const Day_Clock clock{Days[d], Zones[d], heading, zones};
    std::vector<std::string>& row = Cells[d];
    const auto twilight = [&](float H0, bool morning, std::string& text) {
      Twilight_Text(Sun_Twilight_Instant(day, H0, morning), clock, H0, text);
    };
    twilight(Twilight_Astronomical, true, row[2]);
    twilight(Twilight_Nautical, true, row[3]);
    twilight(Twilight_Civil, true, row[4]);
    RiseSet_Text(Sun_RiseSet_Instant(day, true), clock, row[5]);
    const std::optional<double> noon = Sun_Mer_Pass_Instant(day);
    row[6] = noon ? clock.Event_Text(*noon, seconds) : No_Event_Text;
    RiseSet_Text(Sun_RiseSet_Instant(day, false), clock, row[7]);
    twilight(Twilight_Civil, false, row[8]);
    twilight(Twilight_Nautical, false, row[9]);
    twilight(Twilight_Astronomical, false, row[10]);
  }
}

}  // namespace mv
