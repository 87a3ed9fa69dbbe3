// A solar eclipse on the world map: the shadow at the chosen instant with
// the night region, or, in path mode, the shadow of every minute from first
// to last contact merged into the eclipse's track; and its marks, the Sun's
// marker and name at the instant, or the times of the central path. The
// shadows are drawn into the map context on whatever layer its caller
// selected, at the current map size and scales; the marks over the finished
// picture (Put_Eclipse_Map), where they keep their red whatever lies below.
#pragma once

#include <cstdint>

#include "eclipses/eclipse_records.h"
#include "platform/gdi.h"

namespace mv {

void Draw_Solar_Eclipse_Map();

// The marks of the selected solar eclipse drawn on `dc`, the map's top left
// at `origin`, in the context's font.
void Draw_Solar_Eclipse_Marks(Dc& dc, POINTAPI origin);

// The shadow of the selected solar eclipse at instant t (UT): the stored
// slot when t is one of the stored times, else interpolated between the
// two slots around it.
void Solar_Shadow_At(double t, Shadow_Elements& out);

// The three time marks of the central path (start, maximum, end).
void Draw_Path_Time_Labels(Dc& dc, POINTAPI origin);

// An eight-armed star at (x, y) in the context's pen; returns the offset at
// which its label stands.
std::int32_t Draw_Cross_Marker(Dc& dc, const std::int32_t& x, const std::int32_t& y);

}  // namespace mv
