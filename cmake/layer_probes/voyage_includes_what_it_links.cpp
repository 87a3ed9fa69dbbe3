// Must compile: the voyage plan's cell editing calls the shared editor and
// the current-cell model of the rooms below it.
#include "app/editor/editor.h"
#include "app/shell/cell_model.h"
#include "voyage/plan_cell_edit.h"
