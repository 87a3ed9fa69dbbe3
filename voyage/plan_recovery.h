// The plan's recovery copy: the plan's work not saved (its changes, and
// ship's time set in the Clocks and not applied to it) kept when the
// program is ended with nobody to ask, and offered back at the next start.
#pragma once

namespace mv {

// Lets the program keep the plan's unsaved changes in a recovery copy when
// it is ended with nobody to ask, and offer them back at the next start:
// taken back, the plan is the changed plan, unsaved, under its own file
// name, and the Voyage screen shows it.
void Keep_Recovery_Of_Plan();
// The plan holds changes not saved, or ship's time set in the Clocks is
// not applied to it: the work its recovery copy keeps.
bool Plan_Work_Unsaved();
// Where the plan's work has just been settled otherwise than by a save
// (ship's time taken from the plan or let go): this run's recovery copies
// of the plan go when nothing of it is left unsaved.
void Plan_Recovery_Settled_If_Saved();

}  // namespace mv
