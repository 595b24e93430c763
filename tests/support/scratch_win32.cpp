// In the Windows build drive d: is the build tree's scratch folder, so
// "d:/temp" names it from any working directory.
#include "support/scratch.h"

#include <windows.h>

namespace zytest {

std::string child_cwd() { return std::string(); }

std::string scratch_dir() { return ZY_SCRATCH_DIR; }

std::string scratch_path(const std::string& name) { return scratch_dir() + "/" + name; }

bool file_exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::uint64_t free_scratch_bytes() {
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExA((scratch_dir() + "/").c_str(), &available, nullptr, nullptr)) return 0;
  return available.QuadPart;
}

}  // namespace zytest
