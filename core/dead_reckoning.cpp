#include "core/dead_reckoning.h"

#include <algorithm>
#include <cmath>

#include "core/rhumb.h"

namespace mv {

namespace {

// More than this many days from the fix, a track is no longer believed and
// the ship is shown stationary at the fix.
constexpr double DR_Track_Limit_Days = 365.0;

void Stationary(float& Course, float& Speed) {
  Course = DR_Stationary_Course;
  Speed = 0.0F;
}

// Runs d miles on the rhumb line of course c (radians) from (Lat, Longt).
// With pole_stop a run that reaches a pole stops one second short of it,
// at longitude 0, marks the ship stationary and returns false.
bool Run(float& Lat, float& Longt, double c, float d, bool pole_stop, float& Course,
         float& Speed) {
  double tan_c = std::tan(c);
  double d_lon;  // minutes of arc
  if (std::fabs(tan_c) < East_West_Tan_Limit) {
    float m1 = Meridional_Parts(Lat);
    float lat = static_cast<float>(Lat + d * std::cos(c) / ArcMin_Per_Rad);
    if (pole_stop && std::fabs(lat) >= Half_Pi_Sng) {
      double pole_less_a_second = Half_Pi - 1.0 / ArcSec_Per_Rad;
      Lat = static_cast<float>(lat > 0.0F ? pole_less_a_second : -pole_less_a_second);
      Longt = 0.0F;
      Stationary(Course, Speed);
      return false;
    }
    Lat = lat;
    float m2 = Meridional_Parts(Lat);
    d_lon = std::fabs((static_cast<double>(m2) - m1) * tan_c);
  } else {
    // Within a hair of east or west: along the parallel.
    d_lon = std::fabs(static_cast<double>(Minute_Of_Latitude_Length(Lat)) * d);
  }
  if (c > Pi) d_lon = -d_lon;
  Longt = static_cast<float>(Longt + d_lon / ArcMin_Per_Rad);
  return true;
}

void At_Row(const Way_Point& row, float& Lat, float& Longt) {
  Lat = static_cast<float>(row.Lat);
  Longt = static_cast<float>(row.Longt);
}

// Along the plan: whether the plan reckons a position at JD, and if not
// why, the ship then reported stationary at the last position it reckons
// (at its first row where it reckons none).
DR_Answer Along_Plan(const Plan_Header& plan, const std::vector<Way_Point>& rows, double JD,
                     float& Lat, float& Longt, float& Course, float& Speed) {
  const std::size_t last = rows.size() - 1;
  // Where the plan reckons no position: nowhere at all when no row has
  // one, else past a leg that cannot be sailed.
  auto none = [&rows] {
    return Plan_Has_Position(rows) ? DR_Answer::Past_Plan_Gap : DR_Answer::No_Plan_Position;
  };
  if (JD < plan.ETD) {
    // Waiting to leave, at the first row: only a position there places
    // the ship.
    At_Row(rows[0], Lat, Longt);
    Stationary(Course, Speed);
    return Position_Is_Blank(rows[0]) ? DR_Answer::No_Plan_Position : DR_Answer::Known;
  }
  if (JD > Plan_Known_Until(plan, rows)) {
    // After the arrival, or past the first leg that cannot be sailed: where
    // the plan ends, the ship no further on than there. A plan that reaches
    // no waypoint with a position holds the ship nowhere.
    const std::int32_t end = Plan_End_Row(rows);
    At_Row(rows[end >= 0 ? static_cast<std::size_t>(end) : 0], Lat, Longt);
    Stationary(Course, Speed);
    if (end < 0) return none();
    return Plan_Arrival_Known(rows) ? DR_Answer::Known : DR_Answer::Past_Plan_Gap;
  }
  // The last position reached at JD: the first row arrived at on or after
  // JD, or the one before it that was reached by then.
  std::size_t k = 0;
  for (std::size_t i = 0; i <= last; ++i) {
    if (rows[i].ETA >= JD && Is_True(rows[i].Initialised)) {
      k = i;
      break;
    }
  }
  if (rows[k].ETA > JD) {
    while (k > 0) {
      --k;
      if (rows[k].ETA <= JD && Is_True(rows[k].Initialised)) break;
    }
  }
  const Way_Point& from = rows[k];
  At_Row(from, Lat, Longt);
  Course = from.Course;
  Speed = from.Speed;
  if (Position_Is_Blank(from)) {
    Stationary(Course, Speed);
    return none();
  }
  // The leg to the next position, as it was planned: its course unrounded
  // (the plan shows it to a tenth of a degree), and the share of it sailed
  // by the share of the leg's time gone, so that the ship is on the next
  // waypoint at its arrival time.
  std::size_t j = k + 1;
  while (j <= last && !Is_True(rows[j].Initialised)) ++j;
  if (j > last) return DR_Answer::Known;
  const Way_Point& to = rows[j];
  const double leg_days = to.ETA - from.ETA;
  if (!(leg_days > 0.0) || !(JD > from.ETA)) return DR_Answer::Known;
  if (from.Lat == to.Lat && from.Longt == to.Longt) return DR_Answer::Known;
  const Rhumb_Leg leg =
      Rhumb_Leg_Between(from.Lat, from.MerParts, from.Longt, to.Lat, to.MerParts, to.Longt);
  const double share = std::min(1.0, (JD - from.ETA) / leg_days);
  const float d = static_cast<float>(leg.Dist_nm * share);
  if (d == 0.0F) return DR_Answer::Known;
  float course = Course, speed = Speed;  // Run changes them only at a pole
  // Off a pole the ship goes down the meridian of where it is bound.
  Longt = static_cast<float>(Leg_Leaving_Longitude(from.Lat, Longt, to.Longt));
  Run(Lat, Longt, leg.Course_rad, d, false, course, speed);
  return DR_Answer::Known;
}

}  // namespace

DR_Answer Calc_DR_Position(const DR_Settings& settings, const Plan_Header& plan,
                           const std::vector<Way_Point>& rows, const double& JD, float& Lat,
                           float& Longt, float& Course, float& Speed) {
  DR_Answer answer = DR_Answer::Known;
  switch (settings.DRMode) {
    case DR_Mode_Fixed:
      Lat = settings.Lat;
      Longt = settings.Longt;
      break;
    case DR_Mode_Track: {
      Lat = settings.Lat;
      Longt = settings.Longt;
      if (DR_Track_Expired(settings, JD)) {
        Stationary(Course, Speed);
        break;
      }
      Speed = settings.Speed;
      Course = settings.Course;
      float d = static_cast<float>(Speed * 24.0 * (JD - settings.FixJD));
      double c = Course / Deg_Per_Rad;
      if (d < 0.0F) {
        // Before the fix: back along the reciprocal course.
        c += Pi;
        if (c >= Two_Pi) c -= Two_Pi;
        d = -d;
      }
      if (!Run(Lat, Longt, c, d, true, Course, Speed)) answer = DR_Answer::Past_Pole;
      break;
    }
    case DR_Mode_Plan:
      if (!rows.empty()) answer = Along_Plan(plan, rows, JD, Lat, Longt, Course, Speed);
      break;
    default:
      break;
  }
  Longt = Fold_Longitude(Longt);
  return answer;
}

DR_Answer Calc_DR_Position(const DR_Settings& settings, const double& JD, float& Lat, float& Longt,
                           float& Course, float& Speed) {
  return Calc_DR_Position(settings, Current_Plan, Way_Points, JD, Lat, Longt, Course, Speed);
}

DR_Answer DR_Position_Answer(const DR_Settings& settings, const Plan_Header& plan,
                             const std::vector<Way_Point>& rows, double JD) {
  float lat = 0.0F, longt = 0.0F, course = 0.0F, speed = 0.0F;
  return Calc_DR_Position(settings, plan, rows, JD, lat, longt, course, speed);
}

DR_Answer DR_Position_Answer(const DR_Settings& settings, double JD) {
  return DR_Position_Answer(settings, Current_Plan, Way_Points, JD);
}

bool DR_Track_Expired(const DR_Settings& settings, double JD) {
  return settings.DRMode == DR_Mode_Track && std::fabs(settings.FixJD - JD) > DR_Track_Limit_Days;
}

}  // namespace mv
