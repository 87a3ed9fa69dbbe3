// Lunar eclipse circumstances: a first estimate of greatest eclipse and the
// contacts on the quick series, then each instant refined on the complete
// theories by stepping along the Moon's track past the shadow centre.
#include "eclipses/lunar_eclipse.h"

#include <algorithm>
#include <cmath>

#include "core/inverse_trig.h"
#include "core/positions.h"
#include "core/time_primer.h"
#include "eclipses/lunations.h"

namespace mv {

namespace {

constexpr double Sun_Radius_AU = 0.00465241752803144;
constexpr double Candidate_Margin = 0.001454440993256867;  // about five minutes of arc
constexpr double One_Minute = 1.0 / 1440;
constexpr double Stop_Low = -1.0 / 3600 / 24;  // a step of minus one second ...
constexpr double Stop_High = 2.0 / 24 / 60;    // ... to plus two minutes ends the seek
// The seek converges in a few passes; the bound only ends a degenerate one.
constexpr int Max_Seek_Passes = 50;

struct Offsets {
  double shadow_dec, shadow_gha, dec_offset, gha_offset;
};

Offsets Offsets_At(double jd, std::int32_t level, double& sun_distance_au, double& moon_distance_km) {
  const Time_Primer primer = Calc_Time_Primer(jd);
  const Body_Position sun = Sun_GHA_Dec(level, primer);
  const Body_Position moon = Moon_GHA_Dec(level, primer);
  Offsets o;
  o.shadow_dec = -sun.Dec;
  o.shadow_gha = sun.GHA + Pi;
  if (o.shadow_gha >= Two_Pi) o.shadow_gha -= Two_Pi;
  o.dec_offset = moon.Dec - o.shadow_dec;
  o.gha_offset = o.shadow_gha - moon.GHA;
  sun_distance_au = sun.Distance;
  moon_distance_km = moon.Distance;
  return o;
}

// A change of hour angle over one minute, taken the short way round so
// that an hour angle passing through 0 does not add a whole turn.
double Reduce_Pi(double a) {
  a -= Two_Pi * std::floor(a / Two_Pi);
  if (a > Pi) a -= Two_Pi;
  return a;
}

// The Moon's offsets from the shadow centre as arcs on the sky: the
// declination offset as it stands, the hour-angle offset (taken the short
// way round) shortened by the cosine of the mean declination, since hour
// circles converge towards the poles. In this frame the two offsets are the
// legs of a right spherical triangle whose hypotenuse is the separation.
double Hour_Scale(const Eclipse_Event& e) { return std::cos(e.Shadow_Dec + e.Dec_Offset / 2); }

double Separation_Of(double sky_gha_offset, double dec_offset) {
  return ArcCos_Var(std::cos(sky_gha_offset) * std::cos(dec_offset));
}

enum class Contact_Kind { Penumbral, Umbral, Total };

// The separation at which a contact of the given kind happens, from the
// event's own radii.
double Contact_Radius(const Eclipse_Event& e, Contact_Kind kind) {
  switch (kind) {
    case Contact_Kind::Total: return e.Inner_Radius - e.Body_Radius;
    case Contact_Kind::Umbral: return e.Body_Radius + e.Inner_Radius;
    default: return e.Outer_Radius + e.Body_Radius;
  }
}

// How far a contact's separation may lie from its radius and still count as
// found: about a second of the Moon's motion across the shadow.
constexpr double Contact_Tolerance = 5e-6;

// The Moon's separation from the shadow centre less the contact radius, on
// the complete theories: negative inside the circle, positive outside.
double Contact_Excess(double jd, Contact_Kind kind, Eclipse_Event& geometry) {
  geometry.JD = jd;
  geometry.Is_Maximum = VB_TRUE;  // asks the geometry for the separation
  Lunar_Shadow_Geometry(geometry, 0);
  geometry.Is_Maximum = VB_FALSE;
  return geometry.Separation - Contact_Radius(geometry, kind);
}

// The stepping seek can cross greatest eclipse when the track only grazes
// the circle: near the point of least separation both ways look alike, and
// an exit can land on the entry. A contact that ended on the wrong side of
// greatest eclipse, or away from its circle, is found again by bracketing:
// the separation falls monotonically towards greatest eclipse on either
// side, so the root between greatest eclipse (inside) and a point outside
// is unique, and false position (Illinois) closes on it however shallow the
// eclipse.
void Bracket_Lunar_Contact(Eclipse_Event& event, const Eclipse_Event& greatest, Contact_Kind kind, int side,
                           double half_duration_guess) {
  Eclipse_Event g = event;
  double t_in = greatest.JD;
  double f_in = Contact_Excess(t_in, kind, g);
  if (!(f_in < 0)) return;  // no contact of this kind: leave the seek's answer
  double step = std::max(half_duration_guess, 5 * One_Minute);
  double t_out = t_in + side * step;
  double f_out = Contact_Excess(t_out, kind, g);
  while (!(f_out > 0)) {
    if (step > 0.5) return;  // no eclipse lasts half a day
    step *= 2;
    t_out = t_in + side * step;
    f_out = Contact_Excess(t_out, kind, g);
  }
  int kept_side = 0;
  for (int pass = 0; pass < 100 && std::fabs(t_out - t_in) > 0.5 / 86400; ++pass) {
    const double t = t_in - f_in * (t_out - t_in) / (f_out - f_in);
    const double f = Contact_Excess(t, kind, g);
    if (f < 0) {
      t_in = t;
      f_in = f;
      if (kept_side == -1) f_out /= 2;
      kept_side = -1;
    } else {
      t_out = t;
      f_out = f;
      if (kept_side == 1) f_in /= 2;
      kept_side = 1;
    }
  }
  const double root = std::fabs(f_in) < std::fabs(f_out) ? t_in : t_out;
  Contact_Excess(root, kind, g);
  event = g;
}

}  // namespace

void Lunar_Shadow_Geometry(Eclipse_Event& Event, std::int32_t Level) {
  double ds = 0, dm = 0;
  const Offsets now = Offsets_At(Event.JD, Level, ds, dm);

  const double umbra_length = ds * Earth_Radius_Km / (Sun_Radius_AU - Earth_Radius_Km / AU_Km);
  const double ru = (umbra_length - dm) * Earth_Radius_Km / umbra_length;
  const double k = (Earth_Radius_Km / AU_Km + Sun_Radius_AU) / ds;
  const double vertex = Earth_Radius_Km / k;
  const double rp = (dm + vertex) * k;
  Event.Outer_Radius = std::atan(rp / (dm - Earth_Radius_Km));
  Event.Inner_Radius = std::atan(ru / (dm - Earth_Radius_Km));
  Event.Body_Radius = Moon_Radius_Km / dm;

  Event.Shadow_Dec = now.shadow_dec;
  Event.Shadow_GHA = now.shadow_gha;
  Event.Dec_Offset = now.dec_offset;
  Event.GHA_Offset = now.gha_offset;

  double ds1 = 0, dm1 = 0;
  const Offsets later = Offsets_At(Event.JD + One_Minute, Level, ds1, dm1);
  Event.Dec_Rate = (later.dec_offset - now.dec_offset) / One_Minute;
  Event.GHA_Rate = Reduce_Pi(later.gha_offset - now.gha_offset) / One_Minute;

  if (Is_True(Event.Is_Maximum)) {
    Event.Separation = Separation_Of(Reduce_Pi(Event.GHA_Offset) * Hour_Scale(Event), Event.Dec_Offset);
  }
}

void Seek_Lunar_Contact(Eclipse_Event& Event, double& Target, bool Once) {
  for (int pass = 0; pass < Max_Seek_Passes; ++pass) {
    const double scale = Hour_Scale(Event);
    double sky_h = Reduce_Pi(Event.GHA_Offset) * scale;  // hour-angle offset as an arc
    const double sky_h_rate = Event.GHA_Rate * scale;
    // Direction of motion from the two rates (a plane direction: the rates
    // are speeds, not arcs); direction of the offset by the right spherical
    // triangle of the two offsets.
    const float t1 = ATan2_Sng(static_cast<float>(sky_h_rate), static_cast<float>(Event.Dec_Rate));
    const float t2 = ATan2_Sng(static_cast<float>(std::tan(sky_h)), static_cast<float>(std::sin(Event.Dec_Offset)));
    double dtheta = static_cast<double>(t2) - static_cast<double>(t1);
    if (dtheta < 0) dtheta += Two_Pi;
    const double theta1 = t1;

    const double s = Separation_Of(sky_h, Event.Dec_Offset);
    Event.Separation = s;
    const double m = std::fabs(ArcSin_Var(std::sin(dtheta) * std::sin(s)));  // track from the centre
    const double a = std::fabs(std::atan(std::cos(dtheta) * std::tan(s)));  // along the track to the nearest point
    double x;
    if (Is_True(Event.Is_Maximum)) {
      x = a;
      Target = m;
    } else {
      const double b = std::fabs(ArcCos_Var(std::cos(Target) / std::cos(m)));
      x = a - b;
    }

    const double dd = std::atan(std::tan(x) * std::cos(theta1));
    const double dh = ArcSin_Var(std::sin(x) * std::sin(theta1));
    double dt = dh / sky_h_rate;
    if (!std::isfinite(dt) || !(scale > 0)) return;  // no motion in hour angle: no step to take

    const double s_plus = Separation_Of(sky_h + dh, Event.Dec_Offset + dd);
    const double s_minus = Separation_Of(sky_h - dh, Event.Dec_Offset - dd);
    if (std::fabs(s_minus - Target) < std::fabs(s_plus - Target)) {
      dt = -dt;
      sky_h -= dh;
      Event.GHA_Offset -= dh / scale;
      Event.Dec_Offset -= dd;
    } else {
      sky_h += dh;
      Event.GHA_Offset += dh / scale;
      Event.Dec_Offset += dd;
    }
    Event.Separation = Separation_Of(sky_h, Event.Dec_Offset);
    Event.JD += dt;

    if (Once || (dt >= Stop_Low && dt <= Stop_High)) return;
    Lunar_Shadow_Geometry(Event, 0);
  }
}

std::string Lunar_Eclipse_Circumstances(std::int32_t Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= Eclipse_Records.size()) return {};
  Eclipse_Data& e = Eclipse_Records[static_cast<std::size_t>(Index)];
  Eclipse_Event& greatest = e.Events[Event_Greatest];

