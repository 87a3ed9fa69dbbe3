#include "theory/planets/pluto/pluto.h"

#include <cmath>
#include <iterator>

#include "theory/planets/series/vsop_series.h"

namespace mv::planets {
namespace {

// One periodic row: multipliers of the mean arguments J, S, P, then the
// sine and cosine coefficients of longitude and latitude (1e-6 degree) and
// of the radius vector (1e-7 AU). Meeus, table 37.A, in its order.
struct Pluto_Row {
  int j, s, p;
  int lon_a, lon_b, lat_a, lat_b, rad_a, rad_b;
};

constexpr Pluto_Row Rows[] = {
    {0, 0, 1, -19799805, 19850055, -5452852, -14974862, 66865439, 68951812},
    {0, 0, 2, 897144, -4954829, 3527812, 1672790, -11827535, -332538},
    {0, 0, 3, 611149, 1211027, -1050748, 327647, 1593179, -1438890},
    {0, 0, 4, -341243, -189585, 178690, -292153, -18444, 483220},
    {0, 0, 5, 129287, -34992, 18650, 100340, -65977, -85431},
    {0, 0, 6, -38164, 30893, -30697, -25823, 31174, -6032},
    {0, 1, -1, 20442, -9987, 4878, 11248, -5794, 22161},
    {0, 1, 0, -4063, -5071, 226, -64, 4601, 4032},
    {0, 1, 1, -6016, -3336, 2030, -836, -1729, 234},
    {0, 1, 2, -3956, 3039, 69, -604, -415, 702},
    {0, 1, 3, -667, 3572, -247, -567, 239, 723},
    {0, 2, -2, 1276, 501, -57, 1, 67, -67},
    {0, 2, -1, 1152, -917, -122, 175, 1034, -451},
    {0, 2, 0, 630, -1277, -49, -164, -129, 504},
    {1, -1, 0, 2571, -459, -197, 199, 480, -231},
    {1, -1, 1, 899, -1449, -25, 217, 2, -441},
    {1, 0, -3, -1016, 1043, 589, -248, -3359, 265},
    {1, 0, -2, -2343, -1012, -269, 711, 7856, -7832},
    {1, 0, -1, 7042, 788, 185, 193, 36, 45763},
    {1, 0, 0, 1199, -338, 315, 807, 8663, 8547},
    {1, 0, 1, 418, -67, -130, -43, -809, -769},
    {1, 0, 2, 120, -274, 5, 3, 263, -144},
    {1, 0, 3, -60, -159, 2, 17, -126, 32},
    {1, 0, 4, -82, -29, 2, 5, -35, -16},
    {1, 1, -3, -36, -29, 2, 3, -19, -4},
    {1, 1, -2, -40, 7, 3, 1, -15, 8},
    {1, 1, -1, -14, 22, 2, -1, -4, 12},
    {1, 1, 0, 4, 13, 1, -1, 5, 6},
    {1, 1, 1, 5, 2, 0, -1, 3, 1},
    {1, 1, 3, -1, 0, 0, -2, 6, -2},
    {2, 0, -6, 2, 0, 0, -2, 22, 0},
    {2, 0, -5, -4, 5, 2, 2, -2, -2},
    {2, 0, -4, 4, -7, -7, 0, 14, 13},
    {2, 0, -3, 14, 24, 10, -8, -63, 13},
    {2, 0, -2, -49, -34, -3, 20, 136, -236},
    {2, 0, -1, 163, -48, 6, 5, 273, 1065},
    {2, 0, 0, 9, -24, 14, 17, 251, 149},
    {2, 0, 1, -4, 1, -2, 0, -25, -9},
    {2, 0, 2, -3, 1, 0, 0, 9, -2},
    {2, 0, 3, 1, 3, 0, 0, -8, 7},
    {3, 0, -2, -3, -1, 0, 1, 2, -10},
    {3, 0, -1, 5, -3, 0, 0, 19, 35},
    {3, 0, 0, 0, 0, 1, 0, 10, 3},
};
static_assert(std::size(Rows) == 43);

constexpr double Deg_Per_Rad_Meeus = 57.2957795130823;

// 1885 January 1.0 and 2100 January 1.0 TD as Julian millennia from J2000.0.
constexpr double Span_Start = (2409177.5 - 2451545.0) / 365250.0;
constexpr double Span_End = (2488069.5 - 2451545.0) / 365250.0;

}  // namespace

bool cPluto::In_Valid_Span(double Jdecades) {
  return Jdecades >= Span_Start && Jdecades < Span_End;
}

int cPluto::Pluto(double Jdecades, double& HEL, double& HEB, double& HER) const {
  const double T = Jdecades * 10.0;  // Julian centuries
  // Mean longitudes of Jupiter, Saturn and Pluto: 34.35 + 3034.9057 T,
  // 50.08 + 1222.1138 T and 238.96 + 144.96 T degrees, in radians.
  const double J = T * 52.9690969525433 + 0.599520598060052;
  const double S = T * 21.3299096440595 + 0.87406088939876;
  const double P = T * 2.53002928369098 + 4.17063878056565;
  double lon = 0.0, lat = 0.0, rad = 0.0;
  for (const Pluto_Row& row : Rows) {
    const double alpha = row.j * J + row.s * S + row.p * P;
    const double sa = std::sin(alpha);
    const double ca = std::cos(alpha);
    lon += row.lon_a * sa + row.lon_b * ca;
    lat += row.lat_a * sa + row.lat_b * ca;
    rad += row.rad_a * sa + row.rad_b * ca;
  }
  const double L = (T * 144.96 + 238.958116 + lon / 1000000.0) / Deg_Per_Rad_Meeus;
  const double B = (lat / 1000000.0 - 3.908239) / Deg_Per_Rad_Meeus;
  const double R = rad / 10000000.0 + 40.7241346;
  if (!std::isfinite(L) || !std::isfinite(B) || !std::isfinite(R)) return Status_Arithmetic_Error;
  HEL = L;
  HEB = B;
  HER = R;
  return Status_OK;
}

}  // namespace mv::planets
