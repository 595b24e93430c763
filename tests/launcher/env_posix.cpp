/*
 * Sets a variable to an empty value, replacing any old one.
 */
#include <stdlib.h>

#include "launcher_test_support.h"

namespace launcher_test {

bool set_empty_variable(const char* name) { return setenv(name, "", 1) == 0; }

}  // namespace launcher_test
