// Must not compile: the platform layer sits below the magnetic variation
// library and does not link it.
#include "magvar/records.h"
