// The column sets of the five general screens: titles, alignments,
// minimum widths, default visibility and widths, display order, and the
// "Reset All Widths" arithmetic.
//
// N is the kind's highest data column; c a data column 0..N, j a display
// position 0..ColmsInUse. Widths are in pixels, by display position.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/settings/user_data.h"
#include "magvar/records.h"

namespace mv {

struct Column_Arrays {
  std::vector<std::vector<std::string>> Titles;     // (0 long | 1 short, c)
  std::vector<std::int32_t> Format;                 // c: 0 left, 1 centred, 2 right
  std::vector<std::vector<std::int32_t>> MinWidth;  // (0 long title shown above, 1 smallest, c)
  std::vector<std::int32_t> Ptr;                    // j -> c, visible first
  std::vector<std::int32_t> Widths;                 // j
  std::vector<bool> Visible;                        // c
  std::int32_t ColmsInUse = -1;                     // visible columns - 1
};

// Text widths in pixels: titles in the heading font, cell samples in the
// table font.
struct Text_Measure {
  std::function<std::int32_t(const std::string&)> Title;
  std::function<std::int32_t(const std::string&)> Cell;
};
// Measures in the shared memory context (Font_Standard, Font_Current).
Text_Measure Screen_Measure();

// The highest data column of a kind word; 0 for a word that is none of
// "AltAz", "Clox", "Splash", "Lunations", "Planets".
std::int32_t Kind_All_Columns(const std::string& kind);

// The data columns that name a kind's rows, which lead every page of a
// printed table too wide for one: the Solar Bodies' date and time (its
// date stands on the first row of each block of five and where the date
// changes, as on the screen). Empty for a kind whose first column shown
// names them.
std::vector<std::int32_t> Row_Naming_Columns(const std::string& kind);

// The usable width of a screen: the working width less 30 and, while the
// vertical scroll bar is hidden, the width of one.
std::int32_t Usable_Width();

// The altitude column's titles by the observer settings.
void Title_Altitude(const User_Data& settings, std::string& long_title, std::string& short_title);

// Titles, formats and minimum widths, then the default widths, visibility
// and order.
Column_Arrays Columns_Set_Text(const std::string& kind, const Text_Measure& measure,
                               std::int32_t usable_width, const User_Data& settings);
void Columns_Set_Widths(const std::string& kind, Column_Arrays& a, std::int32_t usable_width,
                        std::int32_t dr_mode);
void Column_Set_ColmPtr(Column_Arrays& a);

// "Reset All Widths" after the automatic widths (Columns_AutoWidth): spare
// = U less their sum. Spreads the spare over the visible positions.
void Spread_Auto_Widths(std::vector<std::int32_t>& widths, std::int32_t last,
                        const std::vector<std::vector<std::int32_t>>& min_width,
                        const std::vector<std::int32_t>& ptr, std::int32_t usable_width,
                        std::int32_t spare);

// The Clocks table made room for its cells: the event columns (data
// columns 2 to 10) alike as wide as the widest event (one on another date
// in another zone reads "6/ 23:21 Z-4"), the date and zone columns as
// their widest, as drawn (a Sunday without its " *"). Columns are only
// widened; a table wider than the screen scrolls. Widths by display
// position, as Ptr orders them; true when any changed.
bool Widen_Clox_Columns(const std::vector<std::vector<std::string>>& cells,
                        const std::function<std::int32_t(const std::string&)>& measure,
                        std::vector<std::int32_t>& widths, const std::vector<std::int32_t>& ptr);

// The Solar Bodies table made room for its dates and times: the date and
// time columns (data columns 0 and 1), where narrower than their widest
// cell (a time named with its zone, "03:45 Z+13.75"), are widened to it.
// Columns are only widened. Widths by display position, as Ptr orders
// them; true when any changed.
bool Widen_Step_Columns(const std::vector<std::vector<std::string>>& cells,
                        const std::function<std::int32_t(const std::string&)>& measure,
                        std::vector<std::int32_t>& widths, const std::vector<std::int32_t>& ptr);

// The Main screen made room for its cells: a column narrower than its
// widest text as drawn (an event named with its zone, "13:44:56 Z+13.75",
// or the label "Aries @ 12:00 Z+13.75") is widened to it. In the column
// of the times (display position 2) an event's day ("26/ ") stands out to
// the left of the column and takes no room in it. Columns are only
// widened. Widths by display position, as Ptr orders them; true when any
// changed.
bool Widen_Main_Columns(const std::vector<std::vector<std::string>>& cells,
                        const std::function<std::int32_t(const std::string&)>& measure,
                        std::vector<std::int32_t>& widths, const std::vector<std::int32_t>& ptr);

// The Moon Phases table made room for its cells: a column narrower than
// its widest cell (a phase shown with its zone's name, two eclipses in a
// month) is widened to it, as the layout measures its sample cells; the
// room is taken first from what the Eclipses and Month columns (data
// columns 9 and 0) have beyond their minimum and their own cells, so that
// the table stays within `usable_width` while it can.
// Widths by display position, as Ptr orders them; true when any changed.
bool Widen_Lunation_Columns(const std::vector<std::vector<std::string>>& cells,
                            const std::function<std::int32_t(const std::string&)>& measure,
                            std::vector<std::int32_t>& widths,
                            const std::vector<std::vector<std::int32_t>>& min_width,
                            const std::vector<std::int32_t>& ptr, std::int32_t usable_width);

// Cell rectangles (row, display position) for rows 0..last_row under
// heading rectangles.
std::vector<std::vector<RECT>> Build_Label_Rects(const std::vector<RECT>& headings,
                                                 std::int32_t last_row, std::int32_t row_height);

}  // namespace mv
