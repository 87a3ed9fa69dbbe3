// Must not compile: the shared editor and its fields know nothing of the
// table windows that own their edits.
#include "app/tables/table_layout.h"
