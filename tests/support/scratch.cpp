// Platform-neutral part of the scratch-folder helpers.
#include "support/scratch.h"

#include <cstdio>

namespace zytest {

std::string printed_scratch_path(const std::string& name) {
  return std::string(ZY_SCRATCH_DIR) + "/" + name;
}

std::string scratch_shortage(std::uint64_t bytes_needed) {
  const std::uint64_t free_bytes = free_scratch_bytes();
  if (free_bytes >= bytes_needed) return std::string();
  char text[512];
  std::snprintf(text, sizeof text, "needs %.2f GB free in %s, only %.2f GB free",
                static_cast<double>(bytes_needed) / 1e9, scratch_dir().c_str(),
                static_cast<double>(free_bytes) / 1e9);
  return text;
}

}  // namespace zytest
