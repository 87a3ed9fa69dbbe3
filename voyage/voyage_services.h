// The voyage plan's answers to the shell: its files and their dialogs, undo
// and redo, the speed box and the Clocks screen's ship's-time commands.
#pragma once

#include "app/shell/voyage_commands.h"

namespace mv {

// Puts the plan's screen into the shell (its cell editing and refresh).
// Called once at start-up, before the main window loads.
void Use_Voyage_Services();

// What the voyage plan answers when the shell asks (program/ binds it).
Voyage_Commands& Voyage_Plan_Commands();

}  // namespace mv
