// Altitude and azimuth with semi-diameter, augmentation, parallax,
// refraction, dip and index error. The worked example (Moon's and Sun's
// lower limb at latitude 45, GHA 30, Dec 10) checks the whole chain: H0
// and Z0 follow from the navigational triangle (sin H0 = cos 10 cos 45
// cos 30 + sin 10 sin 45), the Moon's HP from 6378.137 km / 384400 km
// scaled to the observer's geocentric radius, its SD from the lunar radius
// with the augmentation. What the observer sees of the limbs is checked
// against plain geometry (core/tests/seen_from.h): the observer's place on
// the WGS-84 ellipsoid taken from the body's geocentric position vector,
// and the limb an angular radius asin(radius / topocentric distance) from
// the centre.
#include "core/alt_az.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/observer_corrections.h"
#include "core/tests/seen_from.h"

namespace {

constexpr double Deg_Per_Rad = 57.2957795130823;
constexpr double ArcMin_Per_Rad = 3437.74677078494;
float Rad(double deg) { return static_cast<float>(deg / Deg_Per_Rad); }
double Deg(double rad) { return rad * Deg_Per_Rad; }
double Min(double rad) { return rad * ArcMin_Per_Rad; }

mv::Body_Position At(double dec_deg, double gha_deg, double distance) {
  mv::Body_Position p;
  p.Dec = dec_deg / Deg_Per_Rad;
  p.GHA = gha_deg / Deg_Per_Rad;
  p.Distance = distance;
  return p;
}

// Every test names its observer: no index error, eye at sea level and the
// standard atmosphere unless it says otherwise.
const mv::Observer_Corrections Standard{};
// The same without refraction, so that SextAlt is the geometric altitude.
const mv::Observer_Corrections No_Refraction{0, 0, 0};

constexpr double Moon_Radius_Km = 1737.92808633851;  // the lunar radius the program takes
constexpr double Au_Km = 149597870.7;

using mv::testing::Seen;
using mv::testing::Seen_From;

// The declination and Greenwich hour angle (degrees) that put a body at
// geocentric altitude alt and azimuth az (degrees) for latitude lat
// (radians) on the Greenwich meridian.
void Place_At(double lat, double alt, double az, double& dec_deg, double& gha_deg) {
  const double h = alt / Deg_Per_Rad, z = az / Deg_Per_Rad;
  const double dec = std::asin(std::sin(h) * std::sin(lat) + std::cos(h) * std::cos(lat) * std::cos(z));
  const double lha = std::atan2(-std::sin(z) * std::cos(h) * std::cos(lat),
                                std::sin(h) - std::sin(lat) * std::sin(dec));
  dec_deg = Deg(dec);
  gha_deg = Deg(lha < 0 ? lha + 2 * M_PI : lha);
}

using AltAz = ::testing::Test;

TEST_F(AltAz, WorkedExampleMoonLowerLimb) {
  mv::Alt_Az_Steps s;
  const mv::Body_Alt_Az r = mv::Calc_Body_Alt_Az(mv::Body_Moon_Lower, Rad(45), 0, At(10, 30, 384400), Standard, s);
  EXPECT_NEAR(Deg(s.H0), 46.5402, 0.00006);
  EXPECT_NEAR(Deg(s.Z0), 225.7140, 0.00006);
  EXPECT_NEAR(Min(s.HP), 56.945, 0.0006);
  EXPECT_NEAR(Min(s.v), -11.544, 0.0006);
  EXPECT_NEAR(Min(r.SD), 15.729, 0.0006);
  // The parallax is the centre's (0.199' in azimuth, 39.547' in altitude),
  // and the lower limb stands 45.6189 degrees high.
  const Seen centre = Seen_From(Rad(45), 0, 10 / Deg_Per_Rad, 30 / Deg_Per_Rad, 384400);
  EXPECT_NEAR(Min(s.dZ), Min(centre.az) - Min(s.Z0), 0.001);
  EXPECT_NEAR(Min(s.P), Min(s.H0 - centre.alt), 0.005);
  EXPECT_NEAR(Deg(s.H2), Deg(centre.alt - std::asin(Moon_Radius_Km / centre.dist)), 0.01 / 60);
  EXPECT_NEAR(Deg(s.H2), 45.6189, 0.00006);
  EXPECT_FLOAT_EQ(r.TrueAlt, static_cast<float>(s.H0));
  EXPECT_NEAR(r.Az, s.Z0 + s.dZ, 1e-6);
  EXPECT_NEAR(r.SextAlt, s.H2 + r.Refr, 1e-6);
  EXPECT_NEAR(r.TC, r.TrueAlt - r.SextAlt, 1e-6);
  // The lines add up: the limb is the centre less SD less P.
  EXPECT_NEAR(s.H2, s.H0 - r.SD - s.P, 1e-9);
}

TEST_F(AltAz, WorkedExampleSunLowerLimb) {
  mv::Alt_Az_Steps s;
  const mv::Body_Alt_Az r = mv::Calc_Body_Alt_Az(mv::Body_Sun_Lower, Rad(45), 0, At(10, 30, 1.0), Standard, s);
  EXPECT_NEAR(Min(r.SD), 15.994, 0.0006);
  EXPECT_NEAR(Min(s.P), 0.101, 0.0006);
  EXPECT_NEAR(Deg(s.H2), 46.2719, 0.00006);
  const Seen centre = Seen_From(Rad(45), 0, 10 / Deg_Per_Rad, 30 / Deg_Per_Rad, Au_Km);
  EXPECT_NEAR(Min(s.H2), Min(centre.alt - std::asin(959.63 / 206264.806247096 * Au_Km / centre.dist)), 0.001);
  // Sun's upper limb: the same semi-diameter with the other sign.
  const mv::Body_Alt_Az u = mv::Calc_Body_Alt_Az(mv::Body_Sun_Upper, Rad(45), 0, At(10, 30, 1.0), Standard);
  EXPECT_FLOAT_EQ(u.SD, -r.SD);
  EXPECT_FLOAT_EQ(r.SD, 0.00465241752803144f);
}

// The Moon's limbs from the horizon to the zenith, from the equator, the
// worked example's latitude and far south, at perigee and apogee: the
// altitude the routine gives (refraction off) is the limb the observer
// sees, to a hundredth of a minute of arc, and the azimuth the centre's.
// Taking the parallax at a limb that already carries the augmentation puts
// the lower limb too low and the upper limb too high, by 0.04' at 10
// degrees and 0.26' at 80.
TEST_F(AltAz, MoonLimbsAsTheObserverSeesThem) {
  const double altitudes[] = {0, 5, 10, 20, 30, 46.5, 60, 70, 80, 85, 88, 89, 89.5, 89.9, 89.99, 90};
  for (double lat_deg : {0.0, 45.0, -62.5}) {
    const float lat = Rad(lat_deg);
    for (double az : {0.0, 100.0, 180.0, 225.7}) {
      for (double alt : altitudes) {
        double dec = 0, gha = 0;
        Place_At(lat, alt, az, dec, gha);
        for (double km : {356500.0, 406700.0}) {
          const Seen centre = Seen_From(lat, 0, dec / Deg_Per_Rad, gha / Deg_Per_Rad, km);
          const double radius = std::asin(Moon_Radius_Km / centre.dist);
          for (std::int32_t body : {mv::Body_Moon_Upper, mv::Body_Moon_Lower}) {
            const double seen = body == mv::Body_Moon_Lower ? centre.alt - radius : centre.alt + radius;
            const auto r = mv::Calc_Body_Alt_Az(body, lat, 0, At(dec, gha, km), No_Refraction);
            EXPECT_NEAR(Min(r.SextAlt), Min(seen), 0.01)
                << (body == mv::Body_Moon_Lower ? "lower" : "upper") << " limb, lat " << lat_deg << " az " << az
                << " alt " << alt << " at " << km << " km";
            // The azimuth is the centre's, as far as it matters on the sky
            // (near the zenith a move in azimuth is a small one).
            const double daz = std::remainder(static_cast<double>(r.Az) - centre.az, 2 * M_PI);
            EXPECT_NEAR(Min(daz) * std::cos(centre.alt), 0, 0.01) << "azimuth, lat " << lat_deg << " az " << az
                                                                  << " alt " << alt << " at " << km << " km";
            // SD stays the augmented semi-diameter (to first order in the
            // parallax: 0.0055' short at the zenith at perigee).
            EXPECT_NEAR(Min(std::fabs(r.SD)), Min(radius), 0.006) << lat_deg << " " << az << " " << alt;
          }
        }
      }
    }
  }
}

// The Sun's limbs (the point a semi-diameter below the centre) and the
// planets (their centres: a sextant brings a planet's centre to the horizon,
// and an almanac gives planets no semi-diameter) against the same geometry,
// to a thousandth of a minute. A planet's semi-diameter is still given, for
// the tables that show it.
TEST_F(AltAz, SunLimbsAndPlanetCentresAsTheObserverSeesThem) {
  struct Body {
    std::int32_t id;
    double au;
    double sd_arcsec;  // at 1 AU, signed as the routine subtracts it
    bool limb;         // seen at its limb, else at its centre
  } const bodies[] = {
      {mv::Body_Sun_Upper, 0.98329, -959.63, true}, {mv::Body_Sun_Lower, 1.01671, 959.63, true},
      {mv::Body_Venus, 0.2660, 8.41, false},        {mv::Body_Mars, 0.3727, 4.68, false},
      {mv::Body_Jupiter, 3.9550, 93.0, false},      {mv::Body_Saturn, 8.0, 73.85, false},
  };
  for (double lat_deg : {0.0, 38.5, -55.0}) {
    const float lat = Rad(lat_deg);
    for (double az : {0.0, 75.0, 180.0, 300.0}) {
      for (double alt : {0.0, 10.0, 30.0, 50.0, 70.0, 85.0, 89.0}) {
        double dec = 0, gha = 0;
        Place_At(lat, alt, az, dec, gha);
        for (const Body& b : bodies) {
          const Seen centre = Seen_From(lat, 0, dec / Deg_Per_Rad, gha / Deg_Per_Rad, b.au * Au_Km);
          const double radius = std::asin(b.sd_arcsec / 206264.806247096 * Au_Km / centre.dist);
          const double seen = b.limb ? centre.alt - radius : centre.alt;
          const auto r = mv::Calc_Body_Alt_Az(b.id, lat, 0, At(dec, gha, b.au), No_Refraction);
          EXPECT_NEAR(Min(r.SextAlt), Min(seen), 0.001) << b.id << " lat " << lat_deg << " az " << az << " alt " << alt;
          EXPECT_NEAR(Min(r.SD), b.sd_arcsec / 60 / b.au, 0.001) << b.id;
        }
      }
    }
  }
}

TEST_F(AltAz, MoonAugmentationGrowsWithAltitude) {
  // Dec = latitude on the meridian puts the Moon at the zenith; on the
  // horizon at the same distance its semi-diameter is 15.54'.
  const auto zenith = mv::Calc_Body_Alt_Az(mv::Body_Moon_Lower, Rad(45), 0, At(45, 0, 384400), Standard);
  EXPECT_NEAR(Min(zenith.SD), 15.80, 0.006);
  EXPECT_NEAR(Deg(zenith.TrueAlt), 90, 1e-4);
  EXPECT_TRUE(std::isfinite(zenith.Az));
  EXPECT_TRUE(std::isfinite(zenith.SextAlt));
  const auto horizon = mv::Calc_Body_Alt_Az(mv::Body_Moon_Lower, Rad(45), 0, At(0, 90, 384400), Standard);
  EXPECT_NEAR(Deg(horizon.TrueAlt), 0, 1e-4);
  EXPECT_NEAR(Min(horizon.SD), 15.54, 0.006);
}

TEST_F(AltAz, StarOnTheMeridianNorthOfTheZenith) {
  const auto observer = mv::Derive_Observer_Corrections(-1.5F, 9.0F, 1010.0F, 10.0F);
  EXPECT_NEAR(observer.Horizon_Dip * ArcMin_Per_Rad, 5.274, 0.0005);  // 1.758' x 3
  const auto r = mv::Calc_Body_Alt_Az(mv::First_Star + 5, Rad(30), 0, At(60, 0, 0), observer);
  EXPECT_NEAR(std::remainder(r.Az, 2 * M_PI), 0, 1e-6);
  EXPECT_EQ(r.SD, 0);
  EXPECT_NEAR(Deg(r.TrueAlt), 60, 1e-5);
  EXPECT_NEAR(r.TC, -(r.Refr + observer.Horizon_Dip + observer.Index_Error), 1e-6);
}

TEST_F(AltAz, RefractionOnlyAboveMinusOneDegree) {
  const auto above = mv::Calc_Body_Alt_Az(mv::First_Star, Rad(0), 0, At(45, 0, 0), Standard);
  EXPECT_GT(above.Refr, 0);
  EXPECT_NEAR(above.SextAlt - above.TrueAlt, above.Refr, 1e-7);
  const mv::Observer_Corrections high_eye{0, 0.001f, 1};
  const auto below = mv::Calc_Body_Alt_Az(mv::First_Star, Rad(0), 0, At(0, 92, 0), high_eye);
  EXPECT_EQ(below.Refr, 0);
  EXPECT_NEAR(below.SextAlt, below.TrueAlt + 0.001f, 1e-7);
}

TEST_F(AltAz, AtTheEquatorTheAzimuthHasNoParallax) {
  mv::Alt_Az_Steps s;
  const auto r = mv::Calc_Body_Alt_Az(mv::Body_Moon_Upper, 0, 0, At(10, 30, 384400), Standard, s);
  EXPECT_EQ(s.v, 0);
  EXPECT_FLOAT_EQ(r.Az, s.Z0);
}

TEST_F(AltAz, AtThePoleTheVerticalHasNoOffset) {
  // 90 degrees held as a float lies just beyond pi/2; the angle of the
  // vertical must still vanish there, and the Moon's parallax in altitude
  // stay HP cos h with h the altitude of the centre it leads to
  // (sin p = sin HP cos h, Meeus ch. 40; about 41' at 45 degrees).
  mv::Alt_Az_Steps s;
  const auto r = mv::Calc_Body_Alt_Az(mv::Body_Moon_Lower, Rad(90), 0, At(45, 0, 384400), Standard, s);
  EXPECT_LT(std::fabs(s.v), 1e-6);
  EXPECT_NEAR(Min(s.P), Min(s.HP) * std::cos(s.H2 + r.SD), 0.05);
  EXPECT_NEAR(Deg(r.TrueAlt), 45, 1e-4);
  mv::Calc_Body_Alt_Az(mv::Body_Moon_Lower, Rad(-90), 0, At(-45, 0, 384400), Standard, s);
  EXPECT_LT(std::fabs(s.v), 1e-6);
}

TEST_F(AltAz, EveryResultStaysFinite) {
  // Zenith, nadir, pole, horizon, a distance of 0 and far below the horizon:
  // the divisions of the parallax steps must never surface as NaN or inf.
  struct Case {
    std::int32_t body;
    double lat, dec, gha, dist;
  } cases[] = {
      {mv::Body_Moon_Lower, 45, 45, 0, 384400},  {mv::Body_Moon_Lower, 45, -45, 180, 384400},
      {mv::Body_Sun_Lower, 90, 20, 10, 1.0},     {mv::Body_Sun_Lower, -90, -20, 10, 1.0},
      {mv::Body_Moon_Upper, 89.999, 0, 90, 384400}, {mv::Body_Venus, 10, 5, 0, 0.0},
      {mv::Body_Moon_Lower, 30, 0, 90, 0.0},     {mv::Body_Mars, 20, 90, 0, 1.5},
      {mv::Body_Moon_Lower, 0, 0, 90, 384400},   {-3, 50, 10, 40, 2.0},
  };
  for (const auto& c : cases) {
    const auto r = mv::Calc_Body_Alt_Az(c.body, Rad(c.lat), 0, At(c.dec, c.gha, c.dist), Standard);
    for (float f : {r.TrueAlt, r.SextAlt, r.Az, r.SD, r.TC, r.Refr}) {
      EXPECT_TRUE(std::isfinite(f)) << c.body << " lat " << c.lat << " dec " << c.dec << " gha " << c.gha;
    }
  }
}

}  // namespace

