// The order of a call's checks: each row makes a call wrong in two ways and
// expects the status of the check that comes first (handle, mode, write
// permission, lost writer lock, variable id, null pointers, selection
// outermost dimension first, values). Also the selections of nothing, which
// pass every check and change nothing. A refused call and a selection of
// nothing leave every file's bytes as they were.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "folder_bytes.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "zy_test_util.h"

namespace zytest {
namespace {

// data: writable, data mode, v byte(n=4, m=3), r short(rec, n), t char(n);
// define: in define mode; readonly: the data file's twin opened read-only.
struct Files {
  TempDir tmp;
  int data = -1, define = -1, readonly = -1;
  int v = -1, r = -1, t = -1;
};

void open_files(Files& f) {
  int dims[3];
  int ro;
  const std::string ro_path = f.tmp.path("ro.zy");
  for (const std::string& path : {f.tmp.path("data.zy"), ro_path}) {
    int id;
    ASSERT_ZY(zy_create(path.c_str(), 0, &id));
    ASSERT_ZY(zy_def_dim(id, "n", 4, &dims[0]));
    ASSERT_ZY(zy_def_dim(id, "m", 3, &dims[1]));
    ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[2]));
    ASSERT_ZY(zy_def_var(id, "v", ZY_TYPE_BYTE, 2, dims, &f.v));
    const int rdims[2] = {dims[2], dims[0]};
    ASSERT_ZY(zy_def_var(id, "r", ZY_TYPE_SHORT, 2, rdims, &f.r));
    ASSERT_ZY(zy_def_var(id, "t", ZY_TYPE_CHAR, 1, dims, &f.t));
    ASSERT_ZY(zy_enddef(id));
    if (path == ro_path)
      ASSERT_ZY(zy_close(id));
    else
      f.data = id;
  }
  ASSERT_ZY(zy_open(ro_path.c_str(), ZY_MODE_READONLY, &ro));
  f.readonly = ro;
  ASSERT_ZY(zy_create(f.tmp.path("define.zy").c_str(), 0, &f.define));
}

void close_files(Files& f) {
  zy_close(f.data);
  zy_close(f.define);
  zy_close(f.readonly);
}

struct OrderCase {
  const char* what;
  int expected;
  std::function<int(Files&)> call;
  bool writes = false;  // the row makes a newer handle or ends definitions first
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.what; }

const std::size_t kAt[2] = {0, 0};
const std::size_t kOutside[2] = {4, 0};  // outside v's first dimension (n = 4)
const int kTooBigForByte = 1000;
const signed char kOne = 1;
int g_out;
signed char g_sc_out;

