// Values written read back after a reopen, at any place of any selection;
// typed access converts and refuses what does not fit.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "support/disk.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// The parameter is the file format, 1 or 2, and only create() reads it: the test bodies expect the
// same values from both. GoogleTest builds a fresh fixture for each test and parameter, so the
// file names need not tell the formats apart.
class ValuesInFormat : public ::testing::TestWithParam<int> {
 protected:
  int create(const std::string& path) {
    int id = -1;
    // EXPECT, because GoogleTest's ASSERT macros need a function returning void and this one
    // returns the id. A failed create is recorded here, yet the calling body still goes on with
    // the id.
    EXPECT_EQ(ZY_OK, zy_create(path.c_str(), GetParam() == 2 ? ZY_MODE_64BIT_OFFSET : 0, &id));
    return id;
  }
  TempDir tmp;
};

// A model of a variable's values in row order, checked against the file
// through selections of every shape.
struct Box {
  std::vector<std::size_t> shape;
  std::vector<signed char> values;
  std::size_t linear(const std::vector<std::size_t>& at) const {
    std::size_t k = 0;
    // The last dimension runs fastest. In shape 4 x 3 x 5 the place {1, 2, 3} gives 1, then 1 * 3
    // + 2 = 5, then 5 * 5 + 3 = 28. Nothing is range-checked: `at` needs an entry for each
    // dimension, inside the shape.
    for (std::size_t d = 0; d < shape.size(); ++d) k = k * shape[d] + at[d];
    return k;
  }
};

// Calls f(position in block, position in variable) over a block.
template <typename F>
void for_block(const std::vector<std::size_t>& start, const std::vector<std::size_t>& count, F f) {
  const std::size_t rank = start.size();
  std::vector<std::size_t> i(rank, 0);
  // A zero in count makes n zero, so f is not called for an empty block.
  std::size_t n = 1;
  for (std::size_t c : count) n *= c;
  for (std::size_t k = 0; k < n; ++k) {
    std::vector<std::size_t> at(rank);
    for (std::size_t d = 0; d < rank; ++d) at[d] = start[d] + i[d];
    f(k, at);
    // Steps i like an odometer: a dimension that reaches its count returns to 0 and carries into
    // the one before it. With start {1, 1, 1} and count {2, 2, 3}, k = 2 stands at {1, 1, 3} and k
    // = 3 at {1, 2, 1}. So k is also the index into a dense buffer in row order.
    for (std::size_t d = rank; d-- > 0;) {
      if (++i[d] < count[d]) break;
      i[d] = 0;
    }
  }
}

struct Block {
  std::vector<std::size_t> start, count;
};

// Blocks of a 4 x 3 x 5 variable: whole, rows, columns, single values, and
// selections that are contiguous only in part.
const Block kBlocks[] = {
    {{0, 0, 0}, {4, 3, 5}}, {{1, 0, 0}, {2, 3, 5}}, {{0, 1, 0}, {4, 1, 5}},
    {{0, 0, 2}, {4, 3, 1}}, {{3, 2, 4}, {1, 1, 1}}, {{1, 1, 1}, {2, 2, 3}},
    {{2, 0, 0}, {1, 2, 5}}, {{0, 2, 3}, {4, 1, 2}}, {{0, 0, 0}, {0, 3, 5}},
};

