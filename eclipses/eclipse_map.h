// The eclipse world map's projection, and the shadow between the stored
// instants of a solar eclipse. The map is a Mercator picture of 1418 x 970
// map units (pixels of the stored picture): 3.9388888 units a degree of
// longitude, Greenwich at column 665, the equator at row 510, 15.2412405
// minutes of meridional parts a unit down. The scales turn map units into
// device pixels of whatever surface the map is drawn on.
#pragma once

#include <cstdint>

#include "core/positions.h"
#include "eclipses/eclipse_records.h"
#include "platform/gdi.h"

namespace mv {

// Size of the map's drawing surface in device pixels and device pixels per
// map unit; set together by whoever prepares a surface to draw on.
inline std::int32_t Eclipse_Map_Width = 1418;
inline std::int32_t Eclipse_Map_Height = 970;
inline float Eclipse_Map_Scale_X = 1.0f;  // Eclipse_Map_Width / 1418
inline float Eclipse_Map_Scale_Y = 1.0f;  // Eclipse_Map_Height / 970

// Sets the surface size and both scales at once.
void Set_Eclipse_Map_Size(std::int32_t width, std::int32_t height);

// Device x of a longitude (degrees, east positive). Longitudes within
// [-168.5, 191.5] after at most one turn either way; the column is clamped
// to the picture.
std::int32_t Eclipse_Map_X(float lon_deg);

// Device y of a latitude (degrees, north positive); not clamped: beyond
// about 78.2 N the row is negative, beyond about 75.3 S it exceeds the
// picture.
std::int32_t Eclipse_Map_Y(const float& lat_deg);

// The map as the screen shows it and the page prints it, its top left at
// (x, y) of `dest` (a palette bitmap, white there): the drawing layer
// `layer` (shadows, night), then the world map `base` (coastlines, the
// screen's frame) laid over it in its own colours, both of the map's size;
// then, for a solar eclipse, its marks drawn over them, which keep their red
// on a coastline, the frame or a hatching. A coastline thus keeps its colour
// over every shade: mixed with them by palette index it came out in colours
// no layer has (grey 153 and grey 102 of the night make index 15, yellow).
// With `margin` above 0 (on paper, where the shades are hatchings of the
// coastlines' own black) the layer is cleared that many dots either side of
// each coastline, so that it reads as a line and not as part of the hatch.
// The context's font, pen, colours and background mode are left as they
// were.
void Put_Eclipse_Map(Dc& dest, std::int32_t x, std::int32_t y, const Bitmap& base, const Bitmap& layer,
                     std::int32_t margin = 0);

// A body's position a fraction f of the way from a to b: the hour angle
// always growing, the right ascension the short way across 0, declination
// and distance straight.
Body_Position Interpolate_Position(const Body_Position& a, const Body_Position& b, double f);

// The shadow a fraction frac of the way from a to b: the Sun and the Moon
// interpolated, the cones worked out again from them.
void Shadow_Elements_Interpolated(double frac, const Shadow_Elements& a, const Shadow_Elements& b,
                                  Shadow_Elements& out);

}  // namespace mv
