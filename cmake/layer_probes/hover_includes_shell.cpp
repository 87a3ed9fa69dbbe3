// Must not compile: the hover help sits below the shell that starts it.
#include "app/shell/shell.h"
