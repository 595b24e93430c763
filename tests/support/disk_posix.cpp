// Allocated size of a file natively: the block count stat(2) reports.
#include <sys/stat.h>

#include "support/disk.h"

namespace zytest {

std::int64_t allocated_bytes(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_blocks) * 512;
}

}  // namespace zytest
