// Must not compile: the star catalogue sits below the screens.
#include "screens/general_form.h"
