// Natively "d:/temp" is a relative path: it lies inside the build tree's
// scratch folder, which is the test programs' working directory.
#include "support/scratch.h"

namespace zytest {

std::string child_cwd() { return ZY_SCRATCH_ROOT; }

std::string scratch_dir() { return std::string(ZY_SCRATCH_ROOT) + "/" + ZY_SCRATCH_DIR; }

std::string scratch_path(const std::string& name) { return scratch_dir() + "/" + name; }

}  // namespace zytest
