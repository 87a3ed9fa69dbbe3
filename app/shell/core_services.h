// The computation core plugged into the shell, and the shell's own uses of
// the core that need the program's settings or clock.
#pragma once

namespace mv {

// Hands the core what it asks of the system (zones, locale, magnetic
// models) and the catalogue what it asks of the program. Once at start-up.
void Use_Core_Services();

// The system clock as days since J2000.0 (UT).
double Now_J2000();

// Starts an empty plan at the present moment in the program's zone in
// force, at the settings' speed.
void New_Voyage_Plan_Now();

}  // namespace mv
