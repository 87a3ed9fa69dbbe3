#include "app/settings/user_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "catalogue/star_limits.h"
#include "core/dead_reckoning.h"
#include "core/little_endian.h"
#include "core/rhumb.h"

namespace mv {

User_Data User_Settings;
float Sight_Alt_Limit = 0;
float Sight_Az_Limit = 0;
std::int32_t Sight_Star_Limit = 0;
VBool Stars_In_Daylight = VB_FALSE;
VBool Atlas_Show_RA = VB_FALSE;
std::string User_Folder;
std::string Documents_Folder;

namespace {

// Reads fields in file order; a field past the end of the bytes is missing.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& b) : b_(b) {}
  bool Has(std::size_t n) const { return pos_ + n <= b_.size(); }
  std::size_t Pos() const { return pos_; }
  void Skip(std::size_t n) { pos_ += n; }
  template <class T>
  T Next() {
    const T v = Load_LE<T>(b_.data() + pos_);
    pos_ += sizeof(T);
    return v;
  }
  float Single() { return Next<float>(); }
  double Double() { return Next<double>(); }
  std::int32_t Long() { return Next<std::int32_t>(); }
  std::int16_t Int() { return Next<std::int16_t>(); }
  std::uint8_t Byte() { return Next<std::uint8_t>(); }
  const std::uint8_t* Here() const { return b_.data() + pos_; }

