// Must not compile: the sights read and store the settings record
// (app/settings/user_data.h), but reading and writing the settings file is
// the shell's alone.
#include "app/shell/user_settings.h"
