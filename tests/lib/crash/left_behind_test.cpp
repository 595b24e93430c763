// What a writer killed before it counted new records leaves past the
// counted ones is never shown: a later writer that adds records sees in
// them only what it writes and, for the rest, the fill value (fill on) or
// zeros (fill off). The killed writer's bytes are put past the end by hand,
// as such a writer leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/row_name.h"

namespace zytest {
namespace {

struct LaterWriter {
  const char* name;
  int format_mode;
  int fill_mode;
  signed char blank;  // what a record no one wrote reads as
};

void PrintTo(const LaterWriter& c, std::ostream* os) { *os << c.name; }

class LeftBehind : public ::testing::TestWithParam<LaterWriter> {};

// x(rec, 4) byte, one record {1, 2, 3, 4}; then the bytes a killed writer
// left for records 1 and 2 past the end of the counted one.
std::string file_with_uncounted_records(TempDir& tmp, int format_mode) {
  const std::string path = tmp.path("left.zy");
  int id, dims[2], x;
  EXPECT_EQ(ZY_OK, zy_create(path.c_str(), format_mode, &id));
  EXPECT_EQ(ZY_OK, zy_set_fill(id, ZY_FILL_OFF, nullptr));
  EXPECT_EQ(ZY_OK, zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
  EXPECT_EQ(ZY_OK, zy_def_dim(id, "n", 4, &dims[1]));
  EXPECT_EQ(ZY_OK, zy_def_var(id, "x", ZY_TYPE_BYTE, 2, dims, &x));
  EXPECT_EQ(ZY_OK, zy_enddef(id));
  const signed char first[4] = {1, 2, 3, 4};
  const std::size_t start[2] = {0, 0}, count[2] = {1, 4};
  EXPECT_EQ(ZY_OK, zy_put_vara_schar(id, x, start, count, first));
  EXPECT_EQ(ZY_OK, zy_close(id));
  std::vector<unsigned char> bytes = read_bytes(path);
  for (unsigned char b : {10, 11, 12, 13, 20, 21, 22, 23}) bytes.push_back(b);
  write_bytes(path, bytes);
  return path;
}

std::vector<signed char> record(int id, std::size_t r) {
  std::vector<signed char> v(4, 99);
  const std::size_t start[2] = {r, 0}, count[2] = {1, 4};
  EXPECT_EQ(ZY_OK, zy_get_vara_schar(id, 0, start, count, v.data()));
  return v;
}

TEST_P(LeftBehind, ALaterWriterAddingRecordsNeverShowsTheKilledWritersBytes) {
  const LaterWriter c = GetParam();
  TempDir tmp;
  const std::string path = file_with_uncounted_records(tmp, c.format_mode);
  int id;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
  ASSERT_ZY(zy_set_fill(id, c.fill_mode, nullptr));
  // Two records past the end, as the follow-up writes of a later writer do.
  const std::size_t at[2] = {2, 1};
  const signed char v = 5;
  ASSERT_ZY(zy_put_var1_schar(id, 0, at, &v));
  ASSERT_ZY(zy_close(id));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  const std::vector<signed char> blank(4, c.blank);
  EXPECT_EQ((std::vector<signed char>{1, 2, 3, 4}), record(id, 0));
  EXPECT_EQ(blank, record(id, 1)) << "a record only skipped over";
  EXPECT_EQ((std::vector<signed char>{c.blank, 5, c.blank, c.blank}), record(id, 2));
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(
    FormatsAndFill, LeftBehind,
    ::testing::Values(LaterWriter{"Format1FillOff", 0, ZY_FILL_OFF, 0},
                      LaterWriter{"Format1FillOn", 0, ZY_FILL_ON, -127},
                      LaterWriter{"Format2FillOff", ZY_MODE_64BIT_OFFSET, ZY_FILL_OFF, 0},
                      LaterWriter{"Format2FillOn", ZY_MODE_64BIT_OFFSET, ZY_FILL_ON, -127}),
    zytest::RowName());

}  // namespace
}  // namespace zytest
