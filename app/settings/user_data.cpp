#include "app/settings/user_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "catalogue/star_limits.h"
#include "core/dead_reckoning.h"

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

// --- little-endian field access --------------------------------------------

void Put_U32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put_U16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put_Single(std::vector<std::uint8_t>& b, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  Put_U32(b, u);
}
void Put_Double(std::vector<std::uint8_t>& b, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  Put_U32(b, static_cast<std::uint32_t>(u));
  Put_U32(b, static_cast<std::uint32_t>(u >> 32));
}

// Reads fields in file order; a field past the end of the bytes is missing.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& b) : b_(b) {}
  bool Has(std::size_t n) const { return pos_ + n <= b_.size(); }
  std::size_t Pos() const { return pos_; }
  void Skip(std::size_t n) { pos_ += n; }
  std::uint64_t Raw(std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(b_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  float Single() {
    auto u = static_cast<std::uint32_t>(Raw(4));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  double Double() {
    std::uint64_t u = Raw(8);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
  }
  std::int32_t Long() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }
  std::int16_t Int() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(Raw(2))); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Raw(1)); }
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
  Put_Single(b, d.Lat);
  Put_Single(b, d.Longt);
  Put_Single(b, d.Course);
  Put_Single(b, d.Speed);
  Put_Double(b, d.FixJD);
  Put_Single(b, d.Pressure);
  Put_Single(b, d.Temp);
  Put_Single(b, d.IE);
  Put_Single(b, d.HtEye);
  Put_U32(b, static_cast<std::uint32_t>(d.DRMode));
  Put_Single(b, d.AltLimit);
  Put_Single(b, d.AzLimit);
  Put_U32(b, static_cast<std::uint32_t>(d.HelpLevel));
  Put_U32(b, static_cast<std::uint32_t>(d.StarLimit));
  b.push_back(d.StdRiseSet);
  b.push_back(d.Flag61);
  b.push_back(d.ShowRA);
  b.push_back(d.TabDown);
  Put_U16(b, static_cast<std::uint16_t>(d.AutoTZ));
  Put_U16(b, static_cast<std::uint16_t>(d.HtUnits));
  Put_U16(b, static_cast<std::uint16_t>(d.TempUnits));
  b.push_back(d.PressUnits);
  b.push_back(d.DayStars);
  // The name is counted in 16 bits; a longer one cannot be stored whole.
  std::size_t n = std::min<std::size_t>(d.PlanFile.size(), 0xFFFF);
  Put_U16(b, static_cast<std::uint16_t>(n));
  b.insert(b.end(), d.PlanFile.begin(), d.PlanFile.begin() + static_cast<std::ptrdiff_t>(n));
  Put_U32(b, static_cast<std::uint32_t>(tz_bias));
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
  auto single = [&](const char* name, float& field, double lo, double hi) {
    if (!r.Has(4)) {
      out.replaced.push_back(name);
      return;
    }
    float v = r.Single();
    if (Finite_In(v, lo, hi)) field = v;
    else out.replaced.push_back(name);
  };
  auto longv = [&](const char* name, std::int32_t& field, std::int64_t lo, std::int64_t hi) {
    if (!r.Has(4)) {
      out.replaced.push_back(name);
      return;
    }
    std::int32_t v = r.Long();
    if (v >= lo && v <= hi) field = v;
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
  single("Longt", d.Longt, -Two_Pi - 1e-6, Two_Pi + 1e-6);
  single("Course", d.Course, -DR_Stationary_Course, DR_Stationary_Course);
  single("Speed", d.Speed, 0.0, 999.0);
  if (!r.Has(8)) {
    out.replaced.push_back("FixJD");
  } else {
    double v = r.Double();
    if (Finite_In(v, -4.0e6, 4.0e6)) d.FixJD = v;  // about +/- 11000 years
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

  // The counted name: a count that runs past the end, or characters no
  // path holds (control characters), leave no name and no zone after it.
  bool name_ok = false;
  if (r.Has(2)) {
    std::size_t n = static_cast<std::uint16_t>(r.Raw(2));
    if (r.Has(n)) {
      std::string s(reinterpret_cast<const char*>(r.Here()), n);
      r.Skip(n);
      name_ok = true;
      for (unsigned char c : s)
        if (c < 32 || c == 127) name_ok = false;
      if (name_ok) d.PlanFile = s;
    }
  }
  if (!name_ok) {
    out.replaced.push_back("PlanFile");
    d.PlanFile = defaults.PlanFile;
  }
  if (name_ok && r.Has(4)) {
    std::int32_t tz = r.Long();
    // A zone is less than a day from Greenwich.
    if (tz > -1440 && tz < 1440) out.tz_bias = tz;
    else out.replaced.push_back("TZ_Bias");
    out.trailing_bytes = r.Has(1);
  } else {
    out.replaced.push_back("TZ_Bias");
  }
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

}  // namespace mv
