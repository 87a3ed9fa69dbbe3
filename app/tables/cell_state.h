// The current cell of the main window's table and the cell rectangles of
// the screen shown. The cell model keeps them; the shell stores them in a
// screen's layout engine when the screen is left and resets them when
// another screen comes up.
#pragma once

#include <cstdint>
#include <vector>

#include "magvar/records.h"

namespace mv {

inline std::int32_t Cell_Row = 0;         // data row
inline std::int32_t Cell_Screen_Row = 0;  // row on the screen
inline std::int32_t Cell_Colm = 0;        // display column
inline std::int32_t Cell_Data_Colm = 0;   // data column
inline bool Cell_Focus_Shown = false;     // the focus frame is drawn
inline bool Cell_Editable = false;
inline RECT Cell_Rect{};
// Cell rectangles, (row, display column), in table coordinates.
inline std::vector<std::vector<RECT>> Cell_Data;

}  // namespace mv
