#include "core/moon_day.h"

#include <algorithm>
#include <cmath>

#include "core/alt_az.h"
#include "core/day_internal.h"
#include "core/earth_figure.h"
#include "core/observer_corrections.h"
#include "core/refraction.h"
#include "core/formatting.h"
#include "core/locale_facts.h"
#include "core/moon_phase.h"
#include "core/positions.h"
#include "core/time_primer.h"
#include "core/time_zone.h"

namespace mv {

using namespace day_detail;

namespace {

constexpr double Lunar_Day_Rate = 0.964444444444444;  // upper transits per day
constexpr double GHA_Rate = 6.059783162924313;        // radians of hour angle per day
constexpr double Moon_Radius_Km = 1737.92808633851;
constexpr double Ten_Seconds = 0.00011574074074074073;

bool Moving() { return Context().Settings().DRMode != 0; }

Body_Position Moon_Full(double t) { return Moon_GHA_Dec(0, Calc_Time_Primer(t)); }

// One evaluation of the transit iterations: the place steered by, primer
// and Moon at t.
struct Transit_Eval {
  float lat = 0;
  float lon = 0;
  Time_Primer tp;
  Body_Position pos;
};
Transit_Eval Evaluate_Transit(double t, std::int32_t level) {
  Transit_Eval e;
  Steer_By(t, e.lat, e.lon);
  e.tp = Calc_Time_Primer(t);
  e.pos = Moon_GHA_Dec(level, e.tp);
  return e;
}

// The refraction and Earth-figure factor of the rising and setting horizon.
void Horizon_Factors(float lat, float& R, float& rho) {
  if (Context().Settings().StdRiseSet == 1) {
    R = Refraction_From_Apparent_Alt(0.0F, Context().Observer());
    rho = Earth_Figure_Factor(lat);
  } else {
    R = static_cast<float>(34 / ArcMin_Per_Rad);
    rho = 1.0F;
  }
}

float Horizon_Altitude(float rho, double dist_km, float R) {
  return static_cast<float>(rho * Earth_Radius_Km / dist_km - Moon_Radius_Km / dist_km - R);
}

// The stepping passes of the moonrise and moonset searches: walk from T by
// steps of s towards the bound on the other side of the crossing until the
// centre altitude crosses the threshold or the bound is reached.
// The bounds are the two transits, the one on the side of the start
// replaced by the start time; they do not change afterwards.
struct Crossing_Walk {
  Crossing_Walk(double TUp, double TLow, double start, bool above_at_start)
      : rising(TUp > TLow), A(above_at_start ? start : TUp), B(above_at_start ? TLow : start) {}
  bool rising;
  double A;  // a time with the Moon above
  double B;  // a time with the Moon below
  int n = 0;

