#include "core/formatting.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/calendar.h"
#include "core/locale_facts.h"
#include "platform/conventions.h"
#include "platform/plain_numbers.h"

namespace mv {

namespace {

constexpr const char* Degree_Sign = "\xC2\xB0 ";  // U+00B0 and one blank
constexpr const char* Pad = "  ";

// True when x is finite and its floor fits a 32-bit signed integer.
bool Fits_Long(double x) {
  if (!std::isfinite(x)) return false;
  double f = std::floor(x);
  return f >= -2147483648.0 && f <= 2147483647.0;
}

std::int32_t Int_Of(double x) { return static_cast<std::int32_t>(std::floor(x)); }

std::string Plain(long long n) { return std::to_string(n); }

// A whole number with at least two digits ("05").
std::string Two_Digits(long long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", n);
  return buf;
}

// A value already rounded to `decimals`, laid out with at least `whole`
// integer digits and exactly `decimals` decimals; `mark` stands between
// the whole part and the decimal separator ("05'.3").
std::string Fixed(double v, int whole, int decimals, const std::string& mark) {
  if (v == 0) v = 0;  // no "-0"
  std::string sign;
  if (v < 0) {
    sign = "-";
    v = -v;
  }
  std::string s = Plain_Fixed(v, decimals);
  std::string frac;
  auto dot = s.find('.');
  if (dot != std::string::npos) {
    frac = s.substr(dot + 1);
    s.resize(dot);
  }
  if (static_cast<int>(s.size()) < whole) s.insert(0, whole - s.size(), '0');
  std::string out = sign + s + mark;
  if (decimals > 0) out += Decimal_Separator() + frac;
  return out;
}

// Rounding to a decimals count that may be out of the shown range: the
// parts shown are empty then, but the value still carries as it would.
double Round_To(double x, std::int32_t decimals) {
  return Round_Even(x, decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals));
}

std::string Seconds_Part(float seconds, std::int32_t decimals) {
  std::string s = Format_Minutes_Part(seconds, decimals);
  for (auto& c : s) {
    if (c == '\'') c = '"';
  }
  return s;
}

std::string Padding(long long whole, bool pad, int wide_from, int narrow_from) {
  std::string p;
  if (!pad) return p;
  if (whole < wide_from) p += Pad;
  if (narrow_from > 0 && whole < narrow_from) p += Pad;
  return p;
}

// Degrees, minutes and seconds of a non-negative-ish degree value, with the
// carries of the seconds and minutes.
struct DMS {
  long long whole = 0;
  int minutes = 0;
  double seconds = 0;
};

DMS Split_DMS(double d, std::int32_t decimals, bool single) {
  DMS r;
  r.whole = Int_Of(d);
  double frac = d - static_cast<double>(r.whole);
  r.minutes = static_cast<int>(std::floor(frac * 60.0));
  double s = (frac - r.minutes / 60.0) * 3600.0;
  r.seconds = Round_To(s, decimals);
  if (single) r.seconds = static_cast<float>(r.seconds);
  if (r.seconds == 60.0) {
    r.minutes += 1;
    r.seconds = 0;
  }
  if (r.minutes >= 60) {
    r.minutes -= 60;
    r.whole += 1;
  }
  return r;
}

// Whole degrees and minutes (single precision, rounded to the decimals),
// with the carry of minutes that round up to 60.
struct DM {
  long long whole = 0;
  float minutes = 0;
};

DM Split_DM(double d, std::int32_t decimals) {
  DM r;
  r.whole = Int_Of(d);
  r.minutes = static_cast<float>(Round_To((d - static_cast<double>(r.whole)) * 60.0, decimals));
  if (r.minutes == 60.0f) {
    r.whole += 1;
    r.minutes = 0;
  }
  return r;
}

}  // namespace

std::string Format_Minutes_Part(float minutes, std::int32_t decimals) {
  if (decimals < 0 || decimals > 3) return {};
  double v = minutes;
  if (!Fits_Long(v) || !Fits_Long(-v)) return Format_Placeholder;
  return Fixed(Round_Even(v, decimals), 2, decimals, "'");
}

std::string Format_Angle_DM(double angle_rad, std::int32_t decimals, bool pad) {
  double d = angle_rad * Deg_Per_Rad;
  if (!std::isfinite(d)) return Format_Placeholder;
  if (d < 0 || d >= 360) d = d - std::floor(d / 360) * 360;
  if (!(d >= 0 && d <= 360)) return Format_Placeholder;  // beyond double precision
  auto [deg, m] = Split_DM(d, decimals);
  if (deg == 360) deg = 0;
  return Padding(deg, pad, 100, 10) + Plain(deg) + Degree_Sign + Format_Minutes_Part(m, decimals);
}

std::string Format_Longitude(double angle_rad, std::int32_t decimals, bool pad) {
  double d = angle_rad * Deg_Per_Rad;
  const char* suffix = "  E";
  if (d < 0) {
    suffix = " W";
    d = -d;
  }
  if (!Fits_Long(d)) return Format_Placeholder;
  auto [deg, m] = Split_DM(d, decimals);
  return Padding(deg, pad, 100, 10) + Plain(deg) + Degree_Sign + Format_Minutes_Part(m, decimals) + suffix;
}

