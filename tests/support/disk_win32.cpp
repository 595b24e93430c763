// Disk figures on Windows. Free space is asked of the folder itself: the
// runtime's std::filesystem::space asks of the folder above a name without
// a trailing slash (under Wine another file system where the folder is a
// mount point, and a figure for a folder that does not exist).
// The allocated size of a file is not reported faithfully under Wine (the
// host's block counts are not visible), so that figure stays unknown.
#include <windows.h>

#include "support/disk.h"

namespace zytest {

std::uint64_t free_bytes(const std::string& dir) {
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExA(dir.c_str(), &available, nullptr, nullptr)) return 0;
  return static_cast<std::uint64_t>(available.QuadPart);
}

std::int64_t allocated_bytes(const std::string&) { return -1; }

}  // namespace zytest
