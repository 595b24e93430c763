// A create that an older handle of this process yields its writer lock to,
// and that then fails at truncating the file, gives the lock back: the
// older handle writes and closes as before.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/zy_test_util.h"
#include "common/io_watch.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

TEST(RefusedCreate, ThatFailedToTruncateLeavesTheOlderHandleItsLock) {
  TempDir tmp;
  const std::string path = tmp.path("kept.zy");
  int older, rec, x;
  ASSERT_ZY(zy_create(path.c_str(), 0, &older));
  ASSERT_ZY(zy_def_dim(older, "rec", ZY_UNLIMITED, &rec));
  ASSERT_ZY(zy_def_var(older, "x", ZY_TYPE_INT, 1, &rec, &x));
  ASSERT_ZY(zy_enddef(older));
  const std::size_t first = 0, second = 1;
  const int one = 1, two = 2;
  ASSERT_ZY(zy_put_var1_int(older, x, &first, &one));
  {
    IoRules rules;
    rules.fail_set_size = io_error();
    IoWatch watch(rules);
    int newer = -1;
    EXPECT_EQ(EIO, zy_create(path.c_str(), 0, &newer)) << "the truncation failed";
  }
  EXPECT_EQ(ZY_OK, zy_put_var1_int(older, x, &second, &two)) << "the older handle still writes";
  ASSERT_ZY(zy_close(older));
  int id, v = 0;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(ZY_OK, zy_get_var1_int(id, x, &second, &v));
  EXPECT_EQ(2, v);
  ASSERT_ZY(zy_close(id));
}

}  // namespace
}  // namespace zytest
