// Inside one process the newest writable handle of a file wins, however
// many older handles of it are open (each newer create or open takes the
// lock from the one that holds it now, not from one that already gave it
// up), and handles of other files play no part in it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/writer_lock.h"
#include "common/zy_test_util.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// A new file x(rec, 4) byte without records, its handle left open.
int create_file(const std::string& path, int* id) { return make_file(path, 0, id); }

int open_for_writing(const std::string& path, int* id) {
  return zy_open(path.c_str(), ZY_MODE_WRITE, id);
}

// What a write of record 0, value k, through the handle gives.
int write_through(int id, signed char k) {
  const std::size_t at[2] = {0, 0};
  return zy_put_var1_schar(id, 0, at, &k);
}

signed char first_value(const std::string& path) {
  int id;
  signed char v = -1;
  const std::size_t at[2] = {0, 0};
  EXPECT_EQ(ZY_OK, zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  EXPECT_EQ(ZY_OK, zy_get_var1_schar(id, 0, at, &v));
  zy_close(id);
  return v;
}

struct NewerHandle {
  const char* name;
  std::function<int(const std::string&, int*)> make;
};

std::ostream& operator<<(std::ostream& os, const NewerHandle& n) { return os << n.name; }

class NewestHandle : public ::testing::TestWithParam<NewerHandle> {};

// Four handles of one file: whatever slots they got, one of the later calls
// meets an older handle that already gave the lock up before the one that
// holds it.
TEST_P(NewestHandle, EachNewerHandleTakesTheLockFromTheOneThatHoldsIt) {
  TempDir tmp;
  const std::string path = tmp.path("many.zy");
  std::vector<int> handles(1);
  ASSERT_ZY(create_file(path, &handles[0]));
  for (int n = 1; n < 4; ++n) {
    int id;
    ASSERT_EQ(ZY_OK, GetParam().make(path, &id)) << "newer handle " << n;
    handles.push_back(id);
    for (int older = 0; older < n; ++older)
      EXPECT_EQ(ZY_ELOCKED, write_through(handles[older], 1))
          << "handle " << older << " after newer handle " << n;
    EXPECT_EQ(ZY_OK, write_through(id, static_cast<signed char>(10 + n))) << "newer handle " << n;
  }
  for (int id : handles) EXPECT_EQ(ZY_OK, zy_close(id));
  EXPECT_EQ(13, first_value(path)) << "the newest handle's value, the older ones wrote nothing";
}

INSTANTIATE_TEST_SUITE_P(NewerHandles, NewestHandle,
                         ::testing::Values(NewerHandle{"OpenForWriting", open_for_writing},
                                           NewerHandle{"CreateAgain", create_file}),
                         zytest::RowName());

// Two files, each written by an older and then a newer handle, the newer
// ones made in turn: the lock of one file is never looked for among the
// handles of the other.
TEST(NewestHandleOfEachFile, HandlesOfAnotherFilePlayNoPart) {
  TempDir tmp;
  const std::string a = tmp.path("a.zy"), b = tmp.path("b.zy");
  int older_a, older_b, newer_a, newer_b;
  ASSERT_ZY(create_file(a, &older_a));
  ASSERT_ZY(create_file(b, &older_b));
  ASSERT_EQ(ZY_OK, open_for_writing(b, &newer_b)) << "while a.zy is open for writing";
  ASSERT_EQ(ZY_OK, open_for_writing(a, &newer_a)) << "while b.zy is open for writing twice";
  EXPECT_EQ(ZY_ELOCKED, write_through(older_a, 1));
  EXPECT_EQ(ZY_ELOCKED, write_through(older_b, 2));
  EXPECT_EQ(ZY_OK, write_through(newer_a, 3));
  EXPECT_EQ(ZY_OK, write_through(newer_b, 4));
  for (int id : {older_a, older_b, newer_a, newer_b}) EXPECT_EQ(ZY_OK, zy_close(id));
  EXPECT_EQ(3, first_value(a));
  EXPECT_EQ(4, first_value(b));
}

}  // namespace
}  // namespace zytest
