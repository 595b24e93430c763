// On a file system without locks the library could not keep a second
// writer out, so it does not write there: a create or an open for writing
// is refused with ENOLCK ("No locks available") and leaves the file as it
// was; an open for reading takes no lock and works.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "lockless.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/row_name.h"
#include "syscall_hooks.h"

namespace zytest {
namespace {

class Lockless : public ::testing::TestWithParam<NoLockError> {};

TEST_P(Lockless, NoWriterIsLetIn) {
  TempDir tmp;
  const std::string path = tmp.path("lockless.zy");
  int id, dim, var;
  ASSERT_ZY(zy_create(path.c_str(), 0, &id));
  ASSERT_ZY(zy_def_dim(id, "n", 3, &dim));
  ASSERT_ZY(zy_def_var(id, "v", ZY_TYPE_BYTE, 1, &dim, &var));
  ASSERT_ZY(zy_close(id));
  const std::vector<unsigned char> before = read_bytes(path);
  make_locks_fail(GetParam().code);
  EXPECT_EQ(ENOLCK, zy_create(path.c_str(), 0, &id));
  EXPECT_EQ(ENOLCK, zy_open(path.c_str(), ZY_MODE_WRITE, &id));
  EXPECT_EQ(before, read_bytes(path)) << "a refused create truncates nothing";
  EXPECT_EQ(ZY_OK, zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  zy_test_reset_syscalls();
  EXPECT_EQ(ZY_OK, zy_close(id));
  EXPECT_STREQ("No locks available", zy_strerror(ENOLCK));
}

INSTANTIATE_TEST_SUITE_P(LockError, Lockless, ::testing::ValuesIn(no_lock_errors()),
                         zytest::RowName());

}  // namespace
}  // namespace zytest
