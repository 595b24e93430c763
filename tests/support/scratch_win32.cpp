// In the Windows build drive d: is the build tree's scratch folder, so
// "d:/temp" names it from any working directory.
#include "support/scratch.h"

namespace zytest {

std::string child_cwd() { return std::string(); }

std::string scratch_dir() { return ZY_SCRATCH_DIR; }

std::string scratch_dir_from(const std::string&) { return ZY_SCRATCH_DIR; }

std::string scratch_path(const std::string& name) { return scratch_dir() + "/" + name; }

}  // namespace zytest
