// The largest file offset, 2**63 - 1, as the library enforces it: data may
// end there and no further, whatever the layout's rounding; and a size the
// file system cannot hold is "File too large" on both builds.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "common/zy_test_util.h"
#include "common/header_builder.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

constexpr std::uint64_t kLargestOffset = 0x7fffffffffffffffULL;

struct FixedEnd {
  const char* name;
  int format;
  std::uint64_t below_largest;  // the data ends this many bytes below 2**63 - 1
  bool past;                    // or this many bytes past it
  int status;
};

void PrintTo(const FixedEnd& c, std::ostream* os) { *os << c.name; }

class FixedOnlyDataEnd : public ::testing::TestWithParam<FixedEnd> {};

// One fixed byte variable sized to end where the row says. Only the header
// is in the file: a layout the library accepts is then refused as shorter
// than its data (ZY_ETRUNC), one it refuses as corrupt.
TEST_P(FixedOnlyDataEnd, IsAcceptedUpToTheLargestOffset) {
  const FixedEnd c = GetParam();
  HFile f;
  f.format = static_cast<unsigned char>(c.format);
  f.dims = {{"n", 1}};
  f.vars = {{"v", 1, {0}}};
  const std::uint64_t begin = f.lay_out();  // the variable's one byte ends here
  const std::uint64_t end =
      c.past ? kLargestOffset + c.below_largest : kLargestOffset - c.below_largest;
  f.dims[0].length = end - (begin - 1);
  f.lay_out();
  TempDir tmp;
  const std::string path = tmp.path("end.zy");
  write_bytes(path, f.header());
  int id = -1;
  EXPECT_EQ(c.status, zy_open(path.c_str(), ZY_MODE_READONLY, &id));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FixedOnlyDataEnd,
    ::testing::Values(FixedEnd{"Format1EndsAtTheLargestOffset", 1, 0, false, ZY_ETRUNC},
                      FixedEnd{"Format2EndsAtTheLargestOffset", 2, 0, false, ZY_ETRUNC},
                      FixedEnd{"Format2EndsOneBelow", 2, 1, false, ZY_ETRUNC},
                      FixedEnd{"Format2EndsTwoBelow", 2, 2, false, ZY_ETRUNC},
                      FixedEnd{"Format2EndsOnTheLastMultipleOf4", 2, 3, false, ZY_ETRUNC},
                      FixedEnd{"Format2EndsOnePast", 2, 1, true, ZY_ECORRUPT}),
    zytest::RowName());

// A write at record 2**50 of a one-byte record variable grows the file to
// about 1 PiB, more than ext4 holds: ftruncate says EFBIG natively, and
// the Windows build gives the same for SetEndOfFile's invalid parameter.
TEST(LargestOffset, AFileLargerThanTheFileSystemHoldsIsFileTooLarge) {
  // The disk's file system, whose size limit this needs (a memory one holds 1 PiB).
  TempDir tmp{TempDir::OnDisk()};
  const std::string path = tmp.path("huge.zy");
  int id, rec, v;
  ASSERT_ZY(zy_create(path.c_str(), ZY_MODE_64BIT_OFFSET, &id));
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &rec));
  ASSERT_ZY(zy_def_var(id, "v", ZY_TYPE_BYTE, 1, &rec, &v));
  ASSERT_ZY(zy_enddef(id));
  const std::size_t at = std::size_t(1) << 50;
  const signed char one = 1;
  const int status = zy_put_var1_schar(id, v, &at, &one);
  ASSERT_ZY(zy_close(id));
  if (status == ZY_OK) GTEST_SKIP() << "this file system holds a file of 1 PiB";
  EXPECT_EQ(EFBIG, status) << zy_strerror(status);
}

}  // namespace
}  // namespace zytest
