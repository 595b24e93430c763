// The library writes exactly the documented bytes, built here field by field
// by the independent header builder, and reads a file made by hand from them.
// Refused headers: header_refusal_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "header_builder.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

class Format : public ::testing::TestWithParam<int> {};

TEST_P(Format, LibraryWritesTheDocumentedBytesAndReadsTheDocumentedFile) {
  TempDir tmp;
  const std::string path = tmp.path("doc.zy");
  int id, dims[3], v, r, s;
  ASSERT_ZY(zy_create(path.c_str(), GetParam() == 2 ? ZY_MODE_64BIT_OFFSET : 0, &id));
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  ASSERT_ZY(zy_def_dim(id, "n", 4, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[1]));
  ASSERT_ZY(zy_def_dim(id, "m", 3, &dims[2]));
  ASSERT_ZY(zy_def_var(id, "v", ZY_TYPE_BYTE, 1, &dims[0], &v));
  const int rd[2] = {dims[1], dims[0]}, sd[2] = {dims[1], dims[2]};
  ASSERT_ZY(zy_def_var(id, "r", ZY_TYPE_SHORT, 2, rd, &r));
  ASSERT_ZY(zy_def_var(id, "s", ZY_TYPE_BYTE, 2, sd, &s));
  ASSERT_ZY(zy_enddef(id));
  const std::size_t at[2] = {1, 3};
  const int value = -2;  // short, little-endian 0xfe 0xff
  ASSERT_ZY(zy_put_var1_int(id, r, at, &value));
  ASSERT_ZY(zy_close(id));

  HFile doc = three_variable_file(GetParam());
  std::vector<unsigned char> expected = doc.file();
  // r is the first record variable; record 1 lies 12 bytes (8 + 3 rounded to 4) on.
  const std::size_t where = static_cast<std::size_t>(doc.vars[1].begin + 12 + 3 * 2);
  expected[where] = 0xfe;
  expected[where + 1] = 0xff;
  EXPECT_EQ(expected, read_bytes(path));

  // And a file made by hand by the document opens and reads.
  write_bytes(path, expected);
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  int got = 0;
  ASSERT_ZY(zy_get_var1_int(id, r, at, &got));
  EXPECT_EQ(-2, got);
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Versions, Format, ::testing::Values(1, 2), FormatName());

}  // namespace
}  // namespace zytest
