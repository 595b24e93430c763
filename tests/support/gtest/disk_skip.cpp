/*
 * Reads the environment afresh at each call; unset or "true" counts as not required.
 */
#include "support/disk_skip.h"

#include <cstdlib>
#include <cstring>

namespace zytest {

bool big_cases_required() {
  const char* value = std::getenv("ZY_REQUIRE_BIG");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace zytest
