// Solar eclipse circumstances: closest approach of the shadow axis to the
// Earth's centre, the kind of eclipse, and the contacts of the penumbra and
// the umbra with the Earth, each found by following the axis point's
// straight path over one minute or one second.
#include "eclipses/solar_eclipse.h"

#include <algorithm>
#include <cmath>

#include "core/earth_figure.h"
#include "core/inverse_trig.h"
#include "core/time_primer.h"
#include "eclipses/lunations.h"
#include "platform/conventions.h"

namespace mv {

namespace {

constexpr double Sun_Radius_Km = 696000.0;
constexpr double Sun_Less_Moon_Km = 694262.0;           // used rounded
constexpr double Sun_Plus_Moon_Km = 697737.9280863386;
constexpr double One_Minute = 1.0 / 1440;
constexpr double One_Second = 1.1574074074074073e-05;
constexpr double Five_Seconds = 5.7870370370370366e-05;
constexpr double One_ArcMin = 1.0 / ArcMin_Per_Rad;

// The searches converge in a handful of passes; these bounds only stop a
// degenerate geometry from looping for ever.
constexpr int Max_Approach_Passes = 50;
constexpr int Max_Refine_Steps = 600;  // ten minutes of one-second steps
constexpr int Max_Contact_Passes = 100;

// An angle difference brought into (-pi, pi], so that two position angles
// on either side of north give a small difference.
double Reduce_Pi(double a) {
  a -= Two_Pi * std::floor(a / Two_Pi);
  if (a > Pi) a -= Two_Pi;
  return a;
}

// Half the time (days) the axis point, moving at speed_km_day along a
// straight path that passes gamma km from the Earth's centre, spends within
// radius_km of it; 0 when the path only grazes (or just misses) the circle.
double Half_Duration(double radius_km, double gamma_km, double speed_km_day) {
  const double radicand = radius_km * radius_km - gamma_km * gamma_km;
  if (!(radicand > 0) || !(speed_km_day > 0)) return 0;
  return std::sqrt(radicand) / speed_km_day;
}


}  // namespace

void Shadow_Cone_Geometry(const Body_Position& Sun, const Body_Position& Moon, Shadow_Elements& Out) {
  const double rs = Sun.Distance * AU_Km;
  const double rm = Moon.Distance;
  const double d = rs - rm;  // Sun-Moon distance used for the cones
  const double dA = Moon.RA - Sun.RA;
  const double theta = ArcCos_Dbl(std::sin(Sun.Dec) * std::sin(Moon.Dec) +
                                  std::cos(Sun.Dec) * std::cos(Moon.Dec) * std::cos(dA));
  const double q = std::sqrt(rm * rm + rs * rs - 2 * rs * rm * std::cos(theta));
  Out.Axis_Distance = q > 0 ? rs * rm * std::sin(theta) / q : 0;
  Out.Umbra_Length = (Sun_Radius_Km / Sun_Less_Moon_Km - 1) * d;
  Out.Umbra_Radius = std::fabs(Out.Umbra_Length + Earth_Radius_Km - rm) * Sun_Less_Moon_Km / d;
  const double lp = d * Moon_Radius_Km / Sun_Plus_Moon_Km;
  Out.Penumbra_Radius = (lp + rm) * Sun_Plus_Moon_Km / d;
  Out.Axis_Angle = Two_Pi - ATan2_Dbl(std::sin(-dA), std::tan(Moon.Dec) * std::cos(Sun.Dec) -
                                                         std::cos(-dA) * std::sin(Sun.Dec));
  Out.Sun = Sun;
  Out.Moon = Moon;
}

void Shadow_Elements_At_JD(double JD, Shadow_Elements& Out) {
  const Time_Primer primer = Calc_Time_Primer(JD);
  const Body_Position sun = Sun_GHA_Dec(0, primer);
  const Body_Position moon = Moon_GHA_Dec(0, primer);
  Shadow_Cone_Geometry(sun, moon, Out);
}

void Refine_Eclipse_Maximum(double& JD) {
  Shadow_Elements e;
  for (int step = 0; step < Max_Refine_Steps; ++step) {
    Shadow_Elements_At_JD(JD - One_Second, e);
    const double before = e.Axis_Distance;
    Shadow_Elements_At_JD(JD, e);
    const double now = e.Axis_Distance;
    Shadow_Elements_At_JD(JD + One_Second, e);
    const double after = e.Axis_Distance;
    if (before < now) {
      JD -= One_Second;
    } else if (after < now) {
      JD += One_Second;
    } else {
      return;
    }
  }
}

void Find_Solar_Contact(const std::string& Name, double& JD, Shadow_Elements& Slot) {
  const bool entry = Name == "PenIn" || Name == "UmbIn" || Name == "TotalIn";
  const bool exit = Name == "PenOut" || Name == "UmbOut" || Name == "TotalOut";
  if (!entry && !exit) return;
  double h = 0;
  double t = JD;
  Shadow_Elements b;
  for (int pass = 0; pass < Max_Contact_Passes; ++pass) {
    Shadow_Elements_At_JD(t + One_Second, b);
    Shadow_Elements_At_JD(t, Slot);
    double r;
    if (Name == "PenIn" || Name == "PenOut") {
      r = Slot.Penumbra_Radius + Earth_Radius_Km;
    } else if (Name == "UmbIn" || Name == "UmbOut") {
      r = Slot.Umbra_Radius + Earth_Radius_Km;
    } else {
      r = Earth_Radius_Km - Slot.Umbra_Radius;
    }
    const double ha = Slot.Axis_Distance;
    const double hb = b.Axis_Distance;
    const double phi = Reduce_Pi(Slot.Axis_Angle - b.Axis_Angle);
    const double d = std::sqrt(hb * hb + ha * ha - 2 * ha * hb * std::cos(phi));  // km per second
    if (!(d > 0)) break;  // the axis point stands still: no direction to search in
    const double alpha = ArcSin_Var(std::sin(phi) * hb / d);
    const double a = ha * std::cos(alpha);
    const double g = ha * std::sin(alpha);
    if (std::fabs(g) <= r) {
      h = (a - std::sqrt(r * r - g * g)) / (d * 86400);
    } else {
      h = h == 0 ? One_Second : -h / 2;
    }
    t = entry ? t + h : t - h;
    if (!(std::fabs(h) > Five_Seconds)) break;
  }
  JD = t;
}

std::string Solar_Eclipse_Circumstances() {
  if (Eclipse_Index < 0 || static_cast<std::size_t>(Eclipse_Index) >= Eclipse_Records.size() ||
      static_cast<std::size_t>(Eclipse_Index) >= Eclipse_Shadows.size()) {
    return {};
  }
  Eclipse_Data& e = Eclipse_Records[static_cast<std::size_t>(Eclipse_Index)];
  Solar_Circumstances& c = Eclipse_Shadows[static_cast<std::size_t>(Eclipse_Index)];
  double t = e.Phase_JD;

  // Closest approach of the axis to the Earth's centre, the axis point's
  // path taken as straight over one minute.
  Shadow_Elements a, b;
  double d = 0, gamma = 0;
  bool converged = false;
  for (int pass = 0; pass < Max_Approach_Passes; ++pass) {
    Shadow_Elements_At_JD(t, a);
    Shadow_Elements_At_JD(t + One_Minute, b);
    const double ha = a.Axis_Distance, hb = b.Axis_Distance;
    const double phi = Reduce_Pi(a.Axis_Angle - b.Axis_Angle);
    d = std::sqrt(hb * hb + ha * ha - 2 * hb * ha * std::cos(phi));
    if (!(d > 0)) return {};  // no motion of the axis: nothing to time
    double alpha = ArcSin_Var(std::sin(phi) * hb / d);
    double beta = ArcSin_Var(std::sin(phi) * ha / d);
    if (std::fabs(beta + phi - alpha) < One_ArcMin) {
      alpha = Pi - alpha;
    } else if (std::fabs(alpha + phi - beta) < One_ArcMin) {
      beta = Pi - beta;
    }
    const double dt = ha * std::cos(alpha) / d / 1440;
    gamma = ha * std::sin(alpha);
    t += dt;
    if (std::fabs(gamma) - a.Penumbra_Radius > Earth_Radius_Km) break;  // the penumbra misses
    if (std::fabs(dt) <= One_Minute) {
      converged = true;
      break;
    }
  }
  if (converged) Refine_Eclipse_Maximum(t);

  Shadow_Elements_At_JD(t, c.Max);
  const double h = c.Max.Axis_Distance;
  const double u = c.Max.Umbra_Radius;
  const double p = c.Max.Penumbra_Radius;
  // The shadow is annular when the umbra's vertex falls short of where the
  // shadow meets the Earth. That point lies on the axis, which passes the
  // Earth's centre at h: the axis enters the sphere sqrt(R^2 - h^2) before
  // the foot of the perpendicular from the centre; an axis that misses the
  // Earth (a non-central eclipse) brings the cone nearest to it at the foot.
  // Measuring to the surface below the Moon instead (Moon distance less the
  // radius) makes a grazing annular shadow look total.
  const bool central = h < Earth_Radius_Km;
  const double moon_to_foot = std::sqrt(std::max(0.0, c.Max.Moon.Distance * c.Max.Moon.Distance - h * h));
  const double moon_to_earth =
      central ? moon_to_foot - std::sqrt(Earth_Radius_Km * Earth_Radius_Km - h * h) : moon_to_foot;
  const bool annular = moon_to_earth > c.Max.Umbra_Length;
  if (p + Earth_Radius_Km < h) return {};

  // First guesses of the contacts, symmetric about greatest eclipse.
  std::string kind = "Partial Solar Eclipse";
  const double v = d * 1440;  // km per day
  double half = Half_Duration(p + Earth_Radius_Km, gamma, v);
  e.Events[Event_Pen_In].JD = t - half;
  e.Events[Event_Pen_Out].JD = t + half;
  if (u + Earth_Radius_Km >= h) {
    kind = "Total Solar Eclipse";
    half = Half_Duration(u + Earth_Radius_Km, gamma, v);
    e.Events[Event_Umb_In].JD = t - half;
    e.Events[Event_Umb_Out].JD = t + half;
    if (Earth_Radius_Km - u >= h) {
      half = Half_Duration(Earth_Radius_Km - u, gamma, v);
      e.Events[Event_Total_In].JD = t - half;
      e.Events[Event_Total_Out].JD = t + half;
    }
  }
  if (annular && kind == "Total Solar Eclipse") kind = "Annular Solar Eclipse";

  e.Events[Event_Greatest].JD = t;
  e.Date_Text = Eclipse_Date_Text(Eclipse_Index);

  Find_Solar_Contact("PenIn", e.Events[Event_Pen_In].JD, c.PenIn);
  Find_Solar_Contact("PenOut", e.Events[Event_Pen_Out].JD, c.PenOut);
  if (e.Events[Event_Umb_In].JD != 0) {
    Find_Solar_Contact("UmbIn", e.Events[Event_Umb_In].JD, c.UmbIn);
    Find_Solar_Contact("UmbOut", e.Events[Event_Umb_Out].JD, c.UmbOut);
    if (e.Events[Event_Total_In].JD != 0) {
      Find_Solar_Contact("TotalIn", e.Events[Event_Total_In].JD, c.TotalIn);
      Find_Solar_Contact("TotalOut", e.Events[Event_Total_Out].JD, c.TotalOut);
    }
  }

  // A central eclipse whose umbral vertex falls short of the Earth's centre
  // at the start or the end is annular there: hybrid. A non-central one
  // only grazes the Earth with the edge of one cone, which names it.
  if (kind == "Total Solar Eclipse" && central &&
      (c.PenIn.Moon.Distance > c.PenIn.Umbra_Length || c.PenOut.Moon.Distance > c.PenOut.Umbra_Length)) {
    kind = "Hybrid Solar Eclipse";
  }
  return kind;
}

}  // namespace mv
