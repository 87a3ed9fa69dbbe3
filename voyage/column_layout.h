// A table screen's column layout as undo keeps it: widths per display
// position, visibility per data column, data column per display position;
// for the voyage plan also whether its remarks are shown and the calendar
// of its dates, which its pop-up menu changes as it changes the columns;
// for the Clocks whether their times show seconds, which their columns'
// options change with the columns.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/conventions.h"

namespace mv {

struct Column_Layout {
  std::vector<std::int32_t> Widths;
  std::vector<std::int16_t> Visible;
  std::vector<std::int32_t> Ptr;
  bool Remarks = false;  // the plan's remarks lines shown
  bool Julian = false;   // the plan's dates in the Julian calendar
  bool Seconds = false;  // the Clocks' times to the second
  bool operator==(const Column_Layout&) const = default;
};

// The layout a table screen shows (one with MyColmWidths, MyColmPtr and
// MyColmVisible).
template <class Screen>
Column_Layout Layout_Of(const Screen& screen) {
  Column_Layout l;
  l.Widths = screen.MyColmWidths();
  l.Ptr = screen.MyColmPtr();
  for (bool v : screen.MyColmVisible()) l.Visible.push_back(v ? VB_TRUE : VB_FALSE);
  return l;
}

// The layout's visibility as the screens keep it.
inline std::vector<bool> Visible_Of(const Column_Layout& layout) {
  std::vector<bool> visible;
  visible.reserve(layout.Visible.size());
  for (std::int16_t v : layout.Visible) visible.push_back(v != 0);
  return visible;
}

}  // namespace mv