// The blocks overlap, and all are written before the first is read, so the reads are compared with
// the final state of the model and not with what each block wrote. Writing and checking both walk
// for_block, which keeps buffer order and model places in step.
TEST_P(ValuesInFormat, EveryBlockReadsBackWhatWasWrittenAfterReopen) {
  const std::string path = tmp.path("blocks.zy");
  int id = create(path), dims[3], var;
  ASSERT_ZY(zy_def_dim(id, "a", 4, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "b", 3, &dims[1]));
  ASSERT_ZY(zy_def_dim(id, "c", 5, &dims[2]));
  int before;
  // Defined ahead of the cube and left unwritten, so that a cube value landing in front of its own
  // variable can show up here.
  ASSERT_ZY(zy_def_var(id, "before", ZY_TYPE_BYTE, 1, &dims[2], &before));
  ASSERT_ZY(zy_def_var(id, "cube", ZY_TYPE_BYTE, 3, dims, &var));
  ASSERT_ZY(zy_enddef(id));
  Box box{{4, 3, 5}, std::vector<signed char>(60, ZY_FILL_BYTE)};
  signed char next = 1;
  for (const Block& b : kBlocks) {
    std::vector<signed char> buf;
    for_block(b.start, b.count, [&](std::size_t, const std::vector<std::size_t>& at) {
      buf.push_back(next);
      box.values[box.linear(at)] = next;
      // The nine blocks take 60 + 30 + 20 + 12 + 1 + 12 + 10 + 8 + 0 = 153 values: 1 to 127, then
      // -128 to -103. None repeats, so a stale value left by an earlier block cannot pass for the
      // newer one. More than 255 values would break that.
      next = static_cast<signed char>(next == 127 ? -128 : next + 1);
    });
    buf.push_back(0);  // a non-null buffer for the empty block too
    ASSERT_ZY(zy_put_vara_schar(id, var, b.start.data(), b.count.data(), buf.data()));
  }
  ASSERT_ZY(zy_close(id));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  for (const Block& b : kBlocks) {
    // Room for the largest block, 60 values, and one over. Zero is not among the values written,
    // so an element the read leaves untouched fails the comparison.
    std::vector<signed char> buf(61, 0);
    ASSERT_ZY(zy_get_vara_schar(id, var, b.start.data(), b.count.data(), buf.data()));
    for_block(b.start, b.count, [&](std::size_t k, const std::vector<std::size_t>& at) {
      EXPECT_EQ(box.values[box.linear(at)], buf[k])
          << "at " << at[0] << "," << at[1] << "," << at[2];
    });
  }
  // The neighbouring variable was never written: fill values throughout.
  std::size_t s = 0, c = 5;
  std::vector<signed char> other(5);
  ASSERT_ZY(zy_get_vara_schar(id, before, &s, &c, other.data()));
  EXPECT_EQ(std::vector<signed char>(5, ZY_FILL_BYTE), other);
  ASSERT_ZY(zy_close(id));
}

// One and two record variables differ in how records are spaced. In the layout HFile::lay_out
// builds, v alone puts its 3-byte records 3 bytes apart; beside w each part is rounded up to 4, so
// a record takes 4 + 8 = 12 bytes.
TEST_P(ValuesInFormat, RecordBlocksAcrossRecordsWithOneAndWithTwoRecordVariables) {
  for (int record_vars = 1; record_vars <= 2; ++record_vars) {
    SCOPED_TRACE(record_vars);
    const std::string path = tmp.path("rec.zy");
    int id = create(path), dims[2], var, other = -1;
    ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
    ASSERT_ZY(zy_def_dim(id, "n", 3, &dims[1]));
    ASSERT_ZY(zy_def_var(id, "v", ZY_TYPE_BYTE, 2, dims, &var));
    if (record_vars == 2) ASSERT_ZY(zy_def_var(id, "w", ZY_TYPE_SHORT, 2, dims, &other));
    ASSERT_ZY(zy_enddef(id));
    const std::vector<signed char> vals = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::size_t start[2] = {0, 0}, count[2] = {4, 3};
    ASSERT_ZY(zy_put_vara_schar(id, var, start, count, vals.data()));
    // `other` keeps its -1 in the round without w. The -5 values go in after v, so a record of w
    // that spills over v changes what is read below.
    if (other >= 0) {
      const std::vector<signed char> w(12, -5);
      ASSERT_ZY(zy_put_vara_schar(id, other, start, count, w.data()));
    }
    ASSERT_ZY(zy_close(id));
    ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
    std::vector<signed char> got(12, 0);
    ASSERT_ZY(zy_get_vara_schar(id, var, start, count, got.data()));
    EXPECT_EQ(vals, got);
    // Records 1 to 3, columns 1 and 2. Record 1 holds 4, 5, 6 and gives 5, 6; the next two give 8,
    // 9 and 11, 12. Each record contributes only part of its row, so the read has to skip between
    // them.
    std::size_t s2[2] = {1, 1}, c2[2] = {3, 2};
    std::vector<signed char> part(6, 0);
    ASSERT_ZY(zy_get_vara_schar(id, var, s2, c2, part.data()));
    EXPECT_EQ((std::vector<signed char>{5, 6, 8, 9, 11, 12}), part);
    ASSERT_ZY(zy_close(id));
  }
}

