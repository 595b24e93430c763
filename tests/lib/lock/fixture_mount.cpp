/*
 * Tells a test whether its mount is there, looking first for the fixture's .skip file and then for
 * a .mounted marker inside the mount.
 */
#include "fixture_mount.h"

#include <fstream>

#include "support/files.h"
#include "support/platform.h"

namespace zytest {

std::string mounted_here(const std::string& folder) { return host_folder(folder); }

std::string mount_unavailable(const std::string& host_folder, const std::string& mount) {
  const std::string here = mounted_here(host_folder);
  std::ifstream skip(here + "/" + mount + ".skip");
  if (skip) {
    std::string why;
    std::getline(skip, why);
    // An empty reason still needs some text, since an empty result means mounted.
    return why.empty() ? "the fixture mounted nothing at " + host_folder + "/" + mount : why;
  }
  if (!path_exists(here + "/" + mount + "/.mounted"))
    return "nothing mounted at " + host_folder + "/" + mount +
           " (its ctest fixture mounts it: run the test through ctest)";
  return std::string();
}

}  // namespace zytest
