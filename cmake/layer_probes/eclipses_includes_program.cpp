// Must not compile: the program's assembly sits above every area it wires
// together, the topmost one included.
#include "program/program_parts.h"