  template <class Reevaluate>
  void Pass(double& T, double s, float& alt, float& threshold, Reevaluate reevaluate) {
    if (alt > threshold) {
      const double step = rising ? -s : s;
      while ((rising ? T > B : T < B) && alt > threshold) {
        T += step;
        if (rising ? T < B : T > B) T = B;
        reevaluate(T);
        ++n;
      }
    } else if (alt < threshold) {
      const double step = rising ? s : -s;
      while ((rising ? T < A : T > A) && alt < threshold) {
        T += step;
        if (rising ? T > A : T < A) T = A;
        reevaluate(T);
        ++n;
      }
    }
  }
};

// Keep T + dt between the two transits.
double Keep_Within(double T, double dt, double TUp, double TLow) {
  return std::clamp(T + dt, std::min(TUp, TLow), std::max(TUp, TLow)) - T;
}

// A rising's or setting's time: with seconds for the actual values.
std::string Moon_Clock(const Day_Clock& clock, double t) {
  return clock.Event_Text(t, Context().Settings().StdRiseSet == 1);
}

// Leading blanks that line up numbers of up to three digits.
std::string Pad_Three(double v) {
  if (v < 10) return "    ";
  if (v < 100) return "  ";
  return "";
}

}  // namespace

Moon_Day_Held Calc_Moon_MerPass(const double& Day) {
  // Four upper transits at the middle level, a mean lunar day apart to start.
  double A[4];
  double t = Day - 1 / Lunar_Day_Rate;
  for (double& a : A) {
    for (int pass = 1; pass <= 10; ++pass) {
      const Transit_Eval e = Evaluate_Transit(t, 1);
      const float lha = Wrap_Hour_Angle(static_cast<float>(e.lon + e.pos.GHA));
      t -= lha / GHA_Rate;
      if (std::fabs(lha) <= One_ArcSec_Sng) break;
    }
    a = t;
    t += 1 / Lunar_Day_Rate;
  }
  // The day's transit is the one nearest the day's noon (the later on a tie).
  int k = 3;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(A[i + 1] - Day) > std::fabs(A[i] - Day)) {
      k = i;
      break;
    }
  }

  Moon_Passage passages[5];
  double gha_corr[5] = {};
  double dec_corr[5] = {};
  double dist_corr[5] = {};
  t = A[k] - (A[1] - A[0]) - 0.5 / Lunar_Day_Rate;
  for (int j = 0; j < 5; ++j) {
    t += 0.5 / Lunar_Day_Rate;
    const double c = j == 0 ? 0 : j == 1 ? gha_corr[0] : 2 * gha_corr[j - 1] - gha_corr[j - 2];
    const bool lower = j % 2 == 1;
    const double start = t;
    for (int n = 1;; ++n) {
      const Transit_Eval e = Evaluate_Transit(t, 1);
      double raw = e.lon + e.pos.GHA + c;
      if (lower) raw += Pi;
      const float lha = Wrap_Hour_Angle(static_cast<float>(raw));
      t -= lha / GHA_Rate;
      if (n > 40 && std::fabs(t - start) < 0.1) break;
      if (std::fabs(lha) <= One_ArcSec_Sng / 2) break;
      if (n >= 50) break;
    }
    Transit_Eval full;
    for (int pass = 1; pass <= 5; ++pass) {
      full = Evaluate_Transit(t, 0);
      double raw = full.lon + full.pos.GHA;
      if (lower) raw += Pi;
      const float lha = Wrap_Hour_Angle(static_cast<float>(raw));
      t -= lha / GHA_Rate;
      if (std::fabs(lha) <= One_ArcSec_Sng) break;
    }
    passages[j].PassJD = t;
    passages[j].Pos = full.pos;
    passages[j].AltAz = Moon_Alt_Az_Corrected(full.lat, full.lon, full.pos);
    const Body_Position middle = Moon_GHA_Dec(1, full.tp);
    gha_corr[j] = Wrap_Difference(full.pos.GHA - middle.GHA);
    dec_corr[j] = full.pos.Dec - middle.Dec;
    dist_corr[j] = full.pos.Distance - middle.Distance;
  }
  Moon_Day_Held day;
  day.Moon_Day_JD = Day;
  for (int j = 0; j < 5; ++j) {
    day.Moon_Passages[j] = passages[j];
    day.Moon_GHA_Corr[j] = gha_corr[j];
    day.Moon_Dec_Corr[j] = dec_corr[j];
    day.Moon_Dist_Corr[j] = dist_corr[j];
  }
  return day;
}

