// Must not compile: the shell opens the Find Star dialog through its
// interface for the other windows, which the program binds; the dialog
// sits above it.
#include "catalogue/find_star/find_star.h"
