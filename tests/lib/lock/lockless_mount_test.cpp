// On a real file system without locks (lockless_fs: a FUSE passthrough
// whose lock calls fail with ENOLCK or EOPNOTSUPP) a second writer could
// not be kept out, so none is let in, natively and under Wine (where the
// lock a Windows program takes would otherwise live in its own Wine server
// only): a create or an open for writing is refused with ENOLCK, an existing
// file is left as it was, a new one is not left behind, and reads go on;
// under Wine also while the program holds every stream of its C runtime.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "fixture_mount.h"
#include "common/writer_lock.h"
#include "runtime_streams.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

class LocklessMount : public ::testing::TestWithParam<const char*> {};

TEST_P(LocklessMount, NoWriterIsLetIn) {
  const std::string mount = GetParam();
  if (const std::string why = mount_unavailable(ZYLIB_LOCKLESS_DIR, mount); !why.empty())
    GTEST_SKIP() << why;
  TempDir elsewhere;
  ASSERT_ZY(make_file(elsewhere.path("made.zy"), 2));
  const std::vector<unsigned char> bytes = read_bytes(elsewhere.path("made.zy"));
  TempDir tmp(mounted_here(ZYLIB_LOCKLESS_DIR) + "/" + mount);
  const std::string path = tmp.path("held.zy"), fresh = tmp.path("new.zy");
  write_bytes(path, bytes);
  int id = -1;
  EXPECT_EQ(ENOLCK, zy_open(path.c_str(), ZY_MODE_WRITE, &id));
  EXPECT_EQ(ENOLCK, zy_create(path.c_str(), 0, &id));
  EXPECT_EQ(bytes, read_bytes(path)) << "a refused create truncates nothing";
  for (const int mode : {ZY_MODE_OVERWRITE, ZY_MODE_NOCLOBBER}) {
    EXPECT_EQ(ENOLCK, zy_create(fresh.c_str(), mode, &id)) << "mode " << mode;
    EXPECT_FALSE(path_exists(fresh)) << "a refused create of a new name left a file, mode " << mode;
  }
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(1, last_of_record(id, 1));
  ASSERT_ZY(zy_close(id));
}

// The check of the host's lock table needs no stream of the C runtime: with
// every one in use, the writer is still refused.
TEST_P(LocklessMount, NoWriterIsLetInWhileEveryRuntimeStreamIsInUse) {
  const std::string mount = GetParam();
  if (const std::string why = mount_unavailable(ZYLIB_LOCKLESS_DIR, mount); !why.empty())
    GTEST_SKIP() << why;
  TempDir elsewhere;
  const std::string made = elsewhere.path("made.zy");
  ASSERT_ZY(make_file(made, 2));
  TempDir tmp(mounted_here(ZYLIB_LOCKLESS_DIR) + "/" + mount);
  const std::string path = tmp.path("held.zy"), fresh = tmp.path("new.zy");
  write_bytes(path, read_bytes(made));
  int id = -1;
  {
    EveryRuntimeStream streams(made);
    if (!streams.unavailable().empty()) GTEST_SKIP() << streams.unavailable();
    EXPECT_EQ(ENOLCK, zy_open(path.c_str(), ZY_MODE_WRITE, &id));
    EXPECT_EQ(ENOLCK, zy_create(fresh.c_str(), ZY_MODE_NOCLOBBER, &id));
    EXPECT_EQ(ENOLCK, zy_create(path.c_str(), ZY_MODE_OVERWRITE, &id));
  }
  EXPECT_FALSE(path_exists(fresh)) << "a refused create of a new name left a file";
  EXPECT_EQ(read_bytes(made), read_bytes(path)) << "a refused create truncates nothing";
}

INSTANTIATE_TEST_SUITE_P(LockError, LocklessMount, ::testing::Values("ENOLCK", "EOPNOTSUPP"),
                         ValueName());

}  // namespace
}  // namespace zytest
