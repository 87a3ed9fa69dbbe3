// Must compile: the core reaches its own headers and those of what it
// links (the conventions, the theories, the magnetic variation library).
#include "core/calendar.h"
#include "magvar/records.h"
#include "platform/conventions.h"
#include "theory/earth_moon/earth_moon.h"
#include "theory/planets/planet_theory.h"
