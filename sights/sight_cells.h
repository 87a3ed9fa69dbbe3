// The texts of a sight column's value cells: the sextant altitude and
// observed azimuth as entered, and the intercept, bearing and position-line
// direction of the chosen candidate. The Sights window draws them into its
// cells; a cell whose text is empty is drawn empty (framed, white).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "platform/gdi.h"
#include "sights/sight_records.h"

namespace mv {

struct Sight_AltAz_Texts {
  std::string Alt;  // "30° 12'.3" once entered
  std::string Az;   // "045°.0" once entered (359.96 shows as "360°.0")
};
// Empty texts for a column without data, whatever AltSet and AzSet say.
Sight_AltAz_Texts Sight_AltAz_Cell_Texts(const Sight_Data& sight);

struct Sight_Result_Texts {
  std::string Intercept;  // "12'.3 towards", "Nil "
  std::string Bearing;    // "045°.0 T"
  std::string PosLine;    // "135°/ 315°"
};
// Column `column`'s result texts: the chosen candidate's when the sight is
// in use, else all three empty (so a sight that falls out of use shows
// empty cells).
Sight_Result_Texts Sight_Result_Cell_Texts(const Sight_Set& set, std::int32_t column);

// Where the Sights window keeps its cells: the band bitmaps the cells are
// drawn into, each column's cell rectangles (band coordinates), the bands'
// places in the window, the scroll position and the window's invalidation.
struct Sight_Cells_Layout {
  Bitmap Grid_Bitmap;       // altitude and azimuth cells
  Bitmap Result_Bitmap;     // intercept, bearing and position-line cells
  Bitmap Fix_Label_Bitmap;  // the position bar
  std::vector<RECT> Alt_Rects, Az_Rects, Intercept_Rects, Bearing_Rects, PosLine_Rects;
  RECT Result_Band{};       // the result band in the window (its Top places the band)
  RECT Fix_Label_Rect{};    // the position bar in the window
  RECT Fix_Kind_Rect{};     // the fix-kind text in the position bar
  std::int32_t HScroll = 0; // scroll position, pixels
  std::int32_t VScroll = 0;
  std::function<void(const RECT&)> Invalidate;  // window area to repaint, not erased
};

// Redraw the altitude and azimuth cells of one column, or of every column
// with `all`: white, framed with a sunken edge, the values right-aligned in
// the bold font. The caller invalidates.
void Paint_AltAz(Sight_Cells_Layout& layout, const Sight_Set& set, std::int32_t column, bool all);

// Redraw the intercept, bearing and position-line cells of one column (or
// all): cleared, then the chosen candidate's texts when the sight is in use;
// the cells are invalidated.
void Paint_ITP_Labels(Sight_Cells_Layout& layout, const Sight_Set& set, std::int32_t column, bool all);

// Decide the kind of fix (Type_Of_Fix) and draw it into the position bar.
void Paint_Fix_Kind(Sight_Cells_Layout& layout, const Sight_Set& set);

}  // namespace mv
