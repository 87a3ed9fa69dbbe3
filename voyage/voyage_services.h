// The voyage plan's answers to the shell: its files and their dialogs, undo
// and redo, the speed box, the Clocks screen's ship's-time commands and the
// start of a cell edit.
#pragma once

#include "app/shell/voyage_commands.h"

namespace mv {

// What the voyage plan answers when the shell asks (program/ binds it).
Voyage_Commands& Voyage_Plan_Commands();

}  // namespace mv
