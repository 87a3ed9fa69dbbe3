#include "almanac/almanac_text.h"

#include <cmath>
#include <cstdio>

#include "core/inverse_trig.h"
#include "core/locale_facts.h"
#include "platform/conventions.h"

namespace mv::almanac_detail {

std::string One_Decimal(double value, int whole_digits, const char* mark) {
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return "-";
  long long tenths = static_cast<long long>(Round_Even(value * 10));
  std::string sign = tenths < 0 ? "-" : "";
  if (tenths < 0) tenths = -tenths;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%0*lld", whole_digits, tenths / 10);
  return sign + buf + mark + Decimal_Separator() + std::to_string(tenths % 10);
}

std::string Two_Digit(long long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", n);
  return buf;
}

std::string Clock_Text(double hours) {
  if (!std::isfinite(hours) || std::fabs(hours) > 1e9) return No_Event;
  double whole = std::floor(hours);
  double minutes = Round_Even((hours - whole) * 60);
  if (minutes >= 60) {
    minutes = 0;
    whole += 1;
  }
  return Two_Digit(static_cast<long long>(whole)) + ":" + Two_Digit(static_cast<long long>(minutes));
}

double Moon_HP(double distance_km) { return ArcSin_Var(Earth_Radius_Km / distance_km); }
double Moon_SD(double distance_km) { return Moon_Radius_Km / distance_km; }
double Moon_Rise_Threshold(double distance_km) {
  return Moon_HP(distance_km) - Moon_SD(distance_km) - Horizon_Refraction;
}

double Altitude(double sin_lat, double cos_lat, double gha, double dec) {
  return ArcSin_Var(sin_lat * std::sin(dec) + cos_lat * std::cos(dec) * std::cos(gha));
}

}  // namespace mv::almanac_detail
