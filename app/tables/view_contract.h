// The view contract: what the main window, the cell model and the other
// windows may ask of a screen's content object and of its table layout
// engine. Nothing outside the content classes knows more of a screen than
// this, so any object answering these members can be a screen. Members have
// harmless defaults so that a screen implements only what it shows.
#pragma once

#include <string>
#include <vector>

#include "magvar/records.h"

namespace mv {

class Layout_Engine {
 public:
  virtual ~Layout_Engine() = default;

  // The table state the shell stores when a screen is left, restored by
  // Restore_Layout when it comes back.
  long MyHScroll = 0;       // first column shown, pixels
  long MyVScroll = 0;       // first row shown
  long MyTrueRow = 0;       // current cell: data row
  long MyApparentRow = 0;   //   row on the screen
  long MyTrueColm = 0;      //   data column
  long MyApparentColm = 0;  //   display column

  // Brings the stored scroll position and current cell back and publishes
  // the screen's layout and scroll records for the main window.
  virtual void Restore_Layout() {}
  // Recomputes the scroll records from the stored state.
  virtual void SetScrollBars() {}

  virtual bool Resizing() const { return false; }
  virtual bool HighlightingAll() const { return false; }
  virtual bool HighlightingRows() const { return false; }
  virtual bool HighlightingColumns() const { return false; }
  virtual void Resize_End() {}
  virtual void Highlight_All(bool) {}
  virtual void Highlight_Row_Engine(bool) {}
  virtual void Highlight_Column_Engine(bool) {}

  // Printing of the table and of the Moon Phases screen's eclipse.
  virtual void mnuPrint() {}
  virtual void mnuPrint_Eclipse() {}
  // A click on an entry of the Insert Column submenu.
  virtual void mnuInsert(const std::string& /*caption*/) {}

  // One heading rectangle per column, in the horizontal bar's pixels.
  virtual std::vector<RECT> MyHeadingRect() const { return {}; }
};

class Screen_Content {
 public:
  virtual ~Screen_Content() = default;

  // The screen's layout engine.
  virtual Layout_Engine& MyForm() = 0;
  // The kind word ("Splash", "AltAz", "Clox", "Lunations", "Planets",
  // "NavPlan").
  virtual std::string ClassType() const = 0;
  // Recomputes for the current time and settings, draws, and sets
  // Current_Kind to the kind word.
  virtual void Load() = 0;
  // Recomputes and redraws everything.
  virtual void Force_Update() {}
  // Recomputes the table for the screen's dates and redraws it.
  virtual void CalcDates() {}
  // Carries out a command of the table pop-up menu.
  virtual void Menu_PopUp(bool /*rows_highlighted*/, const std::string& /*caption*/) {}
  // The cell rectangles, (row, display column), in table coordinates.
  virtual std::vector<std::vector<RECT>> MyLabelsRect() const { return {}; }
  // The cell texts, (row, data column).
  virtual std::vector<std::vector<std::string>> MyDataLabels() const { return {}; }
  // The screen shows its dates in the Julian calendar.
  virtual bool JulDates() const { return false; }
};

}  // namespace mv
