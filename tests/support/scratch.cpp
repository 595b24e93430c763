// Platform-neutral part of the scratch-folder helpers.
#include "support/scratch.h"

#include "support/disk.h"

namespace zytest {

std::string printed_scratch_path(const std::string& name) {
  return std::string(ZY_SCRATCH_DIR) + "/" + name;
}

std::uint64_t free_scratch_bytes() {
  const std::uint64_t in_dir = free_bytes(scratch_dir());
  // d:/temp may be missing (a test can remove it); its disk is the root's.
  return in_dir ? in_dir : free_bytes(child_cwd().empty() ? scratch_dir() : child_cwd());
}

std::string scratch_shortage(std::uint64_t bytes_needed) {
  return shortage_message(scratch_dir(), bytes_needed, free_scratch_bytes());
}

}  // namespace zytest
