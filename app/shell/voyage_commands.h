// What the shell asks of the voyage plan, which sits above it: the plan's
// files, its undo rings, the speed box of its screen, the ship's-clock
// commands along it and the edits of its cells. The voyage area answers; program/ binds it at start-up.
#pragma once

#include <string>

#include "platform/seam.h"

namespace mv {

class Voyage_Commands {
 public:
  virtual ~Voyage_Commands() = default;
  // Reads the plan file at `path` and makes it the current plan; false when
  // it could not be read as a plan (the user has been told, the plan shown
  // stays).
  virtual bool Load_Voyage_File(const std::string& path) = 0;
  // The same for the default plan at the start, where no plan is shown
  // yet: one that cannot be read is reported so (the start then begins a
  // new plan).
  virtual bool Load_Default_Plan_At_Start(const std::string& path) { return Load_Voyage_File(path); }
  // The "Open Voyage File" dialog: the path chosen, "" when cancelled.
  virtual std::string Open_Voyage_Dialog() = 0;
  // Saves the plan to its own file; false when that failed (the user has
  // been told).
  virtual bool Save_Voyage_File() = 0;
  // Asks for a file name and saves the plan there; false when cancelled or
  // failed.
  virtual bool Save_Voyage_As() = 0;
  // File > New on the plan's screen: asks about unsaved changes, then
  // empties the plan; false when cancelled (or the screen is not made yet).
  virtual bool New_Plan_Asking() = 0;
  // The undo and redo rings: made empty at start-up; one step back; one
  // step forward; all dropped after another plan replaced the one shown.
  virtual void Undo_Init() = 0;
  virtual void Undo_Undo() = 0;
  virtual void Undo_Redo() = 0;
  virtual void Undo_Start_Afresh() = 0;
  // Redraws the speed box above the plan's table (nothing while the plan's
  // screen is not made).
  virtual void Paint_Speed() = 0;
  // The Clocks screen's commands, each in voyage mode alone: the ship's
  // time along the plan calculated; the clocks' zones applied to the plan;
  // the zones set in the Clocks dropped for the plan's own.
  virtual void Clox_Calculate_Ship_Time() = 0;
  virtual void Clox_Apply_To_Voyage_Plan() = 0;
  virtual void Clox_Take_Ship_Time_From_Plan() = 0;
  // Ship's time set in the Clocks and not applied to the plan: work not
  // saved anywhere, which Apply to Voyage Plan keeps.
  virtual bool Ship_Time_Unapplied() = 0;
  // The zones set in the Clocks let go of: the plan's own again, and the
  // plan's recovery copy gone where nothing else of it is unsaved.
  virtual void Ship_Time_Let_Go() = 0;
  // An edit of the current cell (Cell_Row, Cell_Data_Colm of the plan's or
  // the clocks' table) starts: keeping the cell's value, the caret at its
  // end; or replacing it with the character `key_ascii` typed (0: an empty
  // field). Nothing for a cell that cannot be edited.
  virtual void Cell_Edit_Start_Append() = 0;
  virtual void Cell_Edit_Start_Replace(int key_ascii) = 0;
};

inline Seam<Voyage_Commands> Plan_Commands{"Voyage_Commands"};

}  // namespace mv
