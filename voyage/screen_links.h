// What the voyage code needs of the voyage-plan screen and of the main
// window: a few replaceable entries. Their defaults reach the screen
// through the view contract (CalcDates) and the shell (Current_Kind, the
// Screen menu, the Undo menu items); the plan screen plugs its own entries
// in (its columns), and tests replace them to watch. The Clocks screen, a
// general table screen of the layer below, is called directly
// (voyage/clocks_screen.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/day_sources.h"

namespace mv {

// A table screen's column layout: widths per display position, visibility
// per data column, data column per display position.
struct Column_Layout {
  std::vector<std::int32_t> Widths;
  std::vector<std::int16_t> Visible;
  std::vector<std::int32_t> Ptr;
  bool operator==(const Column_Layout&) const = default;
};

struct Plan_Screen_Link {
  // The screen's content object exists (it has been shown once).
  std::function<bool()> Exists;
  std::function<Column_Layout()> Get_Layout;
  // Takes a layout without drawing; and takes it and redraws the grid.
  std::function<void(const Column_Layout&)> Set_Layout;
  std::function<void(const Column_Layout&)> Redraw_Layout;
  // Recomputes the plan (legs, texts) and redraws.
  std::function<void()> CalcDates;
  std::function<void()> Columns_Set_Working_Arrays;
  std::function<void()> Test_Wpts_Valid;
};

struct Voyage_Shell_Link {
  // Kind word of the screen shown ("NavPlan", "Clox", ...).
  std::function<std::string()> Current_Kind;
  // Shows a screen of the Screen menu (1 Clocks, 5 Voyage).
  std::function<void(int index)> Show_Screen;
  // Enables the Undo and Redo menu items.
  std::function<void(bool undo, bool redo)> Set_Undo_Menus;
  // Raises the main window, so that a screen shown from another window
  // (the plan after a fix was put into it) is seen at once.
  std::function<void()> Bring_Main_To_Front;
};

Plan_Screen_Link& Plan_Screen();
Voyage_Shell_Link& Voyage_Shell();

// Puts every entry back to its default.
void Reset_Voyage_Links();

}  // namespace mv
