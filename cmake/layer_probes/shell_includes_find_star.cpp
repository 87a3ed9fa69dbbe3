// Must not compile: the shell opens the Find Star dialog through its
// service slot; the dialog sits above it.
#include "catalogue/find_star/find_star.h"
