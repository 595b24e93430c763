// A reader that is no writer of the library may lock the byte that the
// writers lock (a shared lock needs only read access). While it does, a
// create or an open for writing is refused for what it is, ZY_EREADLOCK,
// not as if another writer had the file; the file is left as it was,
// readers go on, and writers get in once the lock goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/bystander_lock.h"
#include "common/zy_test_util.h"
#include "common/writer_lock.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

class ReaderLock : public ::testing::TestWithParam<BystanderKind> {};

TEST_P(ReaderLock, KeepsWritersOutAndIsNamedForWhatItIs) {
  TempDir tmp;
  const std::string path = tmp.path("read-locked.zy");
  ASSERT_ZY(make_file(path, 2));
  const std::vector<unsigned char> before = read_bytes(path);
  BystanderLock reader(path, GetParam().kind);
  ASSERT_TRUE(reader.locked()) << "the reader's lock";
  int id = -1;
  EXPECT_EQ(ZY_EREADLOCK, zy_open(path.c_str(), ZY_MODE_WRITE, &id));
  EXPECT_EQ(ZY_EREADLOCK, zy_create(path.c_str(), 0, &id));
  EXPECT_EQ(before, read_bytes(path)) << "a refused create truncates nothing";
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(1, last_of_record(id, 1));
  ASSERT_ZY(zy_close(id));
  reader.release();
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReaderLock, ::testing::ValuesIn(bystander_kinds()), RowName());

}  // namespace
}  // namespace zytest
