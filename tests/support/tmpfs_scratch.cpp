#include "support/tmpfs_scratch.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "support/platform.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace zytest {
namespace {

// Under Wine the tests run in the prefix whose d: is the tmpfs: Wine gives
// the figures of a drive's own file system, not of a mount below a drive's
// root.
std::string mount_point() { return as_drive_d(ZY_TMPFS_DIR); }
std::string fixture_folder() { return host_folder(ZY_TMPFS_DIR); }

std::string skip_reason_of_fixture(const std::string& dir) {
  std::ifstream in(dir + ".skip");
  if (!in) return std::string();
  std::string why;
  std::getline(in, why);
  return why.empty() ? "the tmpfs was not mounted" : why;
}

}  // namespace

TmpfsScratch::TmpfsScratch() : dir_(mount_point()) {
  unavailable_ = skip_reason_of_fixture(fixture_folder());
  if (!unavailable_.empty()) return;
  std::error_code error;
  const fs::space_info space = fs::space(dir_ + "/", error);
  if (error || space.capacity != kTmpfsBytes) {
    std::ostringstream why;
    why << "no tmpfs of " << kTmpfsBytes << " bytes at " << dir_ << " (";
    if (error)
      why << error.message();
    else
      why << "capacity " << space.capacity;
    why << "); ctest's fixture entry mounts it";
    unavailable_ = why.str();
    return;
  }
  empty();
}

TmpfsScratch::~TmpfsScratch() {
  if (unavailable_.empty()) empty();
}

void TmpfsScratch::empty() const {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_ + "/", ignored))
    fs::remove_all(entry.path(), ignored);
}

std::string TmpfsScratch::program_scratch() const {
  const std::string scratch = scratch_dir_from(dir_);
  std::error_code ignored;
  fs::create_directories(scratch, ignored);
  return scratch;
}

}  // namespace zytest
