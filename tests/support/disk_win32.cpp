// Allocated size of a file on Windows is not reported faithfully under Wine
// (the host's block counts are not visible), so the figure stays unknown.
#include "support/disk.h"

namespace zytest {

std::int64_t allocated_bytes(const std::string&) { return -1; }

}  // namespace zytest
