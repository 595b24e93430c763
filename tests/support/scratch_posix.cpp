// Natively "d:/temp" is a relative path: it lies inside the build tree's
// scratch folder, which is the test programs' working directory.
#include "support/scratch.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace zytest {

std::string child_cwd() { return ZY_SCRATCH_ROOT; }

std::string scratch_dir() { return std::string(ZY_SCRATCH_ROOT) + "/" + ZY_SCRATCH_DIR; }

std::string scratch_path(const std::string& name) { return scratch_dir() + "/" + name; }

bool file_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::uint64_t free_scratch_bytes() {
  struct statvfs vfs;
  if (statvfs(scratch_dir().c_str(), &vfs) != 0 && statvfs(ZY_SCRATCH_ROOT, &vfs) != 0) return 0;
  return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

}  // namespace zytest
