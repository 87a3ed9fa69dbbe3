// Must not compile: the computation core does not link the application
// shell, so the shell's headers are out of its reach.
#include "app/shell/shell.h"
