// At real size: the last value of a byte variable of 2**32 values, written
// with fill off in each format, reads back after a reopen, and the file holds
// almost no disk.
#include <gtest/gtest.h>

#include "common/zy_test_util.h"
#include "support/disk.h"
#include "support/disk_skip.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

class LastOfTwoTo32 : public ::testing::TestWithParam<int> {};

TEST_P(LastOfTwoTo32, WrittenWithFillOffReadsBack99AndStaysSparse) {
  // Gigabytes where the file system keeps no holes: on the disk.
  TempDir tmp{TempDir::OnDisk()};
  // A file system without holes would need the whole 4.3 GB.
  const std::string short_of = shortage(tmp.dir(), 4300000000ull);
  ZYTEST_SKIP_WHEN_SHORT(short_of);
  DefaultFormatGuard guard;
  ASSERT_ZY(zy_set_default_format(GetParam(), nullptr));
  const std::string path = tmp.path("last.zy");
  int id, dims[2], var;
  ASSERT_ZY(zy_create(path.c_str(), ZY_MODE_OVERWRITE, &id));
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  ASSERT_ZY(zy_def_dim(id, "dim1", 2048, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "dim2", 2097152, &dims[1]));
  ASSERT_ZY(zy_def_var(id, "var", ZY_TYPE_BYTE, 2, dims, &var));
  ASSERT_ZY(zy_enddef(id));
  const std::size_t index[2] = {2047, 2097151};
  const int value = 99;
  ASSERT_ZY(zy_put_var1_int(id, var, index, &value));
  ASSERT_ZY(zy_close(id));

  const std::vector<unsigned char> head = read_bytes_prefix(path, 8);
  ASSERT_EQ(8u, head.size());
  EXPECT_EQ(0x20 | GetParam(), head[4]) << "layout revision 2, the format code";
  EXPECT_GE(file_size(path), 1ull << 32);
  const std::int64_t allocated = allocated_bytes(path);
  if (allocated >= 0) {
    EXPECT_LT(allocated, 1 << 20) << "bytes allocated on disk";
  }

  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  ASSERT_ZY(zy_inq_varid(id, "var", &var));
  int got = 0;
  ASSERT_ZY(zy_get_var1_int(id, var, index, &got));
  EXPECT_EQ(99, got);
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Formats, LastOfTwoTo32, ::testing::Values(1, 2), FormatName());

}  // namespace
}  // namespace zytest