Body_Position Moon_GHA_Dec_At(const Moon_Day_Held& day, const double& Time) {
  auto T = [&](int k) { return day.Moon_Passages[k].PassJD; };
  int a = 3;
  int b = 4;
  if (Time < T(1)) {
    a = 1;
    b = 0;
  } else if (Time < T(2)) {
    a = 1;
    b = 2;
  } else if (Time <= T(3)) {
    a = 3;
    b = 2;
  }
  // Before any table exists every transit time is 0: read the line at its
  // first point instead of dividing by a zero interval.
  const double f = T(b) != T(a) ? (Time - T(a)) / (T(b) - T(a)) : 0;
  auto line = [&](const double* v) { return v[a] + f * (v[b] - v[a]); };
  Body_Position pos = Moon_GHA_Dec(1, Calc_Time_Primer(Time));
  pos.GHA += line(day.Moon_GHA_Corr);
  if (pos.GHA >= Two_Pi) {
    pos.GHA -= Two_Pi;
  } else if (pos.GHA < 0) {
    pos.GHA += Two_Pi;
  }
  pos.Dec += line(day.Moon_Dec_Corr);
  pos.Distance += line(day.Moon_Dist_Corr);
  return pos;
}

Body_Alt_Az Moon_Alt_Az_Corrected(const float& Lat, const float& Lon, const Body_Position& Position) {
  float hc = 0;
  float az = 0;
  Geocentric_Alt_Az(Lat, Lon, Position, hc, az);
  const double d = Position.Distance;
  double hp = Earth_Radius_Km / d;
  // The upper limb, its semi-diameter augmented with the altitude.
  const auto SD = static_cast<float>(static_cast<float>(-Moon_Radius_Km / d) * (1 + std::sin(hc) * hp));
  if (Context().Settings().StdRiseSet != 1) {
    return Rise_Set_Record(hc, az, SD, hp, static_cast<float>(34 / ArcMin_Per_Rad), false);
  }
  const Observer_Corrections observer = Context().Observer();
  const float R = Refraction_From_Apparent_Alt(-observer.Horizon_Dip, observer);
  hp *= Earth_Figure_Factor(Lat);
  return Rise_Set_Record(hc, az, SD, Visible_Horizon_Parallax(Lat, az, hp, R), R, true);
}

bool Moon_RiseSet_Stage2(const Moon_Day_Held& day, double& T, const double& TUp, const double& TLow) {
  const bool moving = Moving();
  T = (TUp + TLow) / 2;
  float phi = 0;
  float lam = 0;
  Steer_By(T, phi, lam);
  float R = 0;
  float rho = 0;
  Horizon_Factors(phi, R, rho);
  float alt = 0;
  float threshold = 0;
  auto reevaluate = [&](double t) {
    if (moving) Steer_By(t, phi, lam);
    const Body_Position pos = Moon_GHA_Dec_At(day, t);
    threshold = Horizon_Altitude(rho, pos.Distance, R);
    alt = Centre_Altitude(pos.Dec, pos.GHA, phi, lam);
  };
  reevaluate(T);
  Crossing_Walk walk(TUp, TLow, T, alt > threshold);
  for (double s = 1.0 / 48;; s /= 20) {
    walk.Pass(T, s, alt, threshold, reevaluate);
    if (s <= One_Second || walk.n >= 100) break;
    ++walk.n;
  }
  return true;
}

