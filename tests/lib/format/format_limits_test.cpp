// Every limit of the formats met from both sides: a case just inside it and
// one just outside, in a file read back (the header's checks) and in
// definitions (zy_def_* and zy_enddef). Where a file just inside would have
// to be exabytes long, it is a header alone: it passes every check but the
// file's length (ZY_ETRUNC, the last check), while the one just outside is
// refused by the limit (ZY_ECORRUPT) before the length is looked at.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "common/header_builder.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

constexpr std::uint64_t kLargestOffset = 0x7fffffffffffffffULL;  // 2**63 - 1

// The largest valid header: every count, name and rank at its limit, 8-byte
// begins, after the fixed part of layout revision 2 (prefix, header length,
// creation stamp).
constexpr std::uint32_t kLargestHeader =
    32 + 4 + ZY_MAX_DIMS * (4 + ZY_MAX_NAME + 8) + 4 +
    ZY_MAX_VARS * (4 + ZY_MAX_NAME + 4 + 4 + 4 * ZY_MAX_VAR_DIMS + 8);

// A file with a record variable of `slice` bytes a record ("rec" x "n",
// byte) and nothing else, header alone.
HFile lone_record_variable(int format, std::uint64_t slice) {
  HFile f;
  f.format = static_cast<unsigned char>(format);
  f.dims = {{"rec", 0}, {"n", slice}};
  f.vars = {{"r", 1, {0, 1}}};
  return f;
}

// The offset of record 0 in lone_record_variable's file.
std::uint64_t lone_record_start(int format) { return short_names_header_bytes(format, 2, {2}); }

struct HeaderLimit {
  const char* what;
  // The file just inside (outside false) or just outside the limit.
  std::function<std::vector<unsigned char>(int format, bool outside)> make;
  int inside, outside;
};

std::ostream& operator<<(std::ostream& os, const HeaderLimit& c) { return os << c.what; }

std::vector<unsigned char> header_alone(HFile& f) {
  f.lay_out();
  return f.header();
}

const HeaderLimit kHeaderLimits[] = {
    {"record count the layout can hold",
     [](int format, bool outside) {
       // Records of 2**40 bytes: the last that fits ends at or below 2**63 - 1.
       const std::uint64_t slice = 1ull << 40;
       HFile f = lone_record_variable(format, slice);
       f.num_records = (kLargestOffset - lone_record_start(format)) / slice + (outside ? 1 : 0);
       return header_alone(f);
     },
     ZY_ETRUNC, ZY_ECORRUPT},
    {"record data ending at 2**63 - 1",
     [](int format, bool outside) {
       const std::uint64_t end = kLargestOffset + (outside ? 1 : 0);
       HFile f = lone_record_variable(format, end - lone_record_start(format));
       return header_alone(f);
     },
     ZY_OK, ZY_ECORRUPT},
    {"header length of the largest valid header",
     [](int format, bool outside) {
       HFile f = three_variable_file(format);
       f.length_field = kLargestHeader + (outside ? 4 : 0);
       return f.file();  // far shorter than the length field gives
     },
     ZY_ETRUNC, ZY_ECORRUPT},
    {"name of 256 bytes",
     [](int format, bool outside) {
       HFile f = three_variable_file(format);
       f.vars[1].name = std::string(ZY_MAX_NAME + (outside ? 1 : 0), 'r');
       return f.file();
     },
     ZY_OK, ZY_ECORRUPT},
};

class HeaderLimits : public ::testing::TestWithParam<std::tuple<int, HeaderLimit>> {};

TEST_P(HeaderLimits, JustInsideIsReadAndJustOutsideIsRefused) {
  const int format = std::get<0>(GetParam());
  const HeaderLimit& c = std::get<1>(GetParam());
  TempDir tmp;
  const std::string path = tmp.path("limit.zy");
  write_bytes(path, c.make(format, false));
  EXPECT_EQ(c.inside, open_status(path)) << "just inside";
  write_bytes(path, c.make(format, true));
  EXPECT_EQ(c.outside, open_status(path)) << "just outside";
}

INSTANTIATE_TEST_SUITE_P(Limits, HeaderLimits,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::ValuesIn(kHeaderLimits)),
                         zytest::FormatAndRowWhatName());

// The largest valid header is read whole: it lies far past the library's
// first read of a header.
TEST(HeaderLimits, TheLargestValidHeaderOpens) {
  HFile f;
  f.format = 2;
  auto long_name = [](char prefix, int i) {
    std::string name = prefix + std::to_string(i) + "_";
    name.resize(ZY_MAX_NAME, 'q');
    return name;
  };
  for (int i = 0; i < ZY_MAX_DIMS; ++i) f.dims.push_back({long_name('d', i), 1});
  for (int i = 0; i < ZY_MAX_VARS; ++i) {
    std::vector<std::uint32_t> ids(ZY_MAX_VAR_DIMS);
    for (int d = 0; d < ZY_MAX_VAR_DIMS; ++d)
      ids[d] = static_cast<std::uint32_t>((i + d) % ZY_MAX_DIMS);
    f.vars.push_back({long_name('v', i), static_cast<std::uint32_t>(1 + i % 4), ids});
  }
  std::vector<unsigned char> bytes = f.file();
  ASSERT_EQ(kLargestHeader, f.header().size());
  const std::size_t last_value = static_cast<std::size_t>(f.vars.back().begin);
  bytes[last_value] = 0x2a;  // the last variable is an int: 42
  TempDir tmp;
  const std::string path = tmp.path("largest.zy");
  write_bytes(path, bytes);
  int id, var = -1, got = 0;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  ASSERT_ZY(zy_inq_varid(id, long_name('v', ZY_MAX_VARS - 1).c_str(), &var));
  EXPECT_EQ(ZY_MAX_VARS - 1, var);
  const std::size_t at[ZY_MAX_VAR_DIMS] = {};
  ASSERT_ZY(zy_get_var1_int(id, var, at, &got));
  EXPECT_EQ(42, got);
  ASSERT_ZY(zy_close(id));
}

