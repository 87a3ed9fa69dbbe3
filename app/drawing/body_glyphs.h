// The small pictures of the Sun, Moon and planets used by the star atlas
// and by printing: one bitmap, 12 x 16 pixels, black on white, for each
// entry of the star and body table's solar-system rows (0 and 1 the Sun's
// limbs, 2 and 3 the Moon's, 4 Mercury .. 11 Pluto).
#pragma once

#include <vector>

#include "platform/gdi.h"

namespace mv {

inline constexpr int Body_Glyph_Width = 12, Body_Glyph_Height = 16;

// Empty until the first activation of the main window.
extern std::vector<Bitmap> Body_Glyph_Bitmaps;

// Makes the twelve bitmaps; the two Sun entries share one picture and the
// two Moon entries another.
void Create_Icon_Bitmaps();
// Deletes them (shut-down).
void Delete_Icon_Bitmaps();

}  // namespace mv