bool Moon_RiseSet_Stage3(const Moon_Day_Held& day, double& T, const double& TUp, const double& TLow) {
  const bool moving = Moving();
  const bool actual = Context().Settings().StdRiseSet == 1;
  float phi = 0;
  float lam = 0;
  Steer_By(T, phi, lam);
  float R = 0;
  float rho = 0;
  Horizon_Factors(phi, R, rho);

  double gG = 0;
  double gD = 0;
  float gR = 0;
  float c = 0;
  float threshold = 0;
  float alt = 0;
  // Offsets that carry the full level and the whole horizon correction
  // onto the interpolated Moon, measured at T.
  auto renew = [&](const Body_Position& I, const Body_Position& F, const Body_Alt_Az& C) {
    gG = Wrap_Difference(F.GHA - I.GHA);
    gD = F.Dec - I.Dec;
    gR = static_cast<float>(F.Distance - I.Distance);
    c = static_cast<float>(C.TC - Horizon_Altitude(rho, F.Distance, R));
    threshold = C.TC;
    alt = Centre_Altitude(F.Dec, F.GHA, phi, lam);
  };
  {
    const Body_Position I = Moon_GHA_Dec_At(day, T);
    const Body_Position F = Moon_Full(T);
    renew(I, F, Moon_Alt_Az_Corrected(phi, lam, F));
  }
  auto reevaluate = [&](double t) {
    if (moving) Steer_By(t, phi, lam);
    const Body_Position I = Moon_GHA_Dec_At(day, t);
    const double gha = I.GHA + gG;
    const double dec = I.Dec + gD;
    const auto d = static_cast<float>(I.Distance + gR);
    threshold = static_cast<float>(Horizon_Altitude(rho, d, R) + c);
    alt = Centre_Altitude(dec, gha, phi, lam);
  };
  Crossing_Walk walk(TUp, TLow, T, alt > threshold);
  double s = One_Minute;
  for (;;) {
    walk.Pass(T, s, alt, threshold, reevaluate);
    if (s > One_Second / 4) {
      s = s > One_Second ? s / 10 : s / 4;
      continue;
    }
    const Body_Position I = Moon_GHA_Dec_At(day, T);
    const Body_Position F = Moon_Full(T);
    const Body_Alt_Az C = Moon_Alt_Az_Corrected(phi, lam, F);
    if (std::fabs(C.SextAlt) * ArcSec_Per_Rad <= 1) return walk.n < 100;
    if (walk.n >= 100) return false;
    if (actual) rho = Earth_Figure_Factor(phi);
    renew(I, F, C);
    s = One_Second;
    ++walk.n;
  }
}

bool Moon_RiseSet_Final(double& T, const double& TUp, const double& TLow) {
  const bool rising = TUp > TLow;
  const bool moving = Moving();
  float phi = 0;
  float lam = 0;
  Steer_By(T, phi, lam);
  double T0 = T;
  Body_Position F = Moon_Full(T);
  Body_Alt_Az C = Moon_Alt_Az_Corrected(phi, lam, F);
  float H = C.SextAlt;
  auto close_enough = [](float h) { return std::fabs(h) * ArcSec_Per_Rad < 0.03; };
  if (close_enough(H)) return true;
  for (int n = 1;; ++n) {
    double h0 = ArcCos_Dbl(Hour_Angle_Cosine(C.TC, F.Dec, phi));
    double lha = lam + F.GHA;
    if (lha < 0) lha += Two_Pi;
    if (lha >= Two_Pi) lha -= Two_Pi;
    double dt = Ten_Seconds;
    if (h0 != 0) {
      if (rising) h0 = Two_Pi - h0;
      if (h0 - lha > Pi) {
        h0 -= Two_Pi;
      } else if (h0 - lha < -Pi) {
        h0 += Two_Pi;
      }
      dt = (h0 - lha) / GHA_Rate;
    }
    dt = Keep_Within(T, dt, TUp, TLow);
    if (std::fabs(dt) < One_Second / 4) {
      T += dt;
      return true;
    }
    if (std::fabs(dt) > Ten_Seconds) dt = std::copysign(Ten_Seconds, dt);
    T += dt;
    const Body_Position F1 = Moon_Full(T);
    const float H1 = Moon_Alt_Az_Corrected(phi, lam, F1).SextAlt;
    if (close_enough(H1)) return true;
    // Secant from T0 through the probe; equal altitudes give no slope, and
    // the probe's step is kept.
    if (H != H1) dt = H * dt / (H - H1);
    if (std::fabs(dt) > Ten_Seconds) dt = std::copysign(Ten_Seconds, dt);
    dt = Keep_Within(T0, dt, TUp, TLow);
    T = T0 + dt;
    if (moving) Steer_By(T, phi, lam);
    if (n >= 10) return false;
    T0 = T;
    F = Moon_Full(T);
    C = Moon_Alt_Az_Corrected(phi, lam, F);
    H = C.SextAlt;
    if (close_enough(H)) return true;
  }
}