// Rows are put one call at a time with filling off, then a single value is changed after a reopen
// for writing. The last pass reads all 42 places, so a put that touches its neighbours shows at
// the place it damaged.
TEST_P(ValuesInFormat, LaterWritesLeaveEarlierValuesIntact) {
  const std::string path = tmp.path("later.zy");
  int id = create(path), dims[2], var;
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  ASSERT_ZY(zy_def_dim(id, "r", 6, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "c", 7, &dims[1]));
  ASSERT_ZY(zy_def_var(id, "v", ZY_TYPE_SHORT, 2, dims, &var));
  ASSERT_ZY(zy_enddef(id));
  for (std::size_t r = 0; r < 6; ++r) {
    std::vector<signed char> row(7);
    for (std::size_t c = 0; c < 7; ++c) row[c] = static_cast<signed char>(10 * r + c);
    std::size_t start[2] = {r, 0}, count[2] = {1, 7};
    ASSERT_ZY(zy_put_vara_schar(id, var, start, count, row.data()));
  }
  ASSERT_ZY(zy_close(id));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_WRITE, &id));
  // Place {3, 3} held 33 and is value 3 * 7 + 3 = 24 of the variable. Its new value needs both
  // bytes of the short, with values on either side that must stay.
  const std::size_t at[2] = {3, 3};
  const int v = -30000;
  ASSERT_ZY(zy_put_var1_int(id, var, at, &v));
  ASSERT_ZY(zy_close(id));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  for (std::size_t r = 0; r < 6; ++r)
    for (std::size_t c = 0; c < 7; ++c) {
      const std::size_t idx[2] = {r, c};
      int got = 0;
      ASSERT_ZY(zy_get_var1_int(id, var, idx, &got));
      EXPECT_EQ(r == 3 && c == 3 ? -30000 : static_cast<int>(10 * r + c), got);
    }
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Formats, ValuesInFormat, ::testing::Values(1, 2), FormatName());

// One value through each pair of caller type and file type.
struct Conversion {
  const char* name;
  int file_type;
  bool write_as_int;  // else as signed char
  // Must lie within -128 to 127 when write_as_int is false, because the test casts it to signed
  // char.
  int value;
  int put_status;
  int read_int;          // expected when put succeeded
  // Looked at only when the put succeeded; in the refused rows the ZY_OK here is not checked.
  int get_schar_status;  // ZY_OK or ZY_ERANGE
};

