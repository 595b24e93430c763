// Two files that report one identity: under Wine, files on two fresh tmpfs
// mounts both give volume serial 0 and the same file index. A create or
// open for writing of one of them, while this process holds both, must
// find the handle that really holds that file's lock: the newest handle of
// that file wins, and the other file's handle keeps its own lock. (Natively
// the two differ in their device and the case shows nothing new.)
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/zy_test_util.h"
#include "fixture_mount.h"
#include "common/writer_lock.h"
#include "support/row_name.h"

namespace zytest {
namespace {

class OneIdentity : public ::testing::TestWithParam<WriterCall> {};

int put_last(int id, std::size_t record, signed char v) {
  const std::size_t at[2] = {record, 3};
  return zy_put_var1_schar(id, 0, at, &v);
}

TEST_P(OneIdentity, ACallIsRefusedOnlyForARealOtherHolder) {
  const WriterCall c = GetParam();
  for (const char* mount : {"a", "b"}) {
    if (const std::string why = mount_unavailable(ZYLIB_IDENTITY_DIR, mount); !why.empty())
      GTEST_SKIP() << why;
  }
  const std::string here = mounted_here(ZYLIB_IDENTITY_DIR);
  const std::string x = here + "/a/x.zy", y = here + "/b/y.zy";
  int hx, hy, newer = -1;
  ASSERT_ZY(make_file(x, 1, &hx));
  ASSERT_ZY(make_file(y, 1, &hy));
  EXPECT_EQ(ZY_OK, start_writer(c, y, &newer)) << "the older handle of y yields to it";
  EXPECT_EQ(ZY_ELOCKED, put_last(hy, 1, 5)) << "y's older handle gave its lock up";
  EXPECT_EQ(ZY_OK, put_last(hx, 1, 6)) << "x's handle keeps its own";
  EXPECT_EQ(line("open-write", ZY_ELOCKED), second_process(x, {"open-write"})) << "x stays held";
  EXPECT_EQ(line("open-write", ZY_ELOCKED), second_process(y, {"open-write"})) << "y is held by the newer";
  EXPECT_EQ(ZY_OK, zy_close(hx));
  EXPECT_EQ(ZY_OK, zy_close(hy));
  if (newer >= 0) {
    EXPECT_EQ(ZY_OK, zy_close(newer));
  }
  int id;
  ASSERT_ZY(zy_open(x.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(6, last_of_record(id, 1));
  ASSERT_ZY(zy_close(id));
  std::remove(x.c_str());
  std::remove(y.c_str());
}

INSTANTIATE_TEST_SUITE_P(WriterCalls, OneIdentity, ::testing::ValuesIn(writer_calls()), RowName());

}  // namespace
}  // namespace zytest
