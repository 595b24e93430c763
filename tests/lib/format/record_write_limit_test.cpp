// Writes to records are refused only past the last record whose data ends
// at or below 2**63 - 1: the last record that fits passes every check and
// reaches the file (here size changes that only pretend and a disk that
// refuses the value's write, or system calls that only pretend, so nothing
// large is made), the next one is refused as outside the variable.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "common/header_builder.h"
#include "common/io_watch.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

constexpr std::uint64_t kLargestOffset = 0x7fffffffffffffffULL;  // 2**63 - 1
constexpr std::uint64_t kRecordBytes = 1ull << 40;

class WriteLimit : public ::testing::TestWithParam<int> {};

TEST_P(WriteLimit, TheLastRecordThatFitsIsWrittenAndTheNextIsOutside) {
  const int format = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("far.zy");
  int id, dims[2], var;
  ASSERT_ZY(zy_create(path.c_str(), format == 2 ? ZY_MODE_64BIT_OFFSET : 0, &id));
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "n", static_cast<std::size_t>(kRecordBytes), &dims[1]));
  ASSERT_ZY(zy_def_var(id, "r", ZY_TYPE_BYTE, 2, dims, &var));
  ASSERT_ZY(zy_enddef(id));
  // Record 0 right after the header: two dimensions, one variable of rank 2.
  const std::uint64_t record_start = short_names_header_bytes(format, 2, {2});
  const std::size_t last =
      static_cast<std::size_t>((kLargestOffset - record_start) / kRecordBytes - 1);
  const signed char value = 1;
  {
    IoRules rules;
    rules.fake_size = true;
    rules.fail_write = disk_full_error();
    IoWatch watch(rules);
    const std::vector<unsigned char> before = read_bytes(path);
    const std::size_t last_byte[2] = {last, static_cast<std::size_t>(kRecordBytes - 1)};
    const int status = zy_put_var1_schar(id, var, last_byte, &value);
    EXPECT_EQ(ENOSPC, status) << "inside: the value's write reaches the disk, which is full; "
                              << zy_strerror(status);
    ASSERT_EQ(1u, watch.writes().size()) << "the value's write, refused";
    EXPECT_EQ(record_start + (last + 1) * kRecordBytes - 1, watch.writes()[0].offset);
    EXPECT_EQ(before, read_bytes(path)) << "the refused write left the file as it was";
    const std::size_t next[2] = {last + 1, 0};
    EXPECT_EQ(ZY_EINVALCOORDS, zy_put_var1_schar(id, var, next, &value));
    const std::size_t start[2] = {last, 0}, count[2] = {2, 1};
    const signed char two[2] = {1, 2};
    EXPECT_EQ(ZY_EEDGE, zy_put_vara_schar(id, var, start, count, two));
    EXPECT_EQ(1u, watch.writes().size()) << "writes outside the variable reach no disk";
    EXPECT_EQ(before, read_bytes(path)) << "and leave the file as it was";
  }
  ASSERT_ZY(zy_close(id));
}

// A record whose last byte lies at 2**63 - 2, so that the data ends exactly
// at the largest file offset: written, to the last byte.
TEST_P(WriteLimit, ARecordEndingAtTheLargestOffsetIsWrittenToItsLastByte) {
  const int format = GetParam();
  TempDir tmp;
  int id, dims[2], var;
  ASSERT_ZY(zy_create(tmp.path("end.zy").c_str(), format == 2 ? ZY_MODE_64BIT_OFFSET : 0, &id));
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  const std::uint64_t record_start = short_names_header_bytes(format, 2, {2});
  const std::uint64_t slice = kLargestOffset - record_start;
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "n", static_cast<std::size_t>(slice), &dims[1]));
  ASSERT_ZY(zy_def_var(id, "r", ZY_TYPE_BYTE, 2, dims, &var));
  ASSERT_ZY(zy_enddef(id));
  IoRules rules;
  rules.fake = true;
  rules.fake_size = true;
  IoWatch watch(rules);
  const signed char value = 1;
  const std::size_t last_byte[2] = {0, static_cast<std::size_t>(slice - 1)};
  EXPECT_EQ(ZY_OK, zy_put_var1_schar(id, var, last_byte, &value));
  ASSERT_EQ(2u, watch.writes().size()) << "the value, then the prefix";
  EXPECT_EQ(kLargestOffset - 1, watch.writes()[0].offset);
  const std::size_t next[2] = {1, 0};
  EXPECT_EQ(ZY_EINVALCOORDS, zy_put_var1_schar(id, var, next, &value));
  EXPECT_EQ(ZY_OK, zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Formats, WriteLimit, ::testing::Values(1, 2), zytest::FormatName());

}  // namespace
}  // namespace zytest