double Moon_RiseSet_Time(const Moon_Day_Held& day, const double& TUp, const double& TLow) {
  double T = 0;
  Moon_RiseSet_Stage2(day, T, TUp, TLow);
  Moon_RiseSet_Stage3(day, T, TUp, TLow);
  Moon_RiseSet_Final(T, TUp, TLow);
  return T;
}

Moon_Day_Held Calc_Moon_MerPass_Entry(const double& Day) { return Calc_Moon_MerPass(Day); }

namespace {

// The passage's time, marked with its own day when it falls on another
// date than the day's; and the lower limb's altitude, else the upper
// limb's.
void Mer_Pass_Texts(const Moon_Day_Record& r, const Day_Clock& clock, std::string& TimeText, std::string& AltText) {
  if (!r.Mer_Pass) {
    TimeText = No_Event_Text;
    AltText.clear();
    return;
  }
  TimeText = clock.Event_Text(*r.Mer_Pass, true);
  AltText = Mer_Pass_Alt_Text(r.Mer_Pass_Lower_Alt, r.Mer_Pass_Upper_Alt);
}

void Mer_Pass_Of(const Moon_Day_Held& day, Moon_Day_Record& r) {
  const Moon_Passage& P2 = day.Moon_Passages[2];
  const std::optional<Ship_Place> at = Context().Ship_At(P2.PassJD).Position;
  if (!at) return;
  r.Mer_Pass = P2.PassJD;
  r.Mer_Pass_Lower_Alt = Calc_Body_Alt_Az(3, at->Lat, at->Lon, P2.Pos, Context().Observer()).SextAlt;
  // The upper limb's, as the passage was found at the same place.
  r.Mer_Pass_Upper_Alt = P2.AltAz.SextAlt;
}

void Phase_Age_Of(const Moon_Day_Held& day, Moon_Day_Record& r) {
  const double T2 = day.Moon_Passages[2].PassJD;
  const Time_Primer P = Calc_Time_Primer(T2);
  r.Age_Days = T2 - Moon_New_JDE(T2, P.TDT - P.T);
  r.Phase_Angle = Moon_Illuminated_Fraction(P, r.Illuminated);
}

void Phase_Age_Texts(const Moon_Day_Record& r, Cell_Sheet& Sheet) {
  Cell(Sheet, 18, 4) = "Age";
  Cell(Sheet, 18, 5) = Format_Moon_Age(r.Age_Days);
  Cell(Sheet, 19, 4) = "Phase";
  Cell(Sheet, 19, 5) = Format_Moon_Phase_Angle(r.Phase_Angle);
  Cell(Sheet, 20, 4) = "Illuminated";
  Cell(Sheet, 20, 5) = Format_Moon_Illuminated(r.Illuminated);
}

}  // namespace

void Format_Moon_MerPass(const Moon_Day_Held& day, std::string& TimeText, std::string& AltText) {
  Moon_Day_Record r;
  Mer_Pass_Of(day, r);
  Mer_Pass_Texts(r, Day_Clock(day.Moon_Day_JD, TZ_Bias), TimeText, AltText);
}

std::string Format_Moon_Age(double age_days) {
  const double tenths = Round_Even(age_days * 10);
  return (tenths < 100 ? "  " : "") + Decimal_Text(tenths / 10, 1) + " d";
}

std::string Format_Moon_Phase_Angle(float phase_angle) {
  const auto p = static_cast<float>(Round_Even(phase_angle * Deg_Per_Rad));
  return Pad_Three(p) + std::to_string(static_cast<long>(p)) + "\u00b0";
}

std::string Format_Moon_Illuminated(float fraction) {
  const auto f = static_cast<float>(Round_Even(fraction * 100.0));
  return Pad_Three(f) + std::to_string(static_cast<long>(f)) + "%";
}