const OrderCase kOrder[] = {
    {"put in define mode to an unknown variable", ZY_EINDEFINE,
     [](Files& f) { return zy_put_var1_schar(f.define, 99, kAt, nullptr); }},
    {"put to a read-only file to an unknown variable", ZY_EPERM,
     [](Files& f) { return zy_put_var1_int(f.readonly, 99, kAt, nullptr); }},
    {"put to an unknown variable with a null value", ZY_ENOTVAR,
     [](Files& f) { return zy_put_var1_int(f.data, 3, kAt, nullptr); }},
    {"put with a null value at an index outside", ZY_ENULLARG,
     [](Files& f) { return zy_put_var1_int(f.data, f.v, kOutside, nullptr); }},
    {"put at an index outside of a value out of range", ZY_EINVALCOORDS,
     [](Files& f) { return zy_put_var1_int(f.data, f.v, kOutside, &kTooBigForByte); }},
    {"put past the end of values out of range", ZY_EEDGE,
     [](Files& f) {
       static const std::size_t start[1] = {3}, count[1] = {2};
       static const signed char values[2] = {-1, -1};  // no text byte values
       return zy_put_vara_schar(f.data, f.t, start, count, values);
     }},
    {"outer count past the end before an inner start outside", ZY_EEDGE,
     [](Files& f) {
       static const std::size_t start[2] = {3, 3}, count[2] = {2, 1};
       return zy_put_vara_schar(f.data, f.v, start, count, &kOne);
     }},
    {"outer start outside before an inner count past the end", ZY_EINVALCOORDS,
     [](Files& f) {
       static const std::size_t start[2] = {4, 2}, count[2] = {1, 2};
       return zy_put_vara_schar(f.data, f.v, start, count, &kOne);
     }},
    {"get in define mode of an unknown variable", ZY_EINDEFINE,
     [](Files& f) { return zy_get_var1_int(f.define, 99, kAt, nullptr); }},
    {"get of an unknown variable into a null value", ZY_ENOTVAR,
     [](Files& f) { return zy_get_var1_int(f.readonly, -1, kAt, nullptr); }},
    {"get into a null value at an index outside", ZY_ENULLARG,
     [](Files& f) { return zy_get_var1_schar(f.readonly, f.v, kOutside, nullptr); }},
    {"get of records not written before an inner count past the end", ZY_EINVALCOORDS,
     [](Files& f) {
       static const std::size_t start[2] = {0, 0}, count[2] = {1, 5};
       static signed char out[5];
       return zy_get_vara_schar(f.data, f.r, start, count, out);
     }},
    {"set_fill of an unknown mode on a read-only file", ZY_EBADMODE,
     [](Files& f) { return zy_set_fill(f.readonly, 0x300, nullptr); }},
    {"def_dim in data mode with a null name", ZY_ENOTINDEFINE,
     [](Files& f) { return zy_def_dim(f.data, nullptr, 1, &g_out); }},
    {"def_var in data mode with a bad type", ZY_ENOTINDEFINE,
     [](Files& f) { return zy_def_var(f.readonly, "w", 9, 0, nullptr, &g_out); }},
    {"put to a file whose writer lock went to a newer handle, to an unknown variable", ZY_ELOCKED,
     [](Files& f) {
       // A second create of the data file's name takes the lock over.
       int newer;
       if (int s = zy_create(f.tmp.path("data.zy").c_str(), 0, &newer)) return s;
       const int status = zy_put_var1_schar(f.data, 99, kAt, &kOne);
       zy_close(newer);
       return status;
     },
     true},
    // Calls that pass every check: nothing selected, or no vector needed.
    {"put at the length of a dimension with count 0", ZY_OK,
     [](Files& f) {
       static const std::size_t start[2] = {4, 3}, count[2] = {0, 0};
       return zy_put_vara_schar(f.data, f.v, start, count, &kOne);
     }},
    {"get at the record count and the length with count 0", ZY_OK,
     [](Files& f) {
       static const std::size_t start[2] = {0, 4}, count[2] = {0, 0};
       return zy_get_vara_schar(f.readonly, f.r, start, count, &g_sc_out);
     }},
    {"put one past the length with count 0", ZY_EINVALCOORDS,
     [](Files& f) {
       static const std::size_t start[2] = {0, 4}, count[2] = {1, 0};
       return zy_put_vara_schar(f.data, f.v, start, count, &kOne);
     }},
    {"scalar variable with null dimension ids and a null index", ZY_OK,
     [](Files& f) {
       int s;
       if (int st = zy_def_var(f.define, "s", ZY_TYPE_INT, 0, nullptr, &s)) return st;
       if (int st = zy_enddef(f.define)) return st;
       static const int value = 70000;
       if (int st = zy_put_var1_int(f.define, s, nullptr, &value)) return st;
       int got = 0;
       if (int st = zy_get_var1_int(f.define, s, nullptr, &got)) return st;
       return got == value ? ZY_OK : ZY_EIO;
     },
     true},
};

class CheckOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CheckOrder, TheFirstCheckThatFailsGivesTheStatus) {
  Files f;
  open_files(f);
  if (HasFatalFailure()) return;
  const FolderBytes before = folder_bytes(f.tmp);
  const int status = GetParam().call(f);
  EXPECT_EQ(GetParam().expected, status) << zy_strerror(status);
  if (!GetParam().writes) {
    EXPECT_EQ("", folder_difference(before, folder_bytes(f.tmp)));
  }
  close_files(f);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckOrder, ::testing::ValuesIn(kOrder),
                         zytest::RowWhatName());

// A write that selects nothing adds no record, whichever dimension has the
// count of 0, even one that names records far past the count, and writes
// no byte: not the values, not a grown file, not a header.
TEST(EmptySelection, AWriteOfNothingAddsNoRecord) {
  Files f;
  open_files(f);
  if (HasFatalFailure()) return;
  const FolderBytes before = folder_bytes(f.tmp);
  const std::size_t start[2] = {5, 0}, counts[][2] = {{0, 4}, {3, 0}};
  const signed char values[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (const auto& count : counts) ASSERT_ZY(zy_put_vara_schar(f.data, f.r, start, count, values));
  EXPECT_EQ(ZY_EINVALCOORDS, zy_get_var1_int(f.data, f.r, kAt, &g_out)) << "no record 0 yet";
  EXPECT_EQ("", folder_difference(before, folder_bytes(f.tmp)));
  close_files(f);
}

// A read that selects nothing stores nothing in the caller's values.
TEST(EmptySelection, AReadOfNothingStoresNothing) {
  Files f;
  open_files(f);
  if (HasFatalFailure()) return;
  const signed char ones[4] = {1, 1, 1, 1};
  const std::size_t row[2] = {0, 0}, whole_row[2] = {1, 4};
  ASSERT_ZY(zy_put_vara_schar(f.data, f.r, row, whole_row, ones));  // record 0: 1 1 1 1
  const std::size_t start[2] = {0, 0}, counts[][2] = {{0, 4}, {1, 0}};
  for (const auto& count : counts) {
    signed char out[4] = {-5, -5, -5, -5};
    ASSERT_ZY(zy_get_vara_schar(f.data, f.r, start, count, out));
    EXPECT_EQ((std::vector<signed char>{-5, -5, -5, -5}), std::vector<signed char>(out, out + 4));
  }
  close_files(f);
}

}  // namespace
}  // namespace zytest
