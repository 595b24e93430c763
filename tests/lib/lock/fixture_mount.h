// Folders that a ctest fixture mounted on the host before these tests (and
// unmounts after them), given as host paths when the tree was configured.
// Where the fixture could not mount <folder>/<mount>, it wrote the reason
// to <folder>/<mount>.skip.
#ifndef ZY_TESTS_LIB_FIXTURE_MOUNT_H
#define ZY_TESTS_LIB_FIXTURE_MOUNT_H

#include <string>

namespace zytest {

// The host folder as this process names it (under Wine, by drive Z:).
std::string mounted_here(const std::string& host_folder);

// Empty when the fixture mounted host_folder/<mount>; else why not, for
// GTEST_SKIP.
std::string mount_unavailable(const std::string& host_folder, const std::string& mount);

}  // namespace zytest

#endif