void Calc_Moon_Phase_Age(const Moon_Day_Held& day, Cell_Sheet& Sheet) {
  Moon_Day_Record r;
  Phase_Age_Of(day, r);
  Phase_Age_Texts(r, Sheet);
}

Moon_Day_Record Compute_Moon_Day(const Moon_Day_Held& day) {
  auto T = [&](int k) { return day.Moon_Passages[k].PassJD; };
  auto H = [&](int k) { return day.Moon_Passages[k].AltAz.SextAlt; };
  const double D = day.Moon_Day_JD;
  Moon_Day_Record r;
  Mer_Pass_Of(day, r);
  Phase_Age_Of(day, r);
  // A ship at a pole has no hour angle to time a rising by.
  float lat = 0;
  float lon = 0;
  Steer_By(T(2), lat, lon);
  if (At_Pole(lat)) return r;
  // An event where the ship has no position is not known.
  if (D - T(1) <= 0.5 && H(0) > 0 && H(1) < 0) {
    const double t = Moon_RiseSet_Time(day, T(0), T(1));
    if (D - t <= 0.5) r.Early_Set = Known_Event(t);
  }
  if (H(1) < 0 && H(2) > 0) r.Rise = Known_Event(Moon_RiseSet_Time(day, T(2), T(1)));
  if (H(2) > 0 && H(3) < 0) r.Set = Known_Event(Moon_RiseSet_Time(day, T(2), T(3)));
  if (T(3) - D <= 0.5 && H(3) < 0 && H(4) > 0) {
    const double t = Moon_RiseSet_Time(day, T(4), T(3));
    if (t - D <= 0.5) r.Late_Rise = Known_Event(t);
  }
  return r;
}

void Calc_Moon_RiseSet_Cells(const Moon_Day_Held& day, Cell_Sheet& Sheet, const Clock_Zones* zones) {
  const Moon_Day_Record r = Compute_Moon_Day(day);
  const double D = day.Moon_Day_JD;
  // Each time in the zone in force at it, marked with its own day when it
  // falls on another date than the day's.
  const Day_Clock clock{D, TZ_Bias, zones};
  Ensure_Sheet_Size(Sheet, 21, 6);
  Mer_Pass_Texts(r, clock, Cell(Sheet, 19, 2), Cell(Sheet, 19, 3));
  Phase_Age_Texts(r, Sheet);
  // Named as the Sun's is: the altitude holds the index error too.
  Cell(Sheet, 19, 1) = Mer_Pass_Label(Context().Observer());

  if (r.Early_Set) {
    Cell(Sheet, 17, 1) = "Moonset";
    Cell(Sheet, 17, 2) = Moon_Clock(clock, *r.Early_Set);
  }
  Cell(Sheet, 18, 1) = "Moonrise";
  Cell(Sheet, 18, 2) = r.Rise ? Moon_Clock(clock, *r.Rise) : No_Event_Text;
  Cell(Sheet, 20, 1) = "Moonset";
  if (r.Set) {
    Cell(Sheet, 20, 2) = Moon_Clock(clock, *r.Set);
    // A moonset after the day that follows a passage after it is the next
    // day's own.
    if (std::fabs(*r.Set - D) > 0.5 && day.Moon_Passages[2].PassJD - D >= 0.5) {
      Cell(Sheet, 20, 1).clear();
      Cell(Sheet, 20, 2).clear();
    }
  } else {
    Cell(Sheet, 20, 2) = No_Event_Text;
  }
  if (r.Late_Rise) {
    for (int row = 17; row <= 19; ++row) {
      for (int c = 0; c <= 3; ++c) Cell(Sheet, row, c) = Cell(Sheet, row + 1, c);
    }
    Cell(Sheet, 20, 1) = "Moonrise";
    Cell(Sheet, 20, 2) = Moon_Clock(clock, *r.Late_Rise);
  }
}

}  // namespace mv
