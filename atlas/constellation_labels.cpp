// Constellation labels: reduction of their B1875.0 places and drawing.
#include "atlas/constellation_labels.h"

#include <algorithm>
#include <cmath>

#include "atlas/atlas_geometry.h"
#include "atlas/chart_drawing.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/designations.h"
#include "core/alt_az.h"
#include "core/observer_corrections.h"
#include "core/positions.h"
#include "core/time_primer.h"
#include "platform/conventions.h"
#include "platform/gdi.h"

namespace mv {

namespace {

// SHA and declination (whole degrees, B1875.0) of labels 1..89; label 89
// is the second part of Serpens.
constexpr std::int16_t Label_Places[Constel_Label_Count + 1][2] = {
    {0, 0},      {350, 41},  {209, -28}, {123, -79}, {20, -9},   {65, 4},    {103, -54}, {323, 23},
    {277, 43},   {142, 32},  {287, -38}, {280, 72},  {231, 19},  {169, 40},  {257, -23}, {246, 7},
    {44, -19},   {214, -60}, {342, 62},  {155, -44}, {27, 68},   {329, -4},  {198, -79}, {133, -61},
    {270, -36},  {169, 26},  {78, -41},  {123, 34},  {174, -20}, {188, -14}, {172, -60}, {54, 40},
    {50, 14},    {284, -58}, {110, 63},  {42, 9},    {298, -19}, {321, -31}, {254, 24},  {21, -45},
    {99, 30},    {307, -49}, {205, -20}, {327, -70}, {39, -54},  {23, 47},   {203, 18},  {205, 35},
    {276, -17},  {130, -20}, {131, -43}, {240, 47},  {77, 38},   {278, -76}, {46, -33},  {255, 0},
    {173, -70},  {117, -48}, {65, -81},  {102, -3},  {278, 5},   {68, -65},  {15, 20},   {308, 46},
    {345, -46},  {268, -56}, {345, 8},   {23, -31},  {246, -38}, {228, -32}, {299, -62}, {63, 19},
    {73, -29},   {107, -33}, {358, -31}, {80, -9},   {124, 12},  {208, -2},  {295, 15},  {75, -49},
    {328, 33},   {121, -67}, {6, -60},   {196, 52},  {125, 75},  {216, -48}, {161, 0},   {239, -69},
    {65, 24},    {87, -1}};

// Multiplying by this turns arcseconds into radians, and by Deg degrees into radians.
constexpr double Arcsec = 1 / ArcSec_Per_Rad;
constexpr double Deg = 1 / Deg_Per_Rad;

// Quantities of date, kept while the chart's time moves by less than a day.
struct Label_Reduction_State {
  // Needed beside ReducedJD because 0 is itself a valid day number, so a zero there can't mark the
  // state as empty.
  bool Computed = false;
  double ReducedJD = 0;
  double DPsi = 0, Ecc = 0, Perihelion = 0, SunLon = 0, Pi_ = 0, P = 0;
  double CosEta = 1, SinEta = 0, CosEps = 1, SinEps = 0;
};
Label_Reduction_State State;

// The horizon chart's terms, taken once per pass: the ship's place, the
// program's time and the chart's horizon; none when the ship has no
// position (no horizon).
struct Horizon_Terms {
  float Lat = 0, Longt = 0;
  double GAST = 0, Horizon = 0;
  bool Known = true;
};

// atan2 gives -pi..pi; a negative angle gets one turn added, so -90 degrees comes back as 270.
double Atan2_0_2Pi(double y, double x) {
  double a = std::atan2(y, x);
  return a < 0 ? a + Two_Pi : a;
}

// jd counts days from J2000.0, not from the Julian Date's own origin, so T is in Julian centuries:
// day 9496.5 gives T = 0.26.
void Compute_Quantities_Of_Date(double jd) {
  const double T = jd / 36525;
  double eps, dpsi, deps;
  Calc_Nutation(T, eps, dpsi, deps);
  State.DPsi = dpsi;
  State.CosEps = std::cos(eps);
  State.SinEps = std::sin(eps);
  // The Sun by Meeus's low-accuracy formulae.
  double L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T * T;
  // M is in radians for the sines below, while L0 and C stay in degrees until their sum is
  // converted. At T = 0, L0 is 280.466 and C about -0.084, which puts the Sun near 280.38 degrees.
  double M = (357.52911 + 35999.05029 * T - 0.0001537 * T * T) * Deg;
  double C = (1.914602 - 0.004817 * T - 0.000014 * T * T) * std::sin(M) +
             (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
  State.SunLon = (L0 + C) * Deg;
  State.Ecc = 0.016708634 - 0.000042037 * T - 0.0000001267 * T * T;
  State.Perihelion = (102.93735 + 1.71946 * T + 0.00046 * T * T) * Deg;
  // Precession from the ecliptic of B1875.0 to that of date.
  const double T0 = -1.24998607720739;
  // Centuries from B1875.0 to the date: for T = 0.26, t is about 1.51, and P below comes to some
  // 7592 arcseconds, or 2.11 degrees.
  const double t = T - T0;
  double eta = ((47.0029 - 0.06603 * T0 + 0.000598 * T0 * T0) * t + (-0.03302 + 0.000598 * T0) * t * t +
                0.000060 * t * t * t) * Arcsec;
  // Longitude of the line where the two ecliptics cross; eta is the tilt between them and P the
  // precession in longitude.
  State.Pi_ = 174.876384 * Deg +
              (3289.4789 * T0 + 0.60622 * T0 * T0 - (869.8089 + 0.50491 * T0) * t + 0.03536 * t * t) * Arcsec;
  State.P = ((5029.0966 + 2.22226 * T0 - 0.000042 * T0 * T0) * t + (1.11113 - 0.000042 * T0) * t * t -
             0.000006 * t * t * t) * Arcsec;
  State.CosEta = std::cos(eta);
  State.SinEta = std::sin(eta);
  State.ReducedJD = jd;
  State.Computed = true;
}

// Reads the time once, so that the ship's place and the sidereal time belong to the same instant.
Horizon_Terms Current_Horizon_Terms() {
  Horizon_Terms h;
  const double now = Catalogue_Now();
  h.Known = Catalogue_Ship_Position(now, h.Lat, h.Longt);
  h.GAST = Calc_Time_Primer(now).GAST;
  h.Horizon = Atlas_Horizon_True_Altitude();
  return h;
}

// Where label k stands on the chart in force, by the conversion its stars
// are placed by: false for a label the chart does not show (below the
// horizon or outside the chart's disc, or on the other polar chart).
bool Label_XY(std::int32_t k, const Horizon_Terms& hz, std::int32_t& x, std::int32_t& y) {
  x = y = 0;
  if (k < 1 || k > Constel_Label_Count) return false;
  // SHA runs opposite to right ascension, hence the subtraction from a full turn: label 1, at SHA
  // 350, has RA 10 degrees.
  float ra = static_cast<float>(Two_Pi - Label_Places[k][0] * Deg);
  float dec = static_cast<float>(Label_Places[k][1] * Deg);
  Reduce_B1875_To_Apparent(ra, dec, Catalogue_Now());
  // Leaves before the horizon and disc tests, which apply only to the circular charts.
  if (Is_True(Atlas_Equatorial)) {
    x = Equatorial_Plot_X(ra);
    y = To_Long(Equatorial_Chart_Y(dec));
    return true;
  }
  double px, py;
  if (Is_True(Atlas_Visible)) {
    if (!hz.Known) return false;  // no horizon to place the label above
    // The label's altitude and azimuth as a star's there are worked out.
    Body_Position place;
    place.RA = ra;
    place.Dec = dec;
    place.GHA = hz.GAST - ra;
    // A sidereal time of 10 degrees and an RA of 350 give -340, brought back to 20.
    if (place.GHA < 0) place.GHA += Two_Pi;
    const Body_Alt_Az seen = Calc_Body_Alt_Az(-1, hz.Lat, hz.Longt, place, Program_Observer);
    if (!Horizon_Chart_Point(seen.TrueAlt, seen.Az, hz.Horizon, px, py)) return false;
  } else if (!Polar_Chart_Point(ra, dec, px, py)) {
    return false;
  }
  const double rz = Circular_Chart_Radius(Half_Pi_Exact);
  const double dx = px - Atlas_Centre_X, dy = py - Atlas_Centre_Y;
  // Compares squares, so no root is needed. A point exactly on the rim is refused, and the negated
  // form also refuses a NaN coordinate. The test uses the unrounded point; rounding comes after
  // it.
  if (!(dx * dx + dy * dy < rz * rz)) return false;
  x = To_Long(px);
  y = To_Long(py);
  return true;
}

}  // namespace

void Constel_Label_Position(std::int32_t k, std::int32_t& sha_deg, std::int32_t& dec_deg) {
  sha_deg = dec_deg = 0;
  if (k < 1 || k > Constel_Label_Count) return;
  sha_deg = Label_Places[k][0];
  dec_deg = Label_Places[k][1];
}

std::string Constel_Label_Text(std::int32_t k, bool full) {
  // Must come before the list lookup: the second Serpens label takes its text from here, not from
  // the lists.
  if (k == Constel_Label_Count) return full ? "Serpens" : "Ser";
  const auto& list = full ? Constel_Names : Constel_Abbrevs;
  // An index outside the list gives an empty text, which Draw_Constellation_Names skips.
  if (k < 1 || k >= static_cast<std::int32_t>(list.size())) return "";
  return list[k];
}

// Works in place: equatorial to ecliptic of B1875.0, precession to the ecliptic of date, nutation,
// aberration, then back to equatorial with the obliquity from Calc_Nutation.
void Reduce_B1875_To_Apparent(float& ra, float& dec, double jd) {
  // Quantities computed for day 9496.5 still serve at 9497.4 but are renewed at 9497.5; a step
  // back in time counts the same.
  if (!State.Computed || std::fabs(State.ReducedJD - jd) > 0.99) Compute_Quantities_Of_Date(jd);
  // Cosine and sine of the obliquity at B1875.0, about 23.46 degrees. The obliquity of date is
  // used only for the way back.
  const double cos_e0 = 0.917369196032246, sin_e0 = 0.398037382881496;
  const double a = ra, d = dec;
  double lambda0 = Atan2_0_2Pi(std::sin(a) * cos_e0 + std::tan(d) * sin_e0, std::cos(a));
  double beta0 = std::asin(std::sin(d) * cos_e0 - std::cos(d) * sin_e0 * std::sin(a));
  // A, B and C are the rectangular components of the direction in the ecliptic of date, with
  // longitude counted backwards from the crossing line; hence the subtraction in lambda.
  double A = State.CosEta * std::cos(beta0) * std::sin(State.Pi_ - lambda0) - State.SinEta * std::sin(beta0);
  double B = std::cos(beta0) * std::cos(State.Pi_ - lambda0);
  double C = State.SinEta * std::cos(beta0) * std::sin(State.Pi_ - lambda0) + State.CosEta * std::sin(beta0);
  double lambda = State.P + State.Pi_ - Atan2_0_2Pi(A, B);
  // Rounding can push C just past 1, where asin would return NaN.
  double beta = std::asin(std::clamp(C, -1.0, 1.0));
  lambda += State.DPsi;
  const double kappa = 20.49552 * Arcsec;
  // Both aberration terms are worked out before either is added, so that d_beta still uses the
  // uncorrected lambda and beta. The division by cos(beta) widens the longitude shift towards the
  // ecliptic poles.
  double d_lambda = kappa * (State.Ecc * std::cos(State.Perihelion - lambda) - std::cos(State.SunLon - lambda)) /
                    std::cos(beta);
  double d_beta = -kappa * std::sin(beta) *
                  (std::sin(State.SunLon - lambda) - State.Ecc * std::sin(State.Perihelion - lambda));
  lambda += d_lambda;
  beta += d_beta;
  double alpha = std::atan2(std::sin(lambda) * State.CosEps - std::tan(beta) * State.SinEps, std::cos(lambda));
  if (alpha < 0) alpha += Two_Pi;
  double delta = std::asin(std::clamp(std::sin(beta) * State.CosEps + std::cos(beta) * State.SinEps * std::sin(lambda), -1.0, 1.0));
  ra = static_cast<float>(alpha);
  dec = static_cast<float>(delta);
}

bool Get_Constellation_Label_XY(std::int32_t k, std::int32_t& x, std::int32_t& y) {
  Horizon_Terms hz;
  // On the other charts hz keeps its defaults, which Label_XY doesn't read there.
  if (Is_True(Atlas_Visible)) hz = Current_Horizon_Terms();
  return Label_XY(k, hz, x, y);
}

void Draw_Constellation_Names() {
  Atlas_DC.Set_Text_Colour(RGB(255, 0, 0));
  // Keeps the text's background box from covering what is already drawn beneath the label.
  Atlas_DC.Set_Bk_Mode(TRANSPARENT);
  Horizon_Terms hz;
  // Taken once before the loop, so that all labels share one ship's place, sidereal time and
  // horizon.
  if (Is_True(Atlas_Visible)) hz = Current_Horizon_Terms();
  for (std::int32_t k = 1; k <= Constel_Label_Count; ++k) {
    std::string text = Constel_Label_Text(k, Atlas_Zoom >= 4);
    if (text.empty()) continue;
    std::int32_t x, y;
    if (!Label_XY(k, hz, x, y)) continue;
    With_Wrap(x, [&](std::int32_t at) { Atlas_DC.Text_Out(at, y, text); });
  }
  // Puts the colour back to black, since Atlas_DC keeps its text colour and later text would
  // otherwise come out red.
  Atlas_DC.Set_Text_Colour(RGB(0, 0, 0));
}

}  // namespace mv