// Definitions at a limit: the call that meets it, its status just inside
// and just outside, in each format.
struct DefineLimit {
  const char* what;
  // Makes the definitions just inside or just outside on a file in define
  // mode (fill off) and returns the status of the call that meets the limit.
  std::function<int(int id, int format, bool outside)> define;
  int inside_f1, outside_f1, inside_f2, outside_f2;
};

std::ostream& operator<<(std::ostream& os, const DefineLimit& c) { return os << c.what; }

const std::uint64_t k4G = 1ull << 32;

const DefineLimit kDefineLimits[] = {
    {"dimension length 2**63 - 1",
     [](int id, int, bool outside) {
       int dim;
       return zy_def_dim(id, "d", static_cast<std::size_t>(kLargestOffset + (outside ? 1 : 0)),
                         &dim);
     },
     ZY_OK, ZY_EDIMSIZE, ZY_OK, ZY_EDIMSIZE},
    {"rank 32",
     [](int id, int, bool outside) {
       int dim, var;
       if (int s = zy_def_dim(id, "d", 1, &dim)) return s;
       const std::vector<int> ids(ZY_MAX_VAR_DIMS + 1, dim);
       return zy_def_var(id, "v", ZY_TYPE_BYTE, ZY_MAX_VAR_DIMS + (outside ? 1 : 0), ids.data(),
                         &var);
     },
     ZY_OK, ZY_EMAXRANK, ZY_OK, ZY_EMAXRANK},
    {"record data ending at 2**63 - 1",
     [](int id, int format, bool outside) {
       // rec, n; r byte(rec, n): record 0 starts right after the header.
       const std::uint64_t start = short_names_header_bytes(format, 2, {2});
       int dims[2], var;
       if (int s = zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0])) return s;
       const std::uint64_t slice = kLargestOffset + (outside ? 1 : 0) - start;
       if (int s = zy_def_dim(id, "n", static_cast<std::size_t>(slice), &dims[1])) return s;
       if (int s = zy_def_var(id, "r", ZY_TYPE_BYTE, 2, dims, &var)) return s;
       return zy_enddef(id);
     },
     ZY_OK, ZY_EVARSIZE, ZY_OK, ZY_EVARSIZE},
    {"second record variable beginning at 2**32 - 4",
     [](int id, int format, bool outside) {
       // rec, n, one; a byte(rec, n), b byte(rec, one): b begins a's slice
       // rounded up to 4 after record 0's start.
       const std::uint64_t start = short_names_header_bytes(format, 3, {2, 2});
       int dims[3], var;
       if (int s = zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0])) return s;
       const std::uint64_t slice = k4G - 4 + (outside ? 4 : 0) - start;
       if (int s = zy_def_dim(id, "n", static_cast<std::size_t>(slice), &dims[1])) return s;
       if (int s = zy_def_dim(id, "one", 1, &dims[2])) return s;
       if (int s = zy_def_var(id, "a", ZY_TYPE_BYTE, 2, dims, &var)) return s;
       const int bdims[2] = {dims[0], dims[2]};
       if (int s = zy_def_var(id, "b", ZY_TYPE_BYTE, 2, bdims, &var)) return s;
       return zy_enddef(id);
     },
     ZY_OK, ZY_EVARSIZE, ZY_OK, ZY_OK},
    {"second fixed variable beginning at 2**32 - 4",
     [](int id, int format, bool outside) {
       // n, one; a byte(n), b byte(one): a sparse file of 4 GiB when accepted.
       const std::uint64_t start = short_names_header_bytes(format, 2, {1, 1});
       int dims[2], var;
       const std::uint64_t size = k4G - 4 + (outside ? 4 : 0) - start;
       if (int s = zy_def_dim(id, "n", static_cast<std::size_t>(size), &dims[0])) return s;
       if (int s = zy_def_dim(id, "one", 1, &dims[1])) return s;
       if (int s = zy_def_var(id, "a", ZY_TYPE_BYTE, 1, &dims[0], &var)) return s;
       if (int s = zy_def_var(id, "b", ZY_TYPE_BYTE, 1, &dims[1], &var)) return s;
       return zy_enddef(id);
     },
     ZY_OK, ZY_EVARSIZE, ZY_OK, ZY_OK},
};

class DefineLimits : public ::testing::TestWithParam<std::tuple<int, DefineLimit>> {};

TEST_P(DefineLimits, JustInsideIsAcceptedAndJustOutsideIsRefused) {
  const int format = std::get<0>(GetParam());
  const DefineLimit& c = std::get<1>(GetParam());
  TempDir tmp;
  for (bool outside : {false, true}) {
    const std::string path = tmp.path(outside ? "outside.zy" : "inside.zy");
    int id;
    ASSERT_ZY(zy_create(path.c_str(), format == 2 ? ZY_MODE_64BIT_OFFSET : 0, &id));
    ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
    const int expected = format == 1 ? (outside ? c.outside_f1 : c.inside_f1)
                                     : (outside ? c.outside_f2 : c.inside_f2);
    const int status = c.define(id, format, outside);
    EXPECT_EQ(expected, status) << (outside ? "just outside: " : "just inside: ")
                                << zy_strerror(status);
    zy_close(id);
    std::remove(path.c_str());  // the accepted ones are sparse files of up to 4 GiB
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, DefineLimits,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::ValuesIn(kDefineLimits)),
                         zytest::FormatAndRowWhatName());

}  // namespace
}  // namespace zytest
