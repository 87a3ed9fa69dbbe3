// Must not compile: the table engine sits below the hover help, which the
// shell above them both connects.
#include "app/hover/hover_help.h"
