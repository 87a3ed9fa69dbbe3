// The Moon's shadow on the world map: a penumbral or umbral circle of the
// shadow plane (through the Earth's centre, perpendicular to the Sun's
// direction) turned, one sample a degree, into a ring of map points where
// that part of the shadow falls on the WGS-84 ellipsoid, and the ring filled
// so that a shadow cut by the map's date-line edge or wrapped round a pole
// is filled as the right shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "eclipses/eclipse_records.h"
#include "magvar/records.h"
#include "platform/gdi.h"

namespace mv {

// Radius of the limb circle of the outline, km (40.67 km above the equator).
inline constexpr double Shadow_Limb_Radius = 6418.806521269827;

// Where a shadow circle of radius r (km) about the axis point of Map_Shadow
// crosses the limb circle: the half-angle at the Earth's centre and at the
// shadow centre, radians. A circle wholly outside leaves both alone; one
// wholly inside gives 2 pi for both.
void Shadow_Limb_Angles(const float& r, float& angle_at_centre, float& angle_at_shadow);

// A point of the shadow plane (X east, Y north, km) to the map, for the Sun
// at declination dec and Greenwich hour angle gha. With the ellipsoid step
// the distance from the sub-solar point is taken against the local radius.
POINTAPI Shadow_Plane_To_Map(double X, double Y, bool ellipsoid, double dec, double gha);
// The same from an azimuth (from north through east) and a zenith
// distance about the sub-solar point.
POINTAPI Shadow_Azimuth_To_Map(double A, double z, double dec, double gha);

// The ring of map points (0..360) of shadow kind 0 (penumbra) or 1 (umbra)
// of the shadow s, as Shadow_Outline_On_Map fills it; false, ring left
// alone, when that shadow misses the Earth. Reads no other state than the
// panel mode and the map's scale, so rings of many instants can be made
// side by side.
bool Shadow_Ring(const Shadow_Elements& s, std::int32_t kind, std::vector<POINTAPI>& ring);

// Draws the shadow kinds from..to (0 penumbra, 1 umbra) of Map_Shadow into
// the map context.
void Shadow_Outline_On_Map(const std::int32_t& from, const std::int32_t& to);

// The shapes that fill a closed ring (points 0..n, n+1 points) on the map:
// the ring itself, or where it crosses the date-line edge, the pieces it
// is cut into at the map's side edges (a ring round a pole closed along
// the map's top or bottom). The ring may be changed.
std::vector<std::vector<POINTAPI>> Map_Polygon_Pieces(std::vector<POINTAPI>& ring, std::int32_t n);

// Fills a closed ring (points 0..n, n+1 points) on the map, cutting it at
// the map's side edges where it crosses the date-line edge. Black for the
// umbra, grey 204 for the penumbra (borderless in path mode). Leaves
// Pen_Black and Brush_Null selected. The ring may be changed.
void Fill_Map_Polygon(Dc& dc, std::vector<POINTAPI>& ring, const std::int32_t& n, const bool& is_umbra);

}  // namespace mv