std::string Format_Latitude(double angle_rad, std::int32_t decimals, bool pad) {
  double a = angle_rad;
  if (a > Pi / 2) a = Pi - a;
  if (a < -Pi / 2) a = -Pi - a;
  double d = std::fabs(a) * Deg_Per_Rad;
  if (!Fits_Long(d)) return Format_Placeholder;
  auto [deg, m] = Split_DM(d, decimals);
  const char* suffix = a >= 0 ? " N" : " S";
  return Padding(deg, pad, 10, 0) + Plain(deg) + Degree_Sign + Format_Minutes_Part(m, decimals) + suffix;
}

std::string Format_Arc_Minutes(double angle_rad, std::int32_t decimals) {
  double d = std::fabs(angle_rad) * Deg_Per_Rad;
  if (!Fits_Long(d)) return Format_Placeholder;
  float m = static_cast<float>(Round_To((d - Int_Of(d)) * 60.0, decimals));
  if (m == 60.0f) m = 0;  // the degrees are not shown, so nothing carries
  return Format_Minutes_Part(m, decimals);
}

std::string Format_Angle_DMS(double angle_rad, std::int32_t decimals, bool pad) {
  double d = angle_rad * Deg_Per_Rad;
  if (d < 0) d += 360;
  if (!Fits_Long(d)) return Format_Placeholder;
  DMS v = Split_DMS(d, decimals, true);
  if (v.whole == 360) v.whole = 0;
  return Padding(v.whole, pad, 100, 10) + Plain(v.whole) + Degree_Sign + Two_Digits(v.minutes) + "' " +
         Seconds_Part(static_cast<float>(v.seconds), decimals);
}

std::string Format_Declination_DMS(double angle_rad, std::int32_t decimals, bool pad) {
  double d = std::fabs(angle_rad) * Deg_Per_Rad;
  if (!Fits_Long(d)) return Format_Placeholder;
  const char* suffix = angle_rad > 0 ? " N" : " S";
  DMS v = Split_DMS(d, decimals, true);
  return Padding(v.whole, pad, 10, 0) + Plain(v.whole) + Degree_Sign + Two_Digits(v.minutes) + "' " +
         Seconds_Part(static_cast<float>(v.seconds), decimals) + suffix;
}

std::string Format_Hours_HMS(double angle_rad, std::int32_t decimals, bool pad) {
  double h = angle_rad * Deg_Per_Rad / 15;
  if (h < 0) h += 24;
  if (!Fits_Long(h)) return Format_Placeholder;
  int shown = (decimals >= 0 && decimals <= 3) ? decimals : 4;
  DMS v = Split_DMS(h, shown, false);
  if (v.whole == 24) v.whole = 0;
  return Padding(v.whole, pad, 10, 0) + Plain(v.whole) + "h " + Two_Digits(v.minutes) + "m " +
         Fixed(v.seconds, 2, shown, "") + "s";
}

std::string Format_Hours_HM(double angle_rad, bool pad) {
  double h = angle_rad * Deg_Per_Rad / 15;
  if (h < 0) h += 24;
  if (!Fits_Long(h)) return Format_Placeholder;
  long long hours = Int_Of(h);
  long long minutes = static_cast<long long>(Round_Even((h - hours) * 60));
  if (minutes >= 60) {
    minutes -= 60;
    hours += 1;
  }
  if (hours == 24) hours = 0;
  return Padding(hours, pad, 10, 0) + Plain(hours) + "h " + Two_Digits(minutes) + "m ";
}

std::string Format_Hours_HHMM(double duration_days) {
  double t = std::fabs(duration_days * 24);
  if (!Fits_Long(t)) return Format_Placeholder;
  long long hours = Int_Of(t);
  long long minutes = static_cast<long long>(Round_Even((t - hours) * 60));
  if (minutes == 60) {
    minutes = 0;
    hours += 1;
  }
  return Two_Digits(hours) + ":" + Two_Digits(minutes);
}

std::string Format_Clock_Time(double day_number, bool with_seconds) {
  if (!std::isfinite(day_number)) return Format_Placeholder;
  double f = day_number - std::floor(day_number) + 0.5;  // fraction from midnight
  if (f > 1) f -= 1;
  char buf[32];
  if (with_seconds) {
    long long s = static_cast<long long>(Round_Even(f * 86400.0)) % 86400;
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  } else {
    // The minute every display of the instant shows (calendar.h).
    double g = Nearest_Minute(day_number);
    g = g - std::floor(g) + 0.5;
    long long m = static_cast<long long>(Round_Even(g * 1440.0)) % 1440;
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", m / 60, m % 60);
  }
  return buf;
}

std::string Format_Clock_Parts(int hour, int minute, int second) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
  return buf;
}

std::string Format_Date_From_J2000(double day_number, bool julian) {
  if (!Fits_Long(day_number + 2451545.5)) return Format_Placeholder;
  int year = 0, month = 0, day = 0;
  Calendar_Day_Of_J2000(day_number, julian, year, month, day);
  return Plain(day) + " " + Month_Name(month, true);
}

std::string Format_Zone_Name(std::int32_t offset_minutes) {
  if (offset_minutes == 0) return "GMT";
  long long whole = std::llabs(static_cast<long long>(offset_minutes));
  float hours = static_cast<float>(whole / 60.0);
  double h = Round_Even(static_cast<double>(hours), 2);
  std::string s = Decimal_Text(h, 2);
  const std::string mark = Decimal_Separator();
  while (s.back() == '0') s.pop_back();
  if (s.size() >= mark.size() && s.compare(s.size() - mark.size(), mark.size(), mark) == 0)
    s.resize(s.size() - mark.size());
  return (offset_minutes > 0 ? "Z+" : "Z-") + s;
}

}  // namespace mv