  // First estimate on the quick series.
  greatest.Is_Maximum = VB_TRUE;
  greatest.JD = e.Phase_JD;
  Lunar_Shadow_Geometry(greatest, 2);
  double target = 0;
  Seek_Lunar_Contact(greatest, target, true);

  const double tmax = greatest.JD;
  double d = greatest.Separation;
  const double s = greatest.Body_Radius;
  const double rp = greatest.Outer_Radius;
  const double ru = greatest.Inner_Radius;
  const double h_rate = greatest.GHA_Rate * Hour_Scale(greatest);
  const double w = std::sqrt(h_rate * h_rate + greatest.Dec_Rate * greatest.Dec_Rate);

  auto guess = [&](int in, int out, double radius) {
    const double half = w > 0 ? std::sqrt(std::fabs(radius * radius - d * d)) / w : 0;
    e.Events[in].JD = tmax - half;
    e.Events[out].JD = tmax + half;
    for (int k : {in, out}) {
      double r = radius;
      Lunar_Shadow_Geometry(e.Events[k], 2);
      Seek_Lunar_Contact(e.Events[k], r, true);
    }
  };
  if (!(d - Candidate_Margin < rp + s)) {
    greatest.JD = 0;
    return {};
  }
  guess(Event_Pen_In, Event_Pen_Out, rp + s);
  if (d - Candidate_Margin < s + ru) {
    guess(Event_Umb_In, Event_Umb_Out, s + ru);
    if (d - Candidate_Margin < ru - s) guess(Event_Total_In, Event_Total_Out, ru - s);
  }