// Many stars at once against one star at a time: a sky of declinations and
// hour angles from places at the equator, mid-latitudes and the poles, with
// dip and index error. Where a value lies a hair from a rounding boundary
// of the single-precision results (altitudes, azimuth) it may fall the other
// way, by one float step (2.4e-7 rad at worst, 0.05"); everything else is
// the same to 1e-9 rad.
TEST_F(AltAz, ManyStarsAtOnceAsOneByOne) {
  const mv::Observer_Corrections observer{static_cast<float>(0.4 / ArcMin_Per_Rad),
                                          static_cast<float>(-3.0 / ArcMin_Per_Rad), 1};
  std::vector<double> dec, gha;
  for (double d = -89.99; d <= 90; d += 1.37)
    for (double g = 0; g < 360; g += 0.93) {
      dec.push_back(d / Deg_Per_Rad);
      gha.push_back(g / Deg_Per_Rad);
    }
  dec.push_back(0);
  gha.push_back(0);
  long beyond = 0, compared = 0;
  for (double lat : {0.0, 38.5, -61.2, 89.99, -90.0}) {
    for (double lon : {0.0, -151.3}) {
      std::vector<mv::Body_Alt_Az> many(dec.size());
      mv::Calc_Star_Alt_Az(Rad(lat), Rad(lon), dec.size(), dec.data(), gha.data(), observer, many.data());
      for (std::size_t i = 0; i < dec.size(); ++i) {
        mv::Body_Position p;
        p.Dec = dec[i];
        p.GHA = gha[i];
        const mv::Body_Alt_Az one = mv::Calc_Body_Alt_Az(mv::First_Star, Rad(lat), Rad(lon), p, observer);
        const float pairs[][2] = {{many[i].TrueAlt, one.TrueAlt}, {many[i].SextAlt, one.SextAlt},
                                  {many[i].TC, one.TC},           {many[i].Refr, one.Refr},
                                  {many[i].SD, one.SD}};
        for (const auto& v : pairs) {
          ++compared;
          const double d = std::fabs(static_cast<double>(v[0]) - v[1]);
          if (d > 1e-9) ++beyond;
          ASSERT_LE(d, 2.5e-7) << lat << " " << dec[i] << " " << gha[i];
        }
        ++compared;
        const double dz = std::fabs(std::remainder(static_cast<double>(many[i].Az) - one.Az, 2 * 3.14159265358979));
        if (dz > 1e-9) ++beyond;
        ASSERT_LE(dz, 5e-7) << lat << " " << dec[i] << " " << gha[i];
      }
    }
  }
  EXPECT_LE(static_cast<double>(beyond), 1e-3 * static_cast<double>(compared)) << beyond << " of " << compared;
}
