// Natively "d:/temp" is a relative path: it lies inside the build tree's
// scratch folder, which is the test programs' working directory, or inside
// the folder that ZYTEST_SCRATCH_ROOT names (runs that write only a few
// bytes keep to a memory file system there).
#include "support/scratch.h"

#include <cstdlib>

namespace zytest {

std::string child_cwd() {
  const char* root = std::getenv("ZYTEST_SCRATCH_ROOT");
  return root && *root ? root : ZY_SCRATCH_ROOT;
}

std::string scratch_dir() { return scratch_dir_from(child_cwd()); }

std::string scratch_dir_from(const std::string& cwd) { return cwd + "/" + ZY_SCRATCH_DIR; }

std::string scratch_path(const std::string& name) { return scratch_dir() + "/" + name; }

}  // namespace zytest
