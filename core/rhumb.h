// Rhumb-line (Mercator) sailing on the ellipsoid: meridional parts, the
// ratio of degree lengths used for parallel sailing, and the solver that
// moves a position along a rhumb line.
//
// Units: latitudes and longitudes in radians (north and east positive),
// courses in degrees true, distances in nautical miles, meridional parts and
// longitude differences in minutes of arc. Arguments and results are single
// precision (the values the voyage plan stores); the arithmetic in between
// is double precision.
//
// The mile here is the sailing-formula mile: one minute of latitude at the
// latitude sailed (latitude change in minutes = distance x cos course). It is
// not the international nautical mile of 1852 m; a minute of latitude is
// 1842.9 m at the equator and 1861.6 m at the poles, so the two differ by
// at most about 0.5 %.
#pragma once

#include "platform/conventions.h"

namespace mv {

// Constants of the sailing formulas. The single-precision values are the
// ones every latitude and longitude comparison uses, so that a value stored
// as float compares the way it was meant to.
inline constexpr double Pi_Sng = 3.1415927410125732;       // (float)pi
inline constexpr double Half_Pi_Sng = 1.5707963705062866;  // (float)(pi/2)
// Beyond this |tan(course)| a course counts as due east or west.
inline constexpr double East_West_Tan_Limit = 7000.0;
// The solver never runs closer to a pole than 89 degrees 59.9 minutes.
inline constexpr double Rhumb_Lat_Cap_Rad = 89.0 / Deg_Per_Rad + 59.9 / ArcMin_Per_Rad;

// Meridional parts of a latitude on WGS-84 (e = 0.0818191915750504), in
// minutes of arc; at or beyond a pole the capped value +/-46183.3.
float Meridional_Parts(const float& Lat_rad);

// The same with the eccentricity 0.08248339904 (Clarke 1880 figure) used by
// the worked sight sheet; at or beyond a pole +/-91885.59.
float Meridional_Parts_Alt(const float& Lat_rad);

// M / (N cos p) on WGS-84: the minutes of longitude spanned along the parallel
// by one mile (one minute of latitude) at latitude p. 1 - e^2 at the equator.
float Minute_Of_Latitude_Length(const float& Lat_rad);

// Lengths of one degree of latitude and of longitude at latitude p (series
// in metres per degree). Only their ratio is used, so the unit cancels.
double Degree_Length_Lat(double Lat_rad);
double Degree_Length_Lon(double Lat_rad);

// Moves the position Dist miles along the rhumb line of Course (degrees
// true); the new latitude and longitude replace the inputs. A run over a pole
// stops at 89 degrees 59.9 minutes; the longitude is folded into -pi..pi.
// A negative distance is a run backwards along the line.
//
// Returns whether the voyage plan can keep the run: it reaches no pole (the
// solver stops short of it) and spans less than half the globe in
// longitude (a leg between two positions takes the short way round, so a
// longer run would come back as the other way round).
bool Rhumb_Line_Solve(float& Lat_rad, float& Longt_rad, float Course_deg, float Dist_nm);

// Course and distance of the rhumb line from one position to another, as the
// voyage plan's legs have it: the longitude difference takes the short way
// across 180 degrees; a leg whose meridional parts differ by 0.00001 minute or
// less is sailed along the parallel. Lat/Longt in radians, MerParts those of
// the latitudes (minutes of arc, as the plan stores them).
struct Rhumb_Leg {
  float Course_rad = 0.0F;  // 0 to under 2 pi
  float Dist_nm = 0.0F;     // unrounded, never negative
};
//
// A leg from or to a pole (At_A_Pole) runs along the meridian of its other
// end: course 180 from the north pole, 000 to it (the reverse at the south
// pole), its length the difference of latitude.
Rhumb_Leg Rhumb_Leg_Between(double Lat1_rad, float MerParts1, double Longt1_rad,
                            double Lat2_rad, float MerParts2, double Longt2_rad);

// The latitude is a pole's, as the plan holds it in single precision.
bool At_A_Pole(double Lat_rad);
// The meridian a leg from (Lat1, Longt1) to a place on Longt2 leaves along:
// its own, or from a pole, where every meridian meets, the meridian of
// where it is bound.
double Leg_Leaving_Longitude(double Lat1_rad, double Longt1_rad, double Longt2_rad);

// Folds a longitude (radians) beyond +/-pi back into -pi..pi by whole turns.
float Fold_Longitude(double Longt_rad);

// A longitude (radians, east positive) as a voyage, sight or settings file
// holds it, read as the meridian it names: a value within two whole turns
// either way (a file may count a longitude on past 180 degrees) is folded
// into -pi..pi and written to Longt_rad. Anything else, not a number or
// further out, is no longitude: false, Longt_rad untouched, and the reader
// takes the file (or the field) as damaged.
bool Longitude_From_File(double stored_rad, float& Longt_rad);

}  // namespace mv
