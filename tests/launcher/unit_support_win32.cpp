#include "unit_support.h"

namespace zytest {

// The runtime's _putenv removes a variable given an empty value, and its
// getenv reads only what _putenv keeps, so no variable can be set but empty.
bool set_empty_variable(const char*) { return false; }

}  // namespace zytest
