// Must not compile: the table engine sits below the hover help, which it
// reaches only through the shell's service slots.
#include "app/hover/hover_help.h"