// The rows sit on both sides of each limit: -128 to 127 for byte, -32768 to 32767 for short, 0 to
// 255 for char. 65536 + 99 has 99 in its low 16 bits, so a range check made after narrowing would
// let it through. Char 255 must read back as int 255, not -1, and therefore does not fit a signed
// char.
const Conversion kConversions[] = {
    {"Schar99ToByte", ZY_TYPE_BYTE, false, 99, ZY_OK, 99, ZY_OK},
    {"Int99ToByte", ZY_TYPE_BYTE, true, 99, ZY_OK, 99, ZY_OK},
    {"Int99ToShort", ZY_TYPE_SHORT, true, 99, ZY_OK, 99, ZY_OK},
    {"Schar99ToShort", ZY_TYPE_SHORT, false, 99, ZY_OK, 99, ZY_OK},
    {"Int99ToInt", ZY_TYPE_INT, true, 99, ZY_OK, 99, ZY_OK},
    {"Int99ToChar", ZY_TYPE_CHAR, true, 99, ZY_OK, 99, ZY_OK},
    {"ScharMinus128ToByte", ZY_TYPE_BYTE, false, -128, ZY_OK, -128, ZY_OK},
    {"IntMinus128ToByte", ZY_TYPE_BYTE, true, -128, ZY_OK, -128, ZY_OK},
    {"Int127ToByte", ZY_TYPE_BYTE, true, 127, ZY_OK, 127, ZY_OK},
    {"Int128ToByteRefused", ZY_TYPE_BYTE, true, 128, ZY_ERANGE, 0, ZY_OK},
    {"IntMinus129ToByteRefused", ZY_TYPE_BYTE, true, -129, ZY_ERANGE, 0, ZY_OK},
    {"IntMinToByteRefused", ZY_TYPE_BYTE, true, INT_MIN, ZY_ERANGE, 0, ZY_OK},
    {"IntMinus32768ToShort", ZY_TYPE_SHORT, true, -32768, ZY_OK, -32768, ZY_ERANGE},
    {"Int32767ToShort", ZY_TYPE_SHORT, true, 32767, ZY_OK, 32767, ZY_ERANGE},
    {"Int32768ToShortRefused", ZY_TYPE_SHORT, true, 32768, ZY_ERANGE, 0, ZY_OK},
    {"IntMinus32769ToShortRefused", ZY_TYPE_SHORT, true, -32769, ZY_ERANGE, 0, ZY_OK},
    {"Int65635ToShortRefused", ZY_TYPE_SHORT, true, 65536 + 99, ZY_ERANGE, 0, ZY_OK},
    {"IntMinToInt", ZY_TYPE_INT, true, INT_MIN, ZY_OK, INT_MIN, ZY_ERANGE},
    {"IntMaxToInt", ZY_TYPE_INT, true, INT_MAX, ZY_OK, INT_MAX, ZY_ERANGE},
    {"ScharMinus7ToInt", ZY_TYPE_INT, false, -7, ZY_OK, -7, ZY_OK},
    {"Int255ToChar", ZY_TYPE_CHAR, true, 255, ZY_OK, 255, ZY_ERANGE},
    {"Int256ToCharRefused", ZY_TYPE_CHAR, true, 256, ZY_ERANGE, 0, ZY_OK},
    {"IntMinus1ToCharRefused", ZY_TYPE_CHAR, true, -1, ZY_ERANGE, 0, ZY_OK},
    {"ScharMinus1ToCharRefused", ZY_TYPE_CHAR, false, -1, ZY_ERANGE, 0, ZY_OK},
    {"Schar127ToChar", ZY_TYPE_CHAR, false, 127, ZY_OK, 127, ZY_OK},
};

std::ostream& operator<<(std::ostream& os, const Conversion& c) { return os << c.name; }

class Conversions : public ::testing::TestWithParam<Conversion> {};

TEST_P(Conversions, ConvertOrRefuseWithoutWriting) {
  const Conversion c = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("conv.zy");
  int id, dim, var;
  ASSERT_ZY(zy_create(path.c_str(), 0, &id));
  ASSERT_ZY(zy_def_dim(id, "n", 2, &dim));
  ASSERT_ZY(zy_def_var(id, "v", c.file_type, 1, &dim, &var));
  ASSERT_ZY(zy_enddef(id));
  const std::size_t at = 1;
  int status;
  if (c.write_as_int) {
    status = zy_put_var1_int(id, var, &at, &c.value);
  } else {
    const signed char sc = static_cast<signed char>(c.value);
    status = zy_put_var1_schar(id, var, &at, &sc);
  }
  EXPECT_EQ(c.put_status, status) << zy_strerror(status);
  ASSERT_ZY(zy_close(id));

  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  int got = 0;
  // Read as int whatever the row, since int holds the values of all four file types; this read has
  // to succeed even after a refused put.
  ASSERT_ZY(zy_get_var1_int(id, var, &at, &got));
  if (c.put_status == ZY_OK) {
    EXPECT_EQ(c.read_int, got);
    signed char sc = 0;
    EXPECT_EQ(c.get_schar_status, zy_get_var1_schar(id, var, &at, &sc));
    if (c.get_schar_status == ZY_OK) {
      EXPECT_EQ(c.read_int, sc);
    }
  } else {
    // A refused value leaves the fill value in place.
    const int fills[] = {0, ZY_FILL_BYTE, ZY_FILL_CHAR, ZY_FILL_SHORT, ZY_FILL_INT};
    // Indexed by the type number, so the order of fills must follow the numbers of the byte, char,
    // short and int types; slot 0 only takes up the place before them.
    EXPECT_EQ(fills[c.file_type], got);
  }
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Values, Conversions, ::testing::ValuesIn(kConversions), RowName());

