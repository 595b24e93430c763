// Allocated size of a file on Windows is not reported faithfully under Wine
// (the host's block counts are not visible), so the check is native-only.
#include "lib_test_support.h"

namespace zylibtest {

std::int64_t allocated_bytes(const std::string&) { return -1; }

}  // namespace zylibtest
