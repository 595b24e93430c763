// A library that the stub libzyntra-7 of the dependency rows needs. It lies
// in a folder of its own, where a program's loader looks only when told to.
#include "stub_dependency.h"

const char* zystub_dependency_text() { return "stub"; }