// The bad value stands third, so 1 and 2 would already be in the file if the library converted and
// wrote value by value. Good and bad differ at all five places, so a partial write shows. As a
// plain TEST this runs in suite Conversions, apart from the rows in Values/Conversions.
TEST(Conversions, BlockWithOneValueOutOfRangeWritesNothing) {
  TempDir tmp;
  const std::string path = tmp.path("block.zy");
  int id, dim, var;
  ASSERT_ZY(zy_create(path.c_str(), 0, &id));
  ASSERT_ZY(zy_def_dim(id, "n", 5, &dim));
  ASSERT_ZY(zy_def_var(id, "t", ZY_TYPE_CHAR, 1, &dim, &var));
  ASSERT_ZY(zy_enddef(id));
  std::size_t start = 0, count = 5;
  const signed char good[5] = {10, 20, 30, 40, 50};
  ASSERT_ZY(zy_put_vara_schar(id, var, &start, &count, good));
  const signed char bad[5] = {1, 2, -3, 4, 5};  // -3 is no text byte value
  EXPECT_EQ(ZY_ERANGE, zy_put_vara_schar(id, var, &start, &count, bad));
  signed char got[5] = {0};
  ASSERT_ZY(zy_get_vara_schar(id, var, &start, &count, got));
  EXPECT_EQ(std::vector<signed char>(good, good + 5), std::vector<signed char>(got, got + 5));
  ASSERT_ZY(zy_close(id));
}

// For a get, ZY_ERANGE does not mean that nothing happened, as it does for a put: 5 and -6 must
// arrive although 1000 between them does not fit a signed char. What got[1] holds afterwards is
// left open.
TEST(Conversions, ReadStoresWhatFitsAndReportsTheRest) {
  TempDir tmp;
  const std::string path = tmp.path("read.zy");
  int id, dim, var;
  ASSERT_ZY(zy_create(path.c_str(), 0, &id));
  ASSERT_ZY(zy_def_dim(id, "n", 3, &dim));
  ASSERT_ZY(zy_def_var(id, "s", ZY_TYPE_SHORT, 1, &dim, &var));
  ASSERT_ZY(zy_enddef(id));
  const int vals[3] = {5, 1000, -6};
  for (std::size_t i = 0; i < 3; ++i) ASSERT_ZY(zy_put_var1_int(id, var, &i, &vals[i]));
  std::size_t start = 0, count = 3;
  signed char got[3] = {0, 0, 0};
  EXPECT_EQ(ZY_ERANGE, zy_get_vara_schar(id, var, &start, &count, got));
  EXPECT_EQ(5, got[0]);
  EXPECT_EQ(-6, got[2]);
  ASSERT_ZY(zy_close(id));
}

// A call of more values than one conversion step takes (2**18 values): the
// steps after the first lie further on by as many bytes as the values
// before them take in the file. Each direction is checked against the
// file's own bytes, so that a fault in one cannot hide behind the same
// fault in the other.
struct SteppedConversion {
  const char* name;
  int file_type;
  bool put;  // else get
};

const SteppedConversion kSteppedConversions[] = {
    {"PutToShort", ZY_TYPE_SHORT, true},
    {"GetFromShort", ZY_TYPE_SHORT, false},
    {"PutToInt", ZY_TYPE_INT, true},
    {"GetFromInt", ZY_TYPE_INT, false},
};

std::ostream& operator<<(std::ostream& os, const SteppedConversion& c) { return os << c.name; }

// Two whole steps and a part of a third.
constexpr std::size_t kSteppedValues = 2 * (std::size_t(1) << 18) + 7;

// A value for every place that no shift by a power of two repeats.
signed char stepped_value(std::size_t i) {
  // The product wraps modulo 2**32 and its top byte is the value: 1 gives 0x9e, that is -98.
  // Moving on by one step of 2**18 places adds 0xe6c40000 to the product, which changes the top
  // byte by 230 or 231, so a step read or written one step off differs at every place.
  return static_cast<signed char>((static_cast<std::uint32_t>(i) * 2654435761u) >> 24);
}

// The variable's values in the file's bytes: it begins right after the
// header, whose length is the u32 at offset 20.
std::size_t first_value_offset(const std::vector<unsigned char>& file) {
  // Little-endian. The caller must make sure of at least 24 bytes. The offset found is right only
  // for the first variable, which is the sole one in this test.
  return std::size_t(file[20]) | std::size_t(file[21]) << 8 | std::size_t(file[22]) << 16 |
         std::size_t(file[23]) << 24;
}

