// Must not compile: the Find Star dialog sits below the data screens.
#include "screens/general_form.h"
