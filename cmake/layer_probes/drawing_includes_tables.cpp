// Must not compile: the shared drawing objects sit below the table engine.
#include "app/tables/table_layout.h"
