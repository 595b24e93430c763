// The file a given set of definitions and writes produces, byte for byte:
// the header, where each variable lies, the gaps between variables and
// inside records that are never written, the fill values of each type, and
// where the file ends. One fixture for each shape of the data layout; each
// file is then read back by the library as a file made by hand.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/zy_test_util.h"
#include "common/header_builder.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// Bytes at an offset; every byte of the file that neither the header nor a
// run names is zero.
struct Run {
  std::size_t offset;
  std::vector<unsigned char> bytes;
};

struct LayoutFixture {
  const char* what;
  // Creates the file at path by the library's interface.
  std::function<void(const std::string& path)> write;
  std::size_t length;
  // The header the library must write, by the independent builder (its
  // checksum computed there); each variable's begin given here.
  HFile header;
  // The data bytes after it.
  std::vector<Run> runs;
  // A value the library must read back from the fixture's bytes.
  const char* var;
  std::vector<std::size_t> index;
  int value;
};

std::ostream& operator<<(std::ostream& os, const LayoutFixture& f) { return os << f.what; }

void put_int(int id, const char* name, std::vector<std::size_t> index, int value) {
  int var;
  ASSERT_ZY(zy_inq_varid(id, name, &var));
  ASSERT_ZY(zy_put_var1_int(id, var, index.data(), &value));
}

// rec, n(3); x byte(n), r1 byte(rec, n), r2 short(rec), r3 int(rec); ends
// the definitions.
void define_shared_records(int id) {
  int dims[2], var;
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "n", 3, &dims[1]));
  ASSERT_ZY(zy_def_var(id, "x", ZY_TYPE_BYTE, 1, &dims[1], &var));
  ASSERT_ZY(zy_def_var(id, "r1", ZY_TYPE_BYTE, 2, dims, &var));
  ASSERT_ZY(zy_def_var(id, "r2", ZY_TYPE_SHORT, 1, dims, &var));
  ASSERT_ZY(zy_def_var(id, "r3", ZY_TYPE_INT, 1, dims, &var));
  ASSERT_ZY(zy_enddef(id));
}

HFile layout_header(int format, std::uint64_t records, std::vector<HDim> dims,
                    std::vector<HVar> vars) {
  HFile f;
  f.format = static_cast<unsigned char>(format);
  f.num_records = records;
  f.dims = std::move(dims);
  f.vars = std::move(vars);
  return f;
}

