// The position lines of the sights in use, the fix where they cross, and
// the confidence ellipse of that fix. The plotting sheet and the printed
// sights page call the three steps in order on every redraw.
//
// Offsets are worked in seconds of arc, x towards east, y towards north,
// origin at the plotting sheet's reference position (Sight_DR); the sheet
// turns them into pixels only to draw them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sights/sight_records.h"

namespace mv {

// One column per sight column: row 0 the bearing (degrees), row 1 the
// intercept in degrees (positive = away), row 2 1.0 when the sight takes
// part, else 0.
using Line_Table = std::vector<std::array<double, 3>>;

// The factors of the ellipse sizes Large, Medium and Small:
// sqrt(-2 ln(1 - P)) for P = 0.98, 0.90 and 0.67, to single precision.
inline constexpr float Ellipse_Size_Factor[3] = {2.797149896621704F, 2.145966053009033F, 1.489068627357483F};

// Fills the table from the sights in use, replaces nearly parallel pairs
// (within 10 degrees of each other or of opposite bearings) by their mean
// line, and returns the number of well-cutting pairs of the last pass.
std::int32_t Build_Position_Line_Table(const std::vector<Sight_Data>& sights, Line_Table& table);

// The mean of the crossing points of every pair of distinct lines (the
// midpoint of the two foot points for a nearly parallel pair) as an offset
// from the reference position: dlat north and ddep east, radians of a
// great circle. One line alone gives its foot point; no line, 0 and 0.
// Worked from the lines themselves, whatever the scale the sheet is drawn
// at.
void Intersect_Position_Lines(const Line_Table& table, float& dlat, float& ddep);

// The semi-axes a (in direction theta, radians from north through east)
// and b (perpendicular), minutes of arc, from the residuals of the sights
// in use (sights, with the chosen candidates' bearings and intercepts)
// about the fix dlat/ddep (radians, as Intersect_Position_Lines gives it),
// scaled by the factor of `size` (0 Large, 1 Medium, 2 Small; anything
// else Large). Outputs are left unchanged, and false returned, with fewer
// than three sights in use or when their bearings leave the fix undefined
// (all parallel).
bool Calc_Confidence_Ellipse(const std::vector<Sight_Data>& sights, float dlat, float ddep, std::int32_t size,
                             float& a, float& b, float& theta);

}  // namespace mv
