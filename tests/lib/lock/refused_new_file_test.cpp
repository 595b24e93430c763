// A create refused after it made a new file (here by a file system without
// locks) removes that file again: the name is free as before, so a later
// create that must not replace anything still succeeds. An existing file is
// never removed (lockless_test.cpp: it stays as it was).
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <tuple>

#include "common/zy_test_util.h"
#include "lockless.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

class RefusedNewFile : public ::testing::TestWithParam<std::tuple<NoLockError, int>> {};

TEST_P(RefusedNewFile, IsRemovedAgain) {
  const NoLockError error = std::get<0>(GetParam());
  const int mode = std::get<1>(GetParam());
  TempDir tmp;
  const std::string path = tmp.path("new.zy");
  make_locks_fail(error.code);
  int id = -1;
  EXPECT_EQ(ENOLCK, zy_create(path.c_str(), mode, &id));
  zy_test_reset_syscalls();
  EXPECT_FALSE(path_exists(path)) << "the refused create left its file";
  EXPECT_TRUE(tmp.entries().empty());
  ASSERT_ZY(zy_create(path.c_str(), ZY_MODE_NOCLOBBER, &id));
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedNewFile,
                         ::testing::Combine(::testing::ValuesIn(no_lock_errors()),
                                            ::testing::Values(ZY_MODE_OVERWRITE,
                                                              ZY_MODE_NOCLOBBER)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  (std::get<1>(p.param) == ZY_MODE_NOCLOBBER ? "_NoClobber"
                                                                             : "_Overwrite");
                         });

}  // namespace
}  // namespace zytest