 private:
  const std::vector<std::uint8_t>& b_;
  std::size_t pos_ = 0;
};

bool Finite_In(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

}  // namespace

User_Data Default_User_Data(const User_Data& keep) {
  User_Data d;
  d.Lat = static_cast<float>(51.3216666666667 / 57.2957795130823);  // 51 19'.3 N
  d.Longt = 0;
  d.Course = 45.0f;
  d.Speed = 8.5f;
  d.FixJD = 2010.14953703704;  // 2005-07-03 15:35:20 UT
  d.Pressure = 1010.0f;
  d.Temp = 10.0f;
  d.IE = 0;
  d.HtEye = 0;
  d.DRMode = 0;
  d.AltLimit = 120.0f;
  d.AzLimit = 90.0f;
  d.HelpLevel = 0;
  d.StarLimit = stardata::Limit_Mag_3_5;
  d.StdRiseSet = 0;
  d.Flag61 = keep.Flag61;
  d.ShowRA = 0;
  d.TabDown = keep.TabDown;
  d.AutoTZ = VB_FALSE;
  d.HtUnits = VB_TRUE;
  d.TempUnits = VB_TRUE;
  d.PressUnits = 255;
  d.DayStars = 1;
  d.PlanFile.clear();
  return d;
}

std::vector<std::uint8_t> Encode_User_Dat(const User_Data& d, std::int32_t tz_bias) {
  std::vector<std::uint8_t> b;
  b.reserve(User_Dat_Min_Size + d.PlanFile.size());
  Append_LE<float>(b, d.Lat);
  Append_LE<float>(b, d.Longt);
  Append_LE<float>(b, d.Course);
  Append_LE<float>(b, d.Speed);
  Append_LE<double>(b, d.FixJD);
  Append_LE<float>(b, d.Pressure);
  Append_LE<float>(b, d.Temp);
  Append_LE<float>(b, d.IE);
  Append_LE<float>(b, d.HtEye);
  Append_LE<std::int32_t>(b, d.DRMode);
  Append_LE<float>(b, d.AltLimit);
  Append_LE<float>(b, d.AzLimit);
  Append_LE<std::int32_t>(b, d.HelpLevel);
  Append_LE<std::int32_t>(b, d.StarLimit);
  b.push_back(d.StdRiseSet);
  b.push_back(d.Flag61);
  b.push_back(d.ShowRA);
  b.push_back(d.TabDown);
  Append_LE<VBool>(b, d.AutoTZ);
  Append_LE<VBool>(b, d.HtUnits);
  Append_LE<VBool>(b, d.TempUnits);
  b.push_back(d.PressUnits);
  b.push_back(d.DayStars);
  // The name is counted in 16 bits; a longer one cannot be stored whole.
  std::size_t n = std::min<std::size_t>(d.PlanFile.size(), 0xFFFF);
  Append_LE<std::uint16_t>(b, static_cast<std::uint16_t>(n));
  b.insert(b.end(), d.PlanFile.begin(), d.PlanFile.begin() + static_cast<std::ptrdiff_t>(n));
  Append_LE<std::int32_t>(b, tz_bias);
  return b;
}

User_Dat_Decoded Decode_User_Dat(const std::vector<std::uint8_t>& bytes, const User_Data& defaults,
                                 std::int32_t tz_default) {
  User_Dat_Decoded out;
  out.data = defaults;
  out.tz_bias = tz_default;
  User_Data& d = out.data;
  Reader r(bytes);

  // Each field is taken when it is present and possible; otherwise it keeps
  // its default and is reported.
  auto Take = [&](auto& field, auto v) {
    field = v;
    out.any_field_possible = true;
  };
  auto single = [&](const char* name, float& field, double lo, double hi) {
    if (!r.Has(4)) {
      out.replaced.push_back(name);
      return;
    }
    float v = r.Single();
    if (Finite_In(v, lo, hi)) Take(field, v);
    else out.replaced.push_back(name);
  };
  auto longv = [&](const char* name, std::int32_t& field, std::int64_t lo, std::int64_t hi) {
    if (!r.Has(4)) {
      out.replaced.push_back(name);
      return;
    }
    std::int32_t v = r.Long();
    if (v >= lo && v <= hi) Take(field, v);
    else out.replaced.push_back(name);
  };
  auto byte = [&](const char* name, std::uint8_t& field) {
    if (!r.Has(1)) {
      out.replaced.push_back(name);
      return;
    }
    field = r.Byte();
  };
  auto vbool = [&](const char* name, VBool& field) {
    if (!r.Has(2)) {
      out.replaced.push_back(name);
      return;
    }
    field = r.Int();
  };

  single("Lat", d.Lat, -Half_Pi - 1e-6, Half_Pi + 1e-6);
  // The longitude is read as the meridian it names (core/rhumb.h).
  if (!r.Has(4) || !Longitude_From_File(r.Single(), d.Longt)) out.replaced.push_back("Longt");
  else out.any_field_possible = true;
  single("Course", d.Course, -DR_Stationary_Course, DR_Stationary_Course);
  single("Speed", d.Speed, 0.0, 999.0);
  if (!r.Has(8)) {
    out.replaced.push_back("FixJD");
  } else {
    double v = r.Double();
    if (Finite_In(v, -4.0e6, 4.0e6)) Take(d.FixJD, v);  // about +/- 11000 years
    else out.replaced.push_back("FixJD");
  }
  single("Pressure", d.Pressure, 1e-3, 1e4);
  // At -273 C the refraction factor divides by zero; nothing colder exists.
  single("Temp", d.Temp, -272.99, 1e3);
  single("IE", d.IE, -10800.0, 10800.0);
  single("HtEye", d.HtEye, 0.0, 1e5);
  longv("DRMode", d.DRMode, 0, 2);
  single("AltLimit", d.AltLimit, 0.0, 10800.0);
  single("AzLimit", d.AzLimit, 0.0, 360.0);
  longv("HelpLevel", d.HelpLevel, 0, 3);
  longv("StarLimit", d.StarLimit, 0, INT32_MAX);
  d.StarLimit = Star_Limit_From_File(d.StarLimit);
  byte("StdRiseSet", d.StdRiseSet);
  byte("Flag61", d.Flag61);
  byte("ShowRA", d.ShowRA);
  byte("TabDown", d.TabDown);
  vbool("AutoTZ", d.AutoTZ);
  vbool("HtUnits", d.HtUnits);
  vbool("TempUnits", d.TempUnits);
  byte("PressUnits", d.PressUnits);
  byte("DayStars", d.DayStars);

  // The counted name: every name a folder takes, a line break in it too
  // (it is counted, not ended by a character). A count that runs past the
  // end, or a character no path holds (a NUL), leaves no name and no zone
  // after it.
  bool name_ok = false;
  if (r.Has(2)) {
    std::size_t n = r.Next<std::uint16_t>();
    if (r.Has(n)) {
      std::string s(reinterpret_cast<const char*>(r.Here()), n);
      r.Skip(n);
      name_ok = s.find('\0') == std::string::npos;
      if (name_ok) Take(d.PlanFile, s);
    }
  }
  if (!name_ok) {
    out.replaced.push_back("PlanFile");
    d.PlanFile = defaults.PlanFile;
  }
  if (name_ok && r.Has(4)) {
    std::int32_t tz = r.Long();
    // A zone is less than a day from Greenwich.
    if (tz > -1440 && tz < 1440) Take(out.tz_bias, tz);
    else out.replaced.push_back("TZ_Bias");
    out.trailing_bytes = r.Has(1);
  } else {
    out.replaced.push_back("TZ_Bias");
  }
  return out;
}

namespace {

// Whether a field holds what it held: the same bits, for a number (0 and
// -0 are two longitudes a navigator may have typed).
template <class T>
bool Unchanged(const T& a, const T& b) {
  if constexpr (std::is_arithmetic_v<T>) return std::memcmp(&a, &b, sizeof a) == 0;
  else return a == b;
}

template <class... Field>
void Take_Changed(User_Data& out, const User_Data& read, const User_Data& mine, Field User_Data::*... fields) {
  ((out.*fields = Unchanged(read.*fields, mine.*fields) ? out.*fields : mine.*fields), ...);
}

}  // namespace

User_Data Merge_User_Data(const User_Data& read, const User_Data& mine, const User_Data& held) {
  User_Data out = held;
  // Every field of the record.
  Take_Changed(out, read, mine, &User_Data::Lat, &User_Data::Longt, &User_Data::Course, &User_Data::Speed,
               &User_Data::FixJD, &User_Data::Pressure, &User_Data::Temp, &User_Data::IE, &User_Data::HtEye,
               &User_Data::DRMode, &User_Data::AltLimit, &User_Data::AzLimit, &User_Data::HelpLevel,
               &User_Data::StarLimit, &User_Data::StdRiseSet, &User_Data::Flag61, &User_Data::ShowRA,
               &User_Data::TabDown, &User_Data::AutoTZ, &User_Data::HtUnits, &User_Data::TempUnits,
               &User_Data::PressUnits, &User_Data::DayStars, &User_Data::PlanFile);
  return out;
}

Observer_Corrections Observer_From_Settings(const User_Data& u) {
  return Derive_Observer_Corrections(u.IE, u.HtEye, u.Pressure, u.Temp);
}

void Derive_Settings_Values() {
  const User_Data& u = User_Settings;
  Program_Observer = Observer_From_Settings(u);
  Sight_Az_Limit = u.AzLimit;
  Sight_Alt_Limit = static_cast<float>(u.AltLimit / ArcMin_Per_Rad);
  Sight_Star_Limit = u.StarLimit;
  Stars_In_Daylight = To_VB(u.DayStars != 0);
  Atlas_Show_RA = To_VB(u.ShowRA != 0);
}

User_Data Settings_In_Force() {
  User_Data u = User_Settings;
  u.AltLimit = static_cast<float>(Round_Even(Sight_Alt_Limit * ArcMin_Per_Rad));
  u.AzLimit = Sight_Az_Limit;
  u.StarLimit = Sight_Star_Limit;
  u.DayStars = static_cast<std::uint8_t>(Stars_In_Daylight & 0xFF);
  u.ShowRA = Is_True(Atlas_Show_RA) ? 1 : 0;
  return u;
}

}  // namespace mv
