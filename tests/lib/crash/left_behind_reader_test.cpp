// A later writer that adds records to a file a killed writer left longer
// than its counted records first cuts those bytes off and then grows the
// file over the new records: so while it still has the file open, a reader
// finds every record the header counts, with nothing of the killed
// writer's in it, also where the later writer wrote only one of the record
// variables (fill off: nothing else writes there before the close).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// a(rec, 4) byte and b(rec, 4) short: a record of 12 bytes.
constexpr std::size_t kRecordBytes = 4 + 8;

// One record counted (a 1 2 3 4, b 100 200 300 400); then the bytes a killed
// writer left for three more records past it.
std::string file_with_uncounted_records(const TempDir& tmp) {
  const std::string path = tmp.path("left.zy");
  int id, dims[2], var;
  EXPECT_EQ(ZY_OK, zy_create(path.c_str(), 0, &id));
  EXPECT_EQ(ZY_OK, zy_set_fill(id, ZY_FILL_OFF, nullptr));
  EXPECT_EQ(ZY_OK, zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
  EXPECT_EQ(ZY_OK, zy_def_dim(id, "n", 4, &dims[1]));
  EXPECT_EQ(ZY_OK, zy_def_var(id, "a", ZY_TYPE_BYTE, 2, dims, &var));
  EXPECT_EQ(ZY_OK, zy_def_var(id, "b", ZY_TYPE_SHORT, 2, dims, &var));
  EXPECT_EQ(ZY_OK, zy_enddef(id));
  const std::size_t start[2] = {0, 0}, count[2] = {1, 4};
  const signed char a[4] = {1, 2, 3, 4};
  const int b[4] = {100, 200, 300, 400};
  EXPECT_EQ(ZY_OK, zy_put_vara_schar(id, 0, start, count, a));
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t at[2] = {0, k};
    EXPECT_EQ(ZY_OK, zy_put_var1_int(id, 1, at, &b[k]));
  }
  EXPECT_EQ(ZY_OK, zy_close(id));
  std::vector<unsigned char> bytes = read_bytes(path);
  bytes.insert(bytes.end(), 3 * kRecordBytes, 0x5a);
  write_bytes(path, bytes);
  return path;
}

std::vector<int> values_of(int id, int var, std::size_t record) {
  std::vector<int> v(4, 99);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t at[2] = {record, k};
    EXPECT_EQ(ZY_OK, zy_get_var1_int(id, var, at, &v[k])) << "var " << var << " value " << k;
  }
  return v;
}

struct LaterWriter {
  const char* name;
  int fill_mode;
  int blank_b;  // what b's values in the new record read as
};

std::ostream& operator<<(std::ostream& os, const LaterWriter& w) { return os << w.name; }

class LeftBehindBesideAReader : public ::testing::TestWithParam<LaterWriter> {};

TEST_P(LeftBehindBesideAReader, TheRecordsCountedAreThereBeforeTheWriterCloses) {
  TempDir tmp;
  const std::string path = file_with_uncounted_records(tmp);
  int writer;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &writer));
  ASSERT_ZY(zy_set_fill(writer, GetParam().fill_mode, nullptr));
  const std::size_t start[2] = {1, 0}, count[2] = {1, 4};
  const signed char a[4] = {5, 6, 7, 8};
  ASSERT_ZY(zy_put_vara_schar(writer, 0, start, count, a));  // record 1 of a alone

  int reader;
  ASSERT_EQ(ZY_OK, zy_open(path.c_str(), ZY_MODE_READONLY, &reader))
      << "while the writer has it open";
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), values_of(reader, 0, 0));
  EXPECT_EQ((std::vector<int>{100, 200, 300, 400}), values_of(reader, 1, 0));
  EXPECT_EQ((std::vector<int>{5, 6, 7, 8}), values_of(reader, 0, 1));
  EXPECT_EQ(std::vector<int>(4, GetParam().blank_b), values_of(reader, 1, 1))
      << "none of the killed writer's bytes";
  const std::size_t third[2] = {2, 0};
  int v;
  EXPECT_EQ(ZY_EINVALCOORDS, zy_get_var1_int(reader, 0, third, &v)) << "two records counted";
  ASSERT_ZY(zy_close(reader));
  ASSERT_ZY(zy_close(writer));
}

INSTANTIATE_TEST_SUITE_P(Fill, LeftBehindBesideAReader,
                         ::testing::Values(LaterWriter{"FillOff", ZY_FILL_OFF, 0},
                                           LaterWriter{"FillOn", ZY_FILL_ON, ZY_FILL_SHORT}),
                         zytest::RowName());

}  // namespace
}  // namespace zytest
