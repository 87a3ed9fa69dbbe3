// Drawing of the star chart into the atlas's off-screen bitmap, from the
// plot list of the projections (atlas/atlas_geometry.h): grid, constellation
// guide lines, stars and bodies, constellation labels, designations and
// star names, in that order, later layers over earlier ones.
//
// The chart bitmap is a 4-bit palette bitmap with the program's dark
// palette (index 0 black); every colour drawn is one of that palette.
#pragma once

#include <cstdint>

#include "atlas/atlas_geometry.h"
#include "platform/gdi.h"

namespace mv {

// The chart's context and bitmap (Atlas_Bmp_Width x Atlas_Bmp_Height).
extern Dc Atlas_DC;
extern Bitmap Atlas_Bitmap;
// 3-pixel grey pen of the frame circle and the zoomed chart's pole lines.
extern Pen Atlas_Grey_Pen;

// Makes (again) the context, the bitmap of the current size and the pen.
void Create_Atlas_Chart_Bitmap();
void Delete_Atlas_Chart_Bitmap();

// Clears the bitmap and draws every layer the view flags ask for.
void Draw_Atlas_Chart();

void Draw_Equatorial_Grid();
void Draw_Circular_Grid();
void Draw_Constellation_Guides();
void Draw_Stars();
void Draw_Sun_Moon_Planets();
void Draw_Star_Designations();
void Draw_Star_Names();

// A circle of radius r about (cx, cy) on `dc` in its pen in force, as far
// as it passes over the area (0, 0)-(width, height). One within the area is
// the ellipse of the box (cx - r, cy - r)-(cx + r + box_extra, cy + r +
// box_extra); one that reaches past it is drawn as the chords over the area
// alone, each within a quarter pixel of the circle. An ellipse costs about
// as much as filling its box, however little of it shows, and one far
// larger than the area is drawn in curves that stray from the circle by
// pixels.
void Draw_Circle_Over(Dc& dc, std::int32_t cx, std::int32_t cy, std::int32_t r, std::int32_t width,
                      std::int32_t height, std::int32_t box_extra);

// Calls draw(x) at a plotted column x and, on the zoomed equatorial chart,
// at every copy one turn of right ascension further right while it is
// inside the bitmap: where a star, a name or a label is drawn again.
template <class F>
void With_Wrap(std::int32_t x, F draw) {
  draw(x);
  if (!Is_True(Atlas_Equatorial) || Atlas_Zoom <= 1) return;
  const double wrap = static_cast<float>(Two_Pi / Atlas_Scale);
  if (wrap < 1) return;
  for (x = To_Long(x + wrap); x < Atlas_Bmp_Width; x = To_Long(x + wrap)) draw(x);
}

// Disc size of a plotted brightness: 11 (brightest) down to 3 for white
// discs, 2 and 1 for grey discs, 0 a 2 x 2 square, below 0 one pixel.
int Star_Disc_Size(float brightness);

}  // namespace mv