// The values of `count` places from the file's bytes at `at`, each `size`
// bytes little-endian, signed.
std::vector<int> values_in_bytes(const std::vector<unsigned char>& file, std::size_t at,
                                 unsigned size, std::size_t count) {
  // There is no bounds check: at + count * size must not pass the end of file, which the test
  // asserts beforehand.
  std::vector<int> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t v = 0;
    for (unsigned b = 0; b < size; ++b) v |= std::uint32_t(file[at + i * size + b]) << (8 * b);
    // The cast to the file type's width brings the sign back: bytes fb ff give 0xfffb, which is -5
    // as a 16-bit value and would be 65531 without the cast.
    out[i] = size == 2 ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
  }
  return out;
}

// Where `seen` first differs from the values written, or "none".
std::string first_misplaced(const std::vector<signed char>& values, const std::vector<int>& seen) {
  // A `seen` that is too short counts as different at its first missing place; values beyond the
  // end of `values` are not looked at. Returning the place keeps a failure from printing half a
  // million numbers.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (i >= seen.size() || seen[i] != values[i]) return "value " + std::to_string(i);
  return "none";
}

class ConvertedInSteps : public ::testing::TestWithParam<SteppedConversion> {};

// A put row writes through the library and decodes the file's bytes here; a get row encodes the
// bytes here and reads through the library. The file is closed before its bytes are touched and
// opened again after they change.
TEST_P(ConvertedInSteps, EveryStepLandsOnItsOwnValues) {
  const SteppedConversion c = GetParam();
  TempDir tmp;
  const std::string path = tmp.path("steps.zy");
  const unsigned size = c.file_type == ZY_TYPE_SHORT ? 2 : 4;
  int id, dim, var;
  ASSERT_ZY(zy_create(path.c_str(), 0, &id));
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  ASSERT_ZY(zy_def_dim(id, "n", kSteppedValues, &dim));
  ASSERT_ZY(zy_def_var(id, "v", c.file_type, 1, &dim, &var));
  ASSERT_ZY(zy_enddef(id));
  std::vector<signed char> values(kSteppedValues);
  for (std::size_t i = 0; i < kSteppedValues; ++i) values[i] = stepped_value(i);
  const std::size_t start = 0, count = kSteppedValues;
  if (c.put) ASSERT_ZY(zy_put_vara_schar(id, var, &start, &count, values.data()));
  ASSERT_ZY(zy_close(id));
  std::vector<unsigned char> file = read_bytes(path);
  ASSERT_GE(file.size(), 24u);
  const std::size_t at = first_value_offset(file);
  // Holds for the get rows too, where filling is off and nothing was put: the closed file must
  // already have its full length, since the loop below patches bytes in place and does not grow
  // the vector.
  ASSERT_EQ(at + kSteppedValues * size, file.size());
  if (c.put) {
    EXPECT_EQ("none", first_misplaced(values, values_in_bytes(file, at, size, kSteppedValues)))
        << "the first value written in the wrong place";
    return;
  }
  for (std::size_t i = 0; i < kSteppedValues; ++i) {
    // Widening a negative value sets all upper bits, so its low bytes are right at either size:
    // -98 becomes 0xffffff9e, stored as 9e ff in a short. Only bytes behind the header change, and
    // the checksum as seal_header computes it does not cover those.
    const std::uint32_t v = static_cast<std::uint32_t>(values[i]);
    for (unsigned b = 0; b < size; ++b)
      file[at + i * size + b] = static_cast<unsigned char>(v >> (8 * b));
  }
  write_bytes(path, file);
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &id));
  std::vector<signed char> got(kSteppedValues, 0);
  ASSERT_ZY(zy_get_vara_schar(id, var, &start, &count, got.data()));
  ASSERT_ZY(zy_close(id));
  EXPECT_EQ("none", first_misplaced(values, std::vector<int>(got.begin(), got.end())))
      << "the first value read from the wrong place";
}

INSTANTIATE_TEST_SUITE_P(Calls, ConvertedInSteps, ::testing::ValuesIn(kSteppedConversions),
                         RowName());

}  // namespace
}  // namespace zytest
