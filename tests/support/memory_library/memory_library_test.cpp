// The in-memory library itself: what the programs' runs on it rely on.
// Values read back where they were written, past 2**32 and across the
// edges of its chunks; values never written read as the fill value or as
// zero; an open finds only a file that a create of this process made; bad
// calls get the library's statuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/row_name.h"
#include "support/temp_dir.h"
#include "zyntra.h"

namespace {

// Returns from the enclosing function on failure, so it fits only functions returning void; the
// constructor of Fixed therefore uses EXPECT_EQ.
#define ASSERT_OK(call) ASSERT_EQ((call), ZY_OK)

// A fresh file with one fixed variable rows x cols of the type, in data mode.
struct Fixed {
  // Declared first, so that path can be built from it and it is destroyed last: the destructor's
  // zy_close runs while the folder object still exists.
  zytest::TempDir tmp;
  std::string path = tmp.path("memory.zy");
  int id = -1, var = -1;
  Fixed(int type, std::size_t rows, std::size_t cols, int fill) {
    int dims[2];
    EXPECT_EQ(zy_create(path.c_str(), ZY_MODE_64BIT_OFFSET, &id), ZY_OK);
    // Must come before zy_enddef, which copies the fill mode into the variable.
    EXPECT_EQ(zy_set_fill(id, fill, nullptr), ZY_OK);
    EXPECT_EQ(zy_def_dim(id, "r", rows, &dims[0]), ZY_OK);
    EXPECT_EQ(zy_def_dim(id, "c", cols, &dims[1]), ZY_OK);
    EXPECT_EQ(zy_def_var(id, "v", type, 2, dims, &var), ZY_OK);
    EXPECT_EQ(zy_enddef(id), ZY_OK);
  }
  void reopen() {
    // The open gives a new handle id, while var stays valid because a variable's id is its
    // position in the file.
    ASSERT_OK(zy_close(id));
    ASSERT_OK(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
  }
  ~Fixed() { zy_close(id); }
};

TEST(MemoryLibrary, ValuesReadBackWhereTheyWerePutPast4GiB) {
  // 2048 * 2097153 = 2**32 + 2048 bytes. Row 2047 starts at byte 4292872191, so its column 2095105
  // lies exactly at 2**32.
  Fixed f(ZY_TYPE_BYTE, 2048, 2097153, ZY_FILL_OFF);
  std::vector<signed char> row(2097153);
  // The factor 9 is odd, so the pattern repeats only every 256 values, and a shift by a smaller
  // distance shows.
  for (std::size_t j = 0; j < row.size(); ++j) row[j] = static_cast<signed char>(9 * j + 99);
  const std::size_t start[2] = {2047, 0}, count[2] = {1, 2097153};
  ASSERT_OK(zy_put_vara_schar(f.id, f.var, start, count, row.data()));
  const std::size_t first[2] = {0, 0};
  // An offset cut to 32 bits would put column 2095105 of the row on byte 0 as well. That column
  // holds 108, so this later write of 99 would spoil it and the row would not compare equal.
  const signed char c = 99;
  ASSERT_OK(zy_put_var1_schar(f.id, f.var, first, &c));
  f.reopen();
  std::vector<signed char> back(row.size(), 0);
  ASSERT_OK(zy_get_vara_schar(f.id, f.var, start, count, back.data()));
  EXPECT_TRUE(back == row);
  int value = 0;
  ASSERT_OK(zy_get_var1_int(f.id, f.var, first, &value));
  EXPECT_EQ(value, 99);
  // The last value of row 2046, directly before the first byte that the row's write touched.
  const std::size_t unwritten[2] = {2046, 2097152};
  ASSERT_OK(zy_get_var1_int(f.id, f.var, unwritten, &value));
  EXPECT_EQ(value, 0) << "fill off: never written";
}

TEST(MemoryLibrary, APartOfAChunkKeepsTheRestOfIt) {
  Fixed f(ZY_TYPE_BYTE, 2, 10000, ZY_FILL_ON);
  std::vector<signed char> a(4200, 1), b(10, 2);
  const std::size_t at0[2] = {0, 0}, n0[2] = {1, 4200};
  const std::size_t at1[2] = {0, 4090}, n1[2] = {1, 10};  // across the edge at 4096
  ASSERT_OK(zy_put_vara_schar(f.id, f.var, at0, n0, a.data()));
  ASSERT_OK(zy_put_vara_schar(f.id, f.var, at1, n1, b.data()));
  std::vector<signed char> back(20000, 0);
  const std::size_t all[2] = {2, 10000};
  ASSERT_OK(zy_get_vara_schar(f.id, f.var, at0, all, back.data()));
  // The second write replaces 4090 to 4099 inside the first one's 0 to 4199. From 4200 on,
  // including all of row 1, nothing was written, so the fill value must appear even in the chunk
  // that is partly used.
  for (std::size_t i = 0; i < back.size(); ++i) {
    const signed char want = i >= 4090 && i < 4100 ? 2 : i < 4200 ? 1 : ZY_FILL_BYTE;
    ASSERT_EQ(back[i], want) << "value " << i;
  }
}

TEST(MemoryLibrary, UnwrittenShortsReadAsTheFillValue) {
  // At two bytes a value this shape, too, comes to 2**32 + 2048 bytes.
  Fixed f(ZY_TYPE_SHORT, 1024, 2097153, ZY_FILL_ON);
  const std::size_t written[2] = {0, 1}, unwritten[2] = {1, 2};
  const int out = 99;
  ASSERT_OK(zy_put_var1_int(f.id, f.var, written, &out));
  f.reopen();
  int in = 0;
  ASSERT_OK(zy_get_var1_int(f.id, f.var, written, &in));
  EXPECT_EQ(in, 99);
  ASSERT_OK(zy_get_var1_int(f.id, f.var, unwritten, &in));
  EXPECT_EQ(in, ZY_FILL_SHORT);
}

TEST(MemoryLibrary, RecordsGrowWithTheWritesAndOnlyThoseWrittenRead) {
  zytest::TempDir tmp;
  int id, rec, n, var;
  // Mode 0 and no zy_set_fill: the file has the default format, and filling is on from the start,
  // hence the fill values expected below.
  ASSERT_OK(zy_create(tmp.path("records.zy").c_str(), 0, &id));
  ASSERT_OK(zy_def_dim(id, "rec", ZY_UNLIMITED, &rec));
  ASSERT_OK(zy_def_dim(id, "n", 3, &n));
  const int dims[2] = {rec, n};
  ASSERT_OK(zy_def_var(id, "x", ZY_TYPE_BYTE, 2, dims, &var));
  ASSERT_OK(zy_enddef(id));
  const std::size_t at[2] = {2, 1};
  signed char v = 5;
  // No record exists yet, so even record 0 would be outside for a read. The write at the same
  // index succeeds, as writes may add records.
  EXPECT_EQ(zy_get_var1_schar(id, var, at, &v), ZY_EINVALCOORDS);
  ASSERT_OK(zy_put_var1_schar(id, var, at, &v));
  signed char back[9];
  const std::size_t start[2] = {0, 0}, count[2] = {3, 3};
  ASSERT_OK(zy_get_vara_schar(id, var, start, count, back));
  // Record 2, column 1 is value 2 * 3 + 1 = 7; the other eight were never written.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(back[i], i == 7 ? 5 : ZY_FILL_BYTE) << "value " << i;
  ASSERT_OK(zy_close(id));
}

TEST(MemoryLibrary, AnOpenFindsOnlyAFileThatItsCreateMade) {
  zytest::TempDir tmp;
  const std::string path = tmp.path("made.zy");
  int id;
  ASSERT_OK(zy_create(path.c_str(), 0, &id));
  ASSERT_OK(zy_close(id));
  ASSERT_OK(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  ASSERT_OK(zy_close(id));

  // The temporary stream is closed at the end of the statement, so its text is on disk before the
  // open reads it.
  std::ofstream(tmp.path("other.zy"), std::ios::binary) << "another file";
  EXPECT_EQ(zy_open(tmp.path("other.zy").c_str(), ZY_MODE_READONLY, &id), ZY_ENOTZY);
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_GT(zy_open(path.c_str(), ZY_MODE_READONLY, &id), 0) << "a removed file: the system's error";
}

struct Refusal {
  std::string name;
  int status;
  // A plain function pointer is enough, as the lambdas in the table capture nothing and get the
  // file as their argument.
  int (*call)(const Fixed& f);
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the struct's raw
// bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// Chosen for the 4 x 5 variable of the test below: row 4 is one past the last, and 6 columns are
// one more than a row has.
const std::size_t kOutside[2] = {4, 0}, kOrigin[2] = {0, 0}, kOverEdge[2] = {1, 6};

// Each row spoils one thing and leaves the rest of its call valid, so the status can be traced to
// that one cause. Ids count up from 1, so f.id + 100 has not been handed out yet.
const Refusal kRefusals[] = {
    {"NotAHandle", ZY_EBADID, [](const Fixed& f) { return zy_enddef(f.id + 100); }},
    {"DefinitionInDataMode", ZY_ENOTINDEFINE,
     [](const Fixed& f) {
       int d;
       return zy_def_dim(f.id, "late", 1, &d);
     }},
    {"IndexOutside", ZY_EINVALCOORDS,
     [](const Fixed& f) {
       int v;
       return zy_get_var1_int(f.id, f.var, kOutside, &v);
     }},
    {"CountOverTheEdge", ZY_EEDGE,
     [](const Fixed& f) {
       signed char b[6];
       return zy_get_vara_schar(f.id, f.var, kOrigin, kOverEdge, b);
     }},
    {"ValueTooBigForTheType", ZY_ERANGE,
     [](const Fixed& f) {
       // Fits an int but not a signed byte, whose largest value is 127.
       const int v = 300;
       return zy_put_var1_int(f.id, f.var, kOrigin, &v);
     }},
    {"NoSuchVariable", ZY_ENOTVAR,
     [](const Fixed& f) {
       int v;
       return zy_inq_varid(f.id, "none", &v);
     }},
    {"NullValue", ZY_ENULLARG, [](const Fixed& f) { return zy_get_var1_int(f.id, f.var, kOrigin, nullptr); }},
};

class MemoryLibraryRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(MemoryLibraryRefuses, WithTheLibrarysStatus) {
  Fixed f(ZY_TYPE_BYTE, 4, 5, ZY_FILL_ON);
  EXPECT_EQ(GetParam().call(f), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Refusals, MemoryLibraryRefuses, ::testing::ValuesIn(kRefusals), zytest::RowName());

TEST(MemoryLibrary, AReadOnlyFileRefusesWrites) {
  Fixed f(ZY_TYPE_BYTE, 4, 5, ZY_FILL_ON);
  ASSERT_OK(zy_close(f.id));
  ASSERT_OK(zy_open(f.path.c_str(), ZY_MODE_READONLY, &f.id));
  const signed char v = 1;
  // Index and value are valid, so only the handle's read-only mode can cause the refusal.
  EXPECT_EQ(zy_put_var1_schar(f.id, f.var, kOrigin, &v), ZY_EPERM);
}

}  // namespace
