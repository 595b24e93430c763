/*
 * Gives a variable empty text through setenv, replacing any old value.
 */
#include <stdlib.h>

#include "unit_support.h"

namespace zytest {

bool set_empty_variable(const char* name) { return setenv(name, "", 1) == 0; }

}  // namespace zytest