// clang-format off
const LayoutFixture kFixtures[] = {
    {"fixed variables of every type with gaps between them",
     [](const std::string& path) {
       // Format 1, fill on. n(3), k(2); a byte(n), b short(k), c int(), d char(n).
       int id, n, k, var;
       ASSERT_ZY(zy_create(path.c_str(), 0, &id));
       ASSERT_ZY(zy_def_dim(id, "n", 3, &n));
       ASSERT_ZY(zy_def_dim(id, "k", 2, &k));
       ASSERT_ZY(zy_def_var(id, "a", ZY_TYPE_BYTE, 1, &n, &var));
       ASSERT_ZY(zy_def_var(id, "b", ZY_TYPE_SHORT, 1, &k, &var));
       ASSERT_ZY(zy_def_var(id, "c", ZY_TYPE_INT, 0, nullptr, &var));
       ASSERT_ZY(zy_def_var(id, "d", ZY_TYPE_CHAR, 1, &n, &var));
       ASSERT_ZY(zy_enddef(id));
       put_int(id, "a", {1}, 5);
       put_int(id, "b", {1}, -2);
       put_int(id, "c", {}, 0x01020304);
       put_int(id, "d", {2}, 'z');
       ASSERT_ZY(zy_close(id));
     },
     179,
     // Header: format 1, no records; a, b, c, d where the rules put them.
     layout_header(1, 0, {{"n", 3}, {"k", 2}},
                   {{"a", ZY_TYPE_BYTE, {0}, 164}, {"b", ZY_TYPE_SHORT, {1}, 168},
                    {"c", ZY_TYPE_INT, {}, 172}, {"d", ZY_TYPE_CHAR, {0}, 176}}),
     {
      {164, {0x81, 0x05, 0x81}},              // a: fill, 5, fill; 167 is a gap
      {168, {0x01, 0x80, 0xfe, 0xff}},        // b: fill -32767, -2
      {172, {0x04, 0x03, 0x02, 0x01}},        // c
      {176, {0x00, 0x00, 0x7a}}},             // d: fill 0, fill 0, 'z'; the file ends with d
     "b", {1}, -2},
    {"record variables sharing each record, each slice rounded up to 4",
     [](const std::string& path) {
       // Format 2, fill on. rec, n(3); x byte(n), r1 byte(rec, n), r2 short(rec), r3 int(rec).
       int id;
       ASSERT_ZY(zy_create(path.c_str(), ZY_MODE_64BIT_OFFSET, &id));
       define_shared_records(id);
       put_int(id, "x", {0}, -1);
       put_int(id, "r2", {1}, 7);  // adds records 0 and 1, filled first
       ASSERT_ZY(zy_close(id));
     },
     216,
     // Header: format 2, two records; x, then records of r1, r2, r3.
     layout_header(2, 2, {{"rec", 0}, {"n", 3}},
                   {{"x", ZY_TYPE_BYTE, {1}, 188}, {"r1", ZY_TYPE_BYTE, {0, 1}, 192},
                    {"r2", ZY_TYPE_SHORT, {0}, 196}, {"r3", ZY_TYPE_INT, {0}, 200}}),
     {
      {188, {0xff, 0x81, 0x81}},              // x; record 0 starts at the next multiple of 4
      {192, {0x81, 0x81, 0x81}},              // record 0: r1, one byte of padding
      {196, {0x01, 0x80}},                    // r2, two bytes of padding
      {200, {0x01, 0x00, 0x00, 0x80}},        // r3
      {204, {0x81, 0x81, 0x81}},              // record 1: r1
      {208, {0x07, 0x00}},                    // r2 = 7
      {212, {0x01, 0x00, 0x00, 0x80}}},       // r3
     "r2", {1}, 7},
    {"one record variable whose records form one run",
     [](const std::string& path) {
       // Format 1, fill on. rec, n(3); y short(), r byte(rec, n).
       int id, dims[2], var;
       ASSERT_ZY(zy_create(path.c_str(), 0, &id));
       ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
       ASSERT_ZY(zy_def_dim(id, "n", 3, &dims[1]));
       ASSERT_ZY(zy_def_var(id, "y", ZY_TYPE_SHORT, 0, nullptr, &var));
       ASSERT_ZY(zy_def_var(id, "r", ZY_TYPE_BYTE, 2, dims, &var));
       ASSERT_ZY(zy_enddef(id));
       put_int(id, "r", {2, 1}, 9);  // adds records 0 to 2
       ASSERT_ZY(zy_close(id));
     },
     133,
     // Header: format 1, three records; y, then the records of r.
     layout_header(1, 3, {{"rec", 0}, {"n", 3}},
                   {{"y", ZY_TYPE_SHORT, {}, 120}, {"r", ZY_TYPE_BYTE, {0, 1}, 124}}),
     {
      {120, {0x01, 0x80}},                    // y: fill; 122 and 123 are a gap
      {124, {0x81, 0x81, 0x81,                // records of 3 bytes, not rounded
             0x81, 0x81, 0x81,
             0x81, 0x09, 0x81}}},             // the file ends with record 2
     "r", {2, 1}, 9},
    {"fill off: only the bytes the caller wrote",
     [](const std::string& path) {
       // Format 1, fill off; the definitions of the shared records above.
       int id;
       ASSERT_ZY(zy_create(path.c_str(), 0, &id));
       ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
       define_shared_records(id);
       put_int(id, "r2", {1}, 7);      // adds records 0 and 1
       put_int(id, "r1", {0, 2}, 3);   // adds none
       ASSERT_ZY(zy_close(id));
     },
     200,
     // Header: format 1, two records; x, then records of r1, r2, r3.
     layout_header(1, 2, {{"rec", 0}, {"n", 3}},
                   {{"x", ZY_TYPE_BYTE, {1}, 172}, {"r1", ZY_TYPE_BYTE, {0, 1}, 176},
                    {"r2", ZY_TYPE_SHORT, {0}, 180}, {"r3", ZY_TYPE_INT, {0}, 184}}),
     {
      {178, {0x03}},                          // r1 of record 0, its last value
      {192, {0x07}}},                         // r2 of record 1
     "r1", {0, 2}, 3},
    {"no dimensions and no variables",
     [](const std::string& path) {
       int id;
       ASSERT_ZY(zy_create(path.c_str(), 0, &id));
       ASSERT_ZY(zy_close(id));
     },
     40,
     // Header: format 1, nothing defined.
     layout_header(1, 0, {}, {}),
     {},
     nullptr, {}, 0},
};
// clang-format on

// The fixture's file with the creation stamp that the library drew.
std::vector<unsigned char> expected_bytes(const LayoutFixture& f, std::uint64_t stamp) {
  std::vector<unsigned char> out(f.length, 0);
  HFile stamped = f.header;
  stamped.stamp = stamp;
  const std::vector<unsigned char> header = stamped.header();
  for (std::size_t i = 0; i < header.size(); ++i) out.at(i) = header[i];
  for (const Run& r : f.runs)
    for (std::size_t i = 0; i < r.bytes.size(); ++i) out.at(r.offset + i) = r.bytes[i];
  return out;
}

// Where two files first differ, for a message a person can follow.
std::string first_difference(const std::vector<unsigned char>& want,
                             const std::vector<unsigned char>& got) {
  std::ostringstream out;
  if (want.size() != got.size()) out << "length " << got.size() << ", not " << want.size() << "; ";
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i)
    if (want[i] != got[i]) {
      out << "byte " << i << " is 0x" << std::hex << std::setw(2) << std::setfill('0')
          << int(got[i]) << ", not 0x" << std::setw(2) << int(want[i]);
      break;
    }
  return out.str();
}

class LayoutBytes : public ::testing::TestWithParam<LayoutFixture> {};

TEST_P(LayoutBytes, TheLibraryWritesExactlyTheseBytesAndReadsThem) {
  const LayoutFixture& f = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("layout.zy");
  f.write(path);
  if (HasFatalFailure()) return;
  const std::vector<unsigned char> got = read_bytes(path);
  ASSERT_NE(0u, stamp_in(got)) << "a file of revision 2 with its creation stamp";
  const std::vector<unsigned char> want = expected_bytes(f, stamp_in(got));
  EXPECT_EQ(want, got) << first_difference(want, got);

  // The fixture's bytes, written by hand, read back by the library.
  write_bytes(path, want);
  int id;
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  if (f.var) {
    int var, value = 0;
    ASSERT_ZY(zy_inq_varid(id, f.var, &var));
    ASSERT_ZY(zy_get_var1_int(id, var, f.index.data(), &value));
    EXPECT_EQ(f.value, value);
  }
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutBytes, ::testing::ValuesIn(kFixtures),
                         zytest::RowWhatName());

}  // namespace
}  // namespace zytest