  // Greatest eclipse on the complete theories.
  Lunar_Shadow_Geometry(greatest, 0);
  Seek_Lunar_Contact(greatest, d, false);

  if (greatest.Outer_Radius + greatest.Body_Radius < d) {
    greatest.JD = 0;
    return {};
  }
  e.Date_Text = Eclipse_Date_Text(Index);
  if (greatest.Body_Radius + greatest.Inner_Radius < d) {
    e.Events[Event_Umb_In].JD = 0;
  } else if (greatest.Inner_Radius - greatest.Body_Radius < d) {
    e.Events[Event_Total_In].JD = 0;
  }

  // The half-duration of each phase from greatest eclipse's own figures, to
  // size the bracket of a contact that has to be found again.
  const double g_rate = greatest.GHA_Rate * Hour_Scale(greatest);
  const double g_speed = std::sqrt(g_rate * g_rate + greatest.Dec_Rate * greatest.Dec_Rate);
  auto contact = [&](int k, Contact_Kind kind) {
    Eclipse_Event& ev = e.Events[k];
    Lunar_Shadow_Geometry(ev, 0);
    double r = Contact_Radius(ev, kind);
    Seek_Lunar_Contact(ev, r, false);
    const int side = k < Event_Greatest ? -1 : 1;
    Eclipse_Event check = ev;
    const double excess = Contact_Excess(ev.JD, kind, check);
    const bool wrong_side = side * (ev.JD - greatest.JD) <= 0;
    if (wrong_side || !(std::fabs(excess) < Contact_Tolerance)) {
      const double radius = Contact_Radius(greatest, kind);
      const double half = g_speed > 0 ? std::sqrt(std::fabs(radius * radius - d * d)) / g_speed : 0;
      Bracket_Lunar_Contact(ev, greatest, kind, side, half);
    }
  };
  contact(Event_Pen_In, Contact_Kind::Penumbral);
  contact(Event_Pen_Out, Contact_Kind::Penumbral);
  if (e.Events[Event_Umb_In].JD != 0) {
    contact(Event_Umb_In, Contact_Kind::Umbral);
    contact(Event_Umb_Out, Contact_Kind::Umbral);
    if (e.Events[Event_Total_In].JD != 0) {
      contact(Event_Total_In, Contact_Kind::Total);
      contact(Event_Total_Out, Contact_Kind::Total);
    }
  }
  return e.Events[Event_Umb_In].JD == 0 ? "Penumbral Lunar Eclipse" : "Lunar Eclipse";
}

}  // namespace mv
