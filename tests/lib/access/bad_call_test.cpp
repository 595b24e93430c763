// Every bad call gets its own status and changes nothing: a row per error.
// Nothing means the bytes of every file, what the handles answer after it
// and the ids that the next definitions get, each against a twin made the
// same way without the refused call. A call wrong in two ways gets the
// status of the check that comes first (the order rows, on the same files).
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "folder_bytes.h"
#include "support/disk.h"
#include "support/files.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

// Handles in each state a call can meet, made afresh for every row.
struct Ctx {
  TempDir tmp;
  int define = -1;  // a created file still in define mode: dims rec, n(4); var "v" byte(n)
  // writable, data mode: fixed "v" byte(n=4 x m=3), record "r" short(rec x n),
  // fixed "t" char(n)
  int data = -1;
  int readonly = -1;  // a twin of the data file, opened read-only
  // Opened and closed last in make_ctx, so that no handle made there afterwards can be given its
  // number.
  int closed = -1;
  // Of the file in define mode, where rec is defined first and n second: ids 0 and 1, which makes
  // 2 the first undefined one.
  int rec_dim = -1, n_dim = -1;
  // define_data_file fills these twice, once per file; the order of definitions is the same, so
  // the numbers are too: 0, 1 and 2, which rows below also write as literals.
  int v = -1, r = -1, t = -1;  // the variables of the data file and of its read-only twin
  int huge_dim = -1;  // defined by the setup of the rows that need it
  std::string data_path;
  // Fills the one shared pair and returns it. Two uses within one call would name the same pair,
  // and the later would win, so rows that need both a start and a count keep at least one of them
  // in an array of their own. For a variable of one dimension the second number has no meaning.
  const std::size_t* ix(std::size_t a, std::size_t b) {
    idx[0] = a;
    idx[1] = b;
    return idx;
  }
  std::size_t idx[2] = {0, 0};
};

// The data file's definitions, for it and for its read-only twin.
void define_data_file(int id, Ctx& c) {
  // After the three definitions dims holds n, m and rec in that order, so a rank of 2 takes n x m
  // for v and a rank of 1 takes n for t.
  int dims[3];
  ASSERT_ZY(zy_def_dim(id, "n", 4, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "m", 3, &dims[1]));
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[2]));
  ASSERT_ZY(zy_def_var(id, "v", ZY_TYPE_BYTE, 2, dims, &c.v));
  // The record dimension must stand outermost, so r needs its own list instead of a part of dims.
  const int rdims[2] = {dims[2], dims[0]};
  ASSERT_ZY(zy_def_var(id, "r", ZY_TYPE_SHORT, 2, rdims, &c.r));
  ASSERT_ZY(zy_def_var(id, "t", ZY_TYPE_CHAR, 1, dims, &c.t));
  // Data mode begins here with no record written: r has a record count of 0 until a setup or a
  // later write adds one.
  ASSERT_ZY(zy_enddef(id));
}

// Builds the three files in the context's own folder. A failed ASSERT in here ends just this
// function, so a caller has to test HasFatalFailure before it relies on the handles.
void make_ctx(Ctx& c) {
  int var;
  ASSERT_ZY(zy_create(c.tmp.path("define.zy").c_str(), 0, &c.define));
  ASSERT_ZY(zy_def_dim(c.define, "rec", ZY_UNLIMITED, &c.rec_dim));
  ASSERT_ZY(zy_def_dim(c.define, "n", 4, &c.n_dim));
  ASSERT_ZY(zy_def_var(c.define, "v", ZY_TYPE_BYTE, 1, &c.n_dim, &var));

  c.data_path = c.tmp.path("data.zy");
  ASSERT_ZY(zy_create(c.data_path.c_str(), 0, &c.data));
  define_data_file(c.data, c);
  // A failed ASSERT inside define_data_file returns from that function alone; without this test
  // the setup would go on with variables that were not defined.
  if (::testing::Test::HasFatalFailure()) return;

  const std::string ro_path = c.tmp.path("ro.zy");
  int tmp_id;
  // Definitions need a writable handle, so the file is made through a temporary one, which is
  // closed before the read-only opens.
  ASSERT_ZY(zy_create(ro_path.c_str(), 0, &tmp_id));
  define_data_file(tmp_id, c);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_ZY(zy_close(tmp_id));
  ASSERT_ZY(zy_open(ro_path.c_str(), ZY_MODE_READONLY, &c.readonly));
  ASSERT_ZY(zy_open(ro_path.c_str(), ZY_MODE_READONLY, &c.closed));
  ASSERT_ZY(zy_close(c.closed));
}

// Leaves out c.closed, whose id is already spent. Tests that run valid_calls_after do not need
// this, as the handles are closed there.
void close_ctx(Ctx& c) {
  zy_close(c.define);
  zy_close(c.data);
  zy_close(c.readonly);
}

// One row: a call and the status it must return. The table is built before any Ctx exists, so the
// lambdas capture nothing and get the row's fresh Ctx as an argument. A setup that is not null
// runs on it first and must return ZY_OK.
struct BadCall {
  const char* what;
  int expected;
  std::function<int(Ctx&)> call;
  // Valid calls that bring the handles where the refused call needs them;
  // the twin makes them too.
  std::function<int(Ctx&)> setup = nullptr;
};

// Lets GoogleTest print a row by its text rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadCall& b) { return os << b.what; }

// Values and targets stand at namespace scope, so that lambdas without captures can take their
// addresses. What lands in the outputs is not checked by the rows, which compare the status.
const signed char kSc = 1;
const int kInt = 1;
signed char g_sc_out;
int g_int_out;
int g_id_out;
const std::size_t kMax = SIZE_MAX;
// One character past the limit, and the next one exactly at it: the first is refused, the second
// accepted.
const std::string kLongName(ZY_MAX_NAME + 1, 'a');
const std::string kLongestName(ZY_MAX_NAME, 'a');

// 2**62 is a length the library accepts, below the refused 2**63. A variable of shorts over it
// needs 2 * 2**62 = 2**63 bytes, one more than a signed 64-bit size can hold.
int define_huge_dim(Ctx& c) {
  return zy_def_dim(c.define, "huge", std::size_t(1) << 62, &c.huge_dim);
}

// Literal variable ids follow the order of definition: in the data file 0, 1 and 2 are v, r and t,
// so 3 is the first unknown one; in the file in define mode 0 is v.
const BadCall kBadCalls[] = {
    // Default format.
    {"default format 0", ZY_EBADFORMAT, [](Ctx&) { return zy_set_default_format(0, nullptr); }},
    {"default format 3", ZY_EBADFORMAT, [](Ctx&) { return zy_set_default_format(3, &g_id_out); }},
    {"default format -1", ZY_EBADFORMAT, [](Ctx&) { return zy_set_default_format(-1, nullptr); }},
    // Create.
    {"create null path", ZY_ENULLARG, [](Ctx&) { return zy_create(nullptr, 0, &g_id_out); }},
    {"create null handle out", ZY_ENULLARG,
     [](Ctx& c) { return zy_create(c.tmp.path("x.zy").c_str(), 0, nullptr); }},
    {"create unknown mode bit 0x8", ZY_EBADMODE,
     [](Ctx& c) { return zy_create(c.tmp.path("x.zy").c_str(), 0x8, &g_id_out); }},
    {"create with the fill bit as mode", ZY_EBADMODE,
     [](Ctx& c) { return zy_create(c.tmp.path("x.zy").c_str(), ZY_FILL_OFF, &g_id_out); }},
    {"create negative mode", ZY_EBADMODE,
     [](Ctx& c) { return zy_create(c.tmp.path("x.zy").c_str(), -1, &g_id_out); }},
    {"create noclobber over an existing file", ZY_EEXIST,
     [](Ctx& c) { return zy_create(c.data_path.c_str(), ZY_MODE_NOCLOBBER, &g_id_out); }},
    {"create in a missing folder", ENOENT,
     [](Ctx& c) { return zy_create(c.tmp.path("no/such/x.zy").c_str(), 0, &g_id_out); }},
    // Open.
    {"open null path", ZY_ENULLARG, [](Ctx&) { return zy_open(nullptr, 0, &g_id_out); }},
    {"open null handle out", ZY_ENULLARG,
     [](Ctx& c) { return zy_open(c.data_path.c_str(), 0, nullptr); }},
    {"open with the 64-bit create bit", ZY_EBADMODE,
     [](Ctx& c) { return zy_open(c.data_path.c_str(), ZY_MODE_64BIT_OFFSET, &g_id_out); }},
    {"open with noclobber", ZY_EBADMODE,
     [](Ctx& c) { return zy_open(c.data_path.c_str(), ZY_MODE_NOCLOBBER, &g_id_out); }},
    {"open a missing file", ENOENT,
     [](Ctx& c) { return zy_open(c.tmp.path("missing.zy").c_str(), 0, &g_id_out); }},
    {"open a folder", ZY_ENOTZY,
     [](Ctx& c) { return zy_open(c.tmp.dir().c_str(), 0, &g_id_out); }},
    // Fill.
    {"set_fill unknown handle", ZY_EBADID, [](Ctx&) { return zy_set_fill(-1, ZY_FILL_OFF, nullptr); }},
    {"set_fill closed handle", ZY_EBADID,
     [](Ctx& c) { return zy_set_fill(c.closed, ZY_FILL_OFF, nullptr); }},
    {"set_fill mode 1", ZY_EBADMODE, [](Ctx& c) { return zy_set_fill(c.define, 1, nullptr); }},
    {"set_fill mode 0x300", ZY_EBADMODE, [](Ctx& c) { return zy_set_fill(c.data, 0x300, nullptr); }},
    {"set_fill on a read-only file", ZY_EPERM,
     [](Ctx& c) { return zy_set_fill(c.readonly, ZY_FILL_OFF, nullptr); }},
    // Dimensions.
    {"def_dim unknown handle", ZY_EBADID, [](Ctx&) { return zy_def_dim(12345, "d", 1, &g_id_out); }},
    {"def_dim closed handle", ZY_EBADID, [](Ctx& c) { return zy_def_dim(c.closed, "d", 1, &g_id_out); }},
    {"def_dim in data mode", ZY_ENOTINDEFINE, [](Ctx& c) { return zy_def_dim(c.data, "d", 1, &g_id_out); }},
    {"def_dim on a read-only file", ZY_ENOTINDEFINE,
     [](Ctx& c) { return zy_def_dim(c.readonly, "d", 1, &g_id_out); }},
    {"def_dim null name", ZY_ENULLARG, [](Ctx& c) { return zy_def_dim(c.define, nullptr, 1, &g_id_out); }},
    {"def_dim null id out", ZY_ENULLARG, [](Ctx& c) { return zy_def_dim(c.define, "d", 1, nullptr); }},
    {"def_dim empty name", ZY_EBADNAME, [](Ctx& c) { return zy_def_dim(c.define, "", 1, &g_id_out); }},
    {"def_dim name too long", ZY_EBADNAME,
     [](Ctx& c) { return zy_def_dim(c.define, kLongName.c_str(), 1, &g_id_out); }},
    {"def_dim name with a space", ZY_EBADNAME, [](Ctx& c) { return zy_def_dim(c.define, "a b", 1, &g_id_out); }},
    {"def_dim name with a slash", ZY_EBADNAME, [](Ctx& c) { return zy_def_dim(c.define, "a/b", 1, &g_id_out); }},
    {"def_dim name starting with a dot", ZY_EBADNAME,
     [](Ctx& c) { return zy_def_dim(c.define, ".a", 1, &g_id_out); }},
    {"def_dim name with a byte above 127", ZY_EBADNAME,
     [](Ctx& c) { return zy_def_dim(c.define, "a\xe9", 1, &g_id_out); }},
    {"def_dim duplicate name", ZY_ENAMEINUSE, [](Ctx& c) { return zy_def_dim(c.define, "n", 9, &g_id_out); }},
    {"def_dim second record dimension", ZY_EUNLIMIT,
     [](Ctx& c) { return zy_def_dim(c.define, "rec2", ZY_UNLIMITED, &g_id_out); }},
    {"def_dim length 2**63", ZY_EDIMSIZE,
     [](Ctx& c) { return zy_def_dim(c.define, "d", std::size_t(1) << 63, &g_id_out); }},
    {"def_dim length 2**64 - 1", ZY_EDIMSIZE, [](Ctx& c) { return zy_def_dim(c.define, "d", kMax, &g_id_out); }},
    {"def_dim past the dimension limit", ZY_EMAXDIMS,
     [](Ctx& c) { return zy_def_dim(c.define, "one_more", 1, &g_id_out); },
     [](Ctx& c) {
       // rec and n already take two places, so counting starts at 2 and the table is exactly full
       // afterwards. The first failure is returned and stops the test.
       for (int i = 2; i < ZY_MAX_DIMS; ++i)
         if (int s = zy_def_dim(c.define, ("d" + std::to_string(i)).c_str(), 1, &g_id_out)) return s;
       return ZY_OK;
     }},
    // Variables.
    {"def_var unknown handle", ZY_EBADID,
     [](Ctx& c) { return zy_def_var(-5, "w", ZY_TYPE_BYTE, 1, &c.n_dim, &g_id_out); }},
    {"def_var in data mode", ZY_ENOTINDEFINE,
     [](Ctx& c) { return zy_def_var(c.data, "w", ZY_TYPE_BYTE, 0, nullptr, &g_id_out); }},
    {"def_var null name", ZY_ENULLARG,
     [](Ctx& c) { return zy_def_var(c.define, nullptr, ZY_TYPE_BYTE, 1, &c.n_dim, &g_id_out); }},
    {"def_var null id out", ZY_ENULLARG,
     [](Ctx& c) { return zy_def_var(c.define, "w", ZY_TYPE_BYTE, 1, &c.n_dim, nullptr); }},
    {"def_var null dimension ids", ZY_ENULLARG,
     [](Ctx& c) { return zy_def_var(c.define, "w", ZY_TYPE_BYTE, 1, nullptr, &g_id_out); }},
    {"def_var bad name", ZY_EBADNAME,
     [](Ctx& c) { return zy_def_var(c.define, "w w", ZY_TYPE_BYTE, 1, &c.n_dim, &g_id_out); }},
    {"def_var duplicate name", ZY_ENAMEINUSE,
     [](Ctx& c) { return zy_def_var(c.define, "v", ZY_TYPE_SHORT, 1, &c.n_dim, &g_id_out); }},
    {"def_var type 0", ZY_EBADTYPE, [](Ctx& c) { return zy_def_var(c.define, "w", 0, 1, &c.n_dim, &g_id_out); }},
    {"def_var type 5", ZY_EBADTYPE, [](Ctx& c) { return zy_def_var(c.define, "w", 5, 1, &c.n_dim, &g_id_out); }},
    {"def_var type -1", ZY_EBADTYPE, [](Ctx& c) { return zy_def_var(c.define, "w", -1, 1, &c.n_dim, &g_id_out); }},
    {"def_var rank -1", ZY_EMAXRANK,
     [](Ctx& c) { return zy_def_var(c.define, "w", ZY_TYPE_BYTE, -1, &c.n_dim, &g_id_out); }},
    {"def_var rank 33", ZY_EMAXRANK,
     [](Ctx& c) {
       // Zeros name dimension 0, rec, over and over, which would be wrong too; the expected status
       // requires the rank to be checked before the ids.
       static const int ids[33] = {};
       return zy_def_var(c.define, "w", ZY_TYPE_BYTE, ZY_MAX_VAR_DIMS + 1, ids, &g_id_out);
     }},
    {"def_var dimension id -1", ZY_EBADDIM,
     [](Ctx& c) {
       const int ids[1] = {-1};
       return zy_def_var(c.define, "w", ZY_TYPE_BYTE, 1, ids, &g_id_out);
     }},
    {"def_var dimension id not defined", ZY_EBADDIM,
     [](Ctx& c) {
       // n is valid and comes first, so the status has to come from the second id: 0 and 1 are
       // defined, 2 is not.
       const int ids[2] = {c.n_dim, 2};
       return zy_def_var(c.define, "w", ZY_TYPE_BYTE, 2, ids, &g_id_out);
     }},
    {"def_var record dimension not outermost", ZY_EUNLIMPOS,
     [](Ctx& c) {
       // The record dimension is valid in itself; its second place is what the status is about.
       const int ids[2] = {c.n_dim, c.rec_dim};
       return zy_def_var(c.define, "w", ZY_TYPE_BYTE, 2, ids, &g_id_out);
     }},
    {"def_var record dimension twice", ZY_EUNLIMPOS,
     [](Ctx& c) {
       // The first use is allowed; the second stands at an inner place and is refused like the row
       // above.
       const int ids[2] = {c.rec_dim, c.rec_dim};
       return zy_def_var(c.define, "w", ZY_TYPE_BYTE, 2, ids, &g_id_out);
     }},
    {"def_var size overflows 2**64", ZY_EVARSIZE,
     [](Ctx& c) {
       // 2**62 * 2**62 = 2**124 elements. Kept to 64 bits that product is 0, so a size check that
       // simply multiplied would see an empty variable.
       const int ids[2] = {c.huge_dim, c.huge_dim};
       return zy_def_var(c.define, "w", ZY_TYPE_INT, 2, ids, &g_id_out);
     },
     define_huge_dim},
    {"def_var size passes 2**63 in bytes", ZY_EVARSIZE,
     [](Ctx& c) { return zy_def_var(c.define, "w", ZY_TYPE_SHORT, 1, &c.huge_dim, &g_id_out); },
     define_huge_dim},
    {"def_var past the variable limit", ZY_EMAXVARS,
     [](Ctx& c) { return zy_def_var(c.define, "one_more", ZY_TYPE_BYTE, 0, nullptr, &g_id_out); },
     [](Ctx& c) {
       // v is the one variable there already, so w1 up to the number ZY_MAX_VARS - 1 fill the
       // table. Rank 0 needs no dimension ids.
       for (int i = 1; i < ZY_MAX_VARS; ++i)
         if (int s = zy_def_var(c.define, ("w" + std::to_string(i)).c_str(), ZY_TYPE_BYTE, 0, nullptr,
                                &g_id_out))
           return s;
       return ZY_OK;
     }},
    // End of definitions, close, lookup.
    {"enddef unknown handle", ZY_EBADID, [](Ctx&) { return zy_enddef(77); }},
    {"enddef in data mode", ZY_ENOTINDEFINE, [](Ctx& c) { return zy_enddef(c.data); }},
    {"enddef on a read-only file", ZY_ENOTINDEFINE, [](Ctx& c) { return zy_enddef(c.readonly); }},
    {"close unknown handle", ZY_EBADID, [](Ctx&) { return zy_close(-1); }},
    {"close handle 0", ZY_EBADID, [](Ctx&) { return zy_close(0); }},
    {"close twice", ZY_EBADID, [](Ctx& c) { return zy_close(c.closed); }},
    {"close INT_MAX", ZY_EBADID, [](Ctx&) { return zy_close(INT_MAX); }},
    {"inq_varid unknown handle", ZY_EBADID, [](Ctx&) { return zy_inq_varid(3, "v", &g_id_out); }},
    {"inq_varid null name", ZY_ENULLARG, [](Ctx& c) { return zy_inq_varid(c.data, nullptr, &g_id_out); }},
    {"inq_varid null id out", ZY_ENULLARG, [](Ctx& c) { return zy_inq_varid(c.data, "v", nullptr); }},
    {"inq_varid unknown name", ZY_ENOTVAR, [](Ctx& c) { return zy_inq_varid(c.data, "nope", &g_id_out); }},
    {"inq_varid a dimension's name", ZY_ENOTVAR, [](Ctx& c) { return zy_inq_varid(c.data, "m", &g_id_out); }},
    // Single values.
    {"put_var1 unknown handle", ZY_EBADID, [](Ctx& c) { return zy_put_var1_schar(999, 0, c.ix(0, 0), &kSc); }},
    {"put_var1 closed handle", ZY_EBADID, [](Ctx& c) { return zy_put_var1_int(c.closed, 0, c.ix(0, 0), &kInt); }},
    {"put_var1 in define mode", ZY_EINDEFINE,
     [](Ctx& c) { return zy_put_var1_schar(c.define, 0, c.ix(0, 0), &kSc); }},
    {"put_var1 on a read-only file", ZY_EPERM,
     [](Ctx& c) { return zy_put_var1_int(c.readonly, 0, c.ix(0, 0), &kInt); }},
    {"put_var1 variable id -1", ZY_ENOTVAR, [](Ctx& c) { return zy_put_var1_schar(c.data, -1, c.ix(0, 0), &kSc); }},
    {"put_var1 variable id 3", ZY_ENOTVAR, [](Ctx& c) { return zy_put_var1_int(c.data, 3, c.ix(0, 0), &kInt); }},
    {"put_var1 null index", ZY_ENULLARG, [](Ctx& c) { return zy_put_var1_schar(c.data, 0, nullptr, &kSc); }},
    {"put_var1 null value", ZY_ENULLARG, [](Ctx& c) { return zy_put_var1_int(c.data, 0, c.ix(0, 0), nullptr); }},
    {"put_var1 index at the length", ZY_EINVALCOORDS,
     [](Ctx& c) { return zy_put_var1_schar(c.data, 0, c.ix(4, 0), &kSc); }},
    {"put_var1 inner index at the length", ZY_EINVALCOORDS,
     [](Ctx& c) { return zy_put_var1_schar(c.data, 0, c.ix(0, 3), &kSc); }},
    {"put_var1 index 2**32", ZY_EINVALCOORDS,
     [](Ctx& c) { return zy_put_var1_int(c.data, 0, c.ix(std::size_t(1) << 32, 0), &kInt); }},
    {"put_var1 index 2**64 - 1", ZY_EINVALCOORDS,
     [](Ctx& c) { return zy_put_var1_int(c.data, 0, c.ix(0, kMax), &kInt); }},
    {"put_var1 record index 2**64 - 1", ZY_EINVALCOORDS,
     [](Ctx& c) { return zy_put_var1_int(c.data, 1, c.ix(kMax, 0), &kInt); }},
    {"put_var1 value out of range", ZY_ERANGE,
     [](Ctx& c) {
       // Past the 32767 that a short holds. Record 0 does not exist yet, and the refused write
       // must not add it: valid_calls_after reads that record and the answer is compared with the
       // twin's.
       static const int big = 40000;
       return zy_put_var1_int(c.data, 1, c.ix(0, 0), &big);
     }},
    {"get_var1 unknown handle", ZY_EBADID, [](Ctx& c) { return zy_get_var1_int(-2, 0, c.ix(0, 0), &g_int_out); }},
    {"get_var1 in define mode", ZY_EINDEFINE,
     [](Ctx& c) { return zy_get_var1_schar(c.define, 0, c.ix(0, 0), &g_sc_out); }},
    {"get_var1 variable id 9", ZY_ENOTVAR, [](Ctx& c) { return zy_get_var1_int(c.data, 9, c.ix(0, 0), &g_int_out); }},
    {"get_var1 null index", ZY_ENULLARG, [](Ctx& c) { return zy_get_var1_int(c.data, 0, nullptr, &g_int_out); }},
    {"get_var1 null value", ZY_ENULLARG, [](Ctx& c) { return zy_get_var1_schar(c.data, 0, c.ix(0, 0), nullptr); }},
    {"get_var1 index past the end", ZY_EINVALCOORDS,
     [](Ctx& c) { return zy_get_var1_schar(c.data, 0, c.ix(1, 5), &g_sc_out); }},
    {"get_var1 record not yet written", ZY_EINVALCOORDS,
     [](Ctx& c) { return zy_get_var1_int(c.data, 1, c.ix(0, 0), &g_int_out); }},
    {"get_var1 value does not fit", ZY_ERANGE,
     [](Ctx& c) { return zy_get_var1_schar(c.data, 1, c.ix(0, 0), &g_sc_out); },
     [](Ctx& c) {
       // Fits the short variable but not the signed char that the row reads into, so the write
       // passes and the read is refused.
       static const int v = 300;
       return zy_put_var1_int(c.data, 1, c.ix(0, 0), &v);
     }},
    // Blocks.
    {"put_vara null start", ZY_ENULLARG,
     [](Ctx& c) { return zy_put_vara_schar(c.data, 0, nullptr, c.ix(1, 1), &kSc); }},
    {"put_vara null count", ZY_ENULLARG,
     [](Ctx& c) { return zy_put_vara_schar(c.data, 0, c.ix(0, 0), nullptr, &kSc); }},
    {"put_vara null values", ZY_ENULLARG,
     [](Ctx& c) {
       // The start needs its own array because the count below takes the pair of ix.
       static const std::size_t s[2] = {0, 0};
       return zy_put_vara_schar(c.data, 0, s, c.ix(1, 1), nullptr);
     }},
    {"put_vara on a read-only file", ZY_EPERM,
     [](Ctx& c) {
       static const std::size_t s[2] = {0, 0}, n[2] = {1, 1};
       return zy_put_vara_schar(c.readonly, 0, s, n, &kSc);
     }},
    {"put_vara start past the end", ZY_EINVALCOORDS,
     [](Ctx& c) {
       // 5 is past the length 4, which is refused although the count in this dimension is 0; a
       // start of exactly 4 with that count would pass.
       static const std::size_t s[2] = {5, 0};
       return zy_put_vara_schar(c.data, 0, s, c.ix(0, 1), &kSc);
     }},
    {"put_vara count past the end", ZY_EEDGE,
     [](Ctx& c) {
       // 2 + 3 = 5 passes the outer length of 4, while the inner count of 3 fits.
       static const std::size_t s[2] = {2, 0};
       // As many values as the selection names, 3 x 3, so that even reading them before the check
       // would stay inside the array.
       static const signed char vals[9] = {};
       return zy_put_vara_schar(c.data, 0, s, c.ix(3, 3), vals);
     }},
    {"put_vara start plus count wraps 2**64", ZY_EEDGE,
     [](Ctx& c) {
       // 1 + (2**64 - 1) wraps to 0, which would pass a test of the form start + count <= 4.
       static const std::size_t s[2] = {1, 0};
       return zy_put_vara_schar(c.data, 0, s, c.ix(kMax, 1), &kSc);
     }},
    {"put_vara record count wraps 2**64", ZY_EEDGE,
     [](Ctx& c) {
       // 2 + (2**64 - 2) wraps to 0. The record dimension has no fixed length to exceed on a
       // write, so the wrap itself has to be noticed.
       static const std::size_t s[2] = {2, 0};
       return zy_put_vara_schar(c.data, 1, s, c.ix(kMax - 1, 1), &kSc);
     }},
    {"put_vara count product wraps 2**64", ZY_EEDGE,
     [](Ctx& c) {
       // The inner count fits and start plus count does not wrap, but the product 2**62 * 4 is
       // 2**64 and wraps to 0, the size of an empty selection.
       static const std::size_t s[2] = {0, 0};
       return zy_put_vara_schar(c.data, 1, s, c.ix(std::size_t(1) << 62, 4), &kSc);
     }},
    {"get_vara null count", ZY_ENULLARG,
     [](Ctx& c) { return zy_get_vara_schar(c.data, 0, c.ix(0, 0), nullptr, &g_sc_out); }},
    {"get_vara null values", ZY_ENULLARG,
     [](Ctx& c) {
       static const std::size_t s[2] = {0, 0};
       return zy_get_vara_schar(c.data, 0, s, c.ix(1, 1), nullptr);
     }},
    {"get_vara in define mode", ZY_EINDEFINE,
     [](Ctx& c) {
       // v has one dimension in this file, hence vectors of one element.
       static const std::size_t s[1] = {0}, n[1] = {1};
       return zy_get_vara_schar(c.define, 0, s, n, &g_sc_out);
     }},
    {"get_vara count past the end", ZY_EEDGE,
     [](Ctx& c) {
       // The outer count takes the whole length 4; inside, 1 + 3 = 4 passes the length 3 of m.
       static const std::size_t s[2] = {0, 1};
       static signed char out[12];
       return zy_get_vara_schar(c.data, 0, s, c.ix(4, 3), out);
     }},
    {"get_vara records past the count", ZY_EEDGE,
     [](Ctx& c) {
       // The setup leaves records 0 and 1. Two records from record 1 on would need record 2, which
       // a read cannot add.
       static const std::size_t s[2] = {1, 0};
       static signed char out[16];
       return zy_get_vara_schar(c.data, 1, s, c.ix(2, 4), out);
     },
     [](Ctx& c) {
       static const int v = 3;
       return zy_put_var1_int(c.data, 1, c.ix(1, 0), &v);  // 2 records now
     }},
};

// What a Ctx shows to valid calls made after the row's call: the default
// format, inquiries, the ids of further definitions, the values and records
// each handle reads, what a write and the end of definitions give, how many
// more files the process can open; then, all handles closed, the bytes of
// every file in its folder.
struct Afterwards {
  // One line per call, in call order, so that two contexts can be compared line by line.
  std::vector<std::string> answers;
  FolderBytes files;
};

// Opens of the read-only file until the library has no slot left; closes them.
int files_that_can_still_be_opened(const std::string& path, int* refusal) {
  // The count is a leak test: if a refused call kept a slot, the number falls below the twin's.
  // The status that ended the loop is handed back beside it, so the kind of refusal is compared as
  // well.
  std::vector<int> ids;
  *refusal = ZY_OK;
  // Allows one open more than ZY_MAX_OPEN, so that the loop ends even if the library refuses none;
  // the refusal is then ZY_OK.
  while (ids.size() <= ZY_MAX_OPEN) {
    int id;
    *refusal = zy_open(path.c_str(), ZY_MODE_READONLY, &id);
    if (*refusal != ZY_OK) break;
    ids.push_back(id);
  }
  // Gives the slots back; the handles of the context are not among them and stay open.
  for (int id : ids) zy_close(id);
  return static_cast<int>(ids.size());
}

// Runs one fixed list of calls, to be answered alike for the tested context and its twin. The
// calls change files and modes and close the handles at the end, so a Ctx can go through this
// once. A refusal along the way is no failure here: it becomes an answer to compare.
Afterwards valid_calls_after(Ctx& c) {
  Afterwards out;
  // The value is read after the call that sets it.
  auto answer = [&](const std::string& what, int status, const auto* value) {
    // The status text and the number make one string, so a difference in either shows up. A null
    // value leaves the number out.
    out.answers.push_back(what + ": " + zy_strerror(status) + " " +
                          (value ? std::to_string(*value) : std::string()));
  };
  // A typed null: the parameter const auto* cannot be deduced from a bare nullptr.
  const int* none = nullptr;
  int old = -1;
  // Sets a default and gets the previous one in old, which tells whether a refused call changed
  // it.
  answer("default format", zy_set_default_format(ZY_FORMAT_CLASSIC, &old), &old);
  int refusal;
  const int free_slots = files_that_can_still_be_opened(c.tmp.path("ro.zy"), &refusal);
  answer("opens until refused", refusal, &free_slots);

  // The file in define mode.
  int id;
  // v is defined by make_ctx; w and one_more are names that the refused definitions use, so a
  // definition left half made could be found by them.
  for (const char* name : {"v", "w", "one_more"}) {
    // Reset for each name, so that an unknown name does not report the id found for the one
    // before.
    id = -1;
    answer(std::string("define: varid ") + name, zy_inq_varid(c.define, name, &id), &id);
  }
  // old receives the mode from before this call, so a refused set_fill that had switched it anyway
  // is seen here.
  answer("define: fill mode", zy_set_fill(c.define, ZY_FILL_OFF, &old), &old);
  // Starts as a valid id: in the row whose setup fills the dimension table, next_dim is refused as
  // well, and the variable below still has a defined dimension to name.
  int dim = c.n_dim;
  answer("define: next dimension", zy_def_dim(c.define, "next_dim", 2, &dim), &dim);
  id = -1;
  answer("define: next variable", zy_def_var(c.define, "next_var", ZY_TYPE_SHORT, 1, &dim, &id),
         &id);
  // Ends define mode, which the write after it needs.
  answer("define: enddef", zy_enddef(c.define), none);
  const signed char nine = 9;
  // v has one dimension here, so the first index alone counts: element 1 of 4.
  answer("define: write", zy_put_var1_schar(c.define, 0, c.ix(1, 0), &nine), none);

  // The file in data mode: its values, its records, a write of each kind.
  answer("data: fill mode", zy_set_fill(c.data, ZY_FILL_ON, &old), &old);
  answer("data: varid r", zy_inq_varid(c.data, "r", &id), &id);
  // The 4 x 3 values row by row: k = 7 reads index (2, 1).
  for (std::size_t k = 0; k < 12; ++k) {
    int v = 0;
    answer("data: v " + std::to_string(k), zy_get_var1_int(c.data, 0, c.ix(k / 3, k % 3), &v), &v);
  }
  // The setups make two records at most, so record 2 lies past the count in the twin; a successful
  // read there would reveal a record that the refused call added.
  for (std::size_t r = 0; r < 3; ++r) {
    int v = 0;
    answer("data: record " + std::to_string(r), zy_get_var1_int(c.data, 1, c.ix(r, 0), &v), &v);
  }
  const signed char eleven = 11;
  const int big = 1234;
  // Index (3, 2) is the last value of v, 4 x 3.
  answer("data: write v", zy_put_var1_schar(c.data, 0, c.ix(3, 2), &eleven), none);
  // Takes the file to three records and sets the last column of the last one, so that the closed
  // files have a record count and record data to compare.
  answer("data: write record 2", zy_put_var1_int(c.data, 1, c.ix(2, 3), &big), none);

  // The read-only file and the closed handle.
  answer("readonly: varid v", zy_inq_varid(c.readonly, "v", &id), &id);
  int first = 0;
  answer("readonly: v 0", zy_get_var1_int(c.readonly, 0, c.ix(0, 0), &first), &first);
  // A refusal is expected, so there is no previous mode to show in the answer.
  answer("readonly: fill mode", zy_set_fill(c.readonly, ZY_FILL_OFF, &old), none);
  // The library has opened other files since this id was closed, so the answer tells whether the
  // id names a file again.
  answer("closed: varid v", zy_inq_varid(c.closed, "v", &id), none);

  // Closed before the folder is read, so that the bytes are those the library leaves when it is
  // done. The statuses of the closes are compared too.
  for (int handle : {c.define, c.data, c.readonly}) answer("close", zy_close(handle), none);
  out.files = folder_bytes(c.tmp);
  return out;
}

class BadCalls : public ::testing::TestWithParam<BadCall> {};

// Runs the setup and the valid calls on a twin without the bad call, then the same on a second
// context with it, and expects equal answers and equal files. valid_calls_after closes the twin's
// handles, so the second context meets the same number of free slots.
TEST_P(BadCalls, GetItsOwnStatusAndChangeNothing) {
  const BadCall& row = GetParam();
  DefaultFormatGuard format;
  Afterwards expected;
  {
    Ctx twin;
    make_ctx(twin);
    if (HasFatalFailure()) return;
    if (row.setup) ASSERT_ZY(row.setup(twin));
    expected = valid_calls_after(twin);
  }
  Ctx c;
  make_ctx(c);
  if (HasFatalFailure()) return;
  if (row.setup) ASSERT_ZY(row.setup(c));
  // Taken after the setup, whose own writes are allowed, and right before the call.
  const FolderBytes before = folder_bytes(c.tmp);
  const int status = row.call(c);
  EXPECT_EQ(row.expected, status) << zy_strerror(status);
  EXPECT_EQ("", folder_difference(before, folder_bytes(c.tmp))) << "the refused call itself";
  const Afterwards seen = valid_calls_after(c);
  // Fatal, because the loop below indexes both lists by the same i.
  ASSERT_EQ(expected.answers.size(), seen.answers.size());
  for (std::size_t i = 0; i < seen.answers.size(); ++i)
    EXPECT_EQ(expected.answers[i], seen.answers[i]) << "afterwards, against the twin";
  // A change that the library held in memory may reach the disk at the close, which the comparison
  // right after the call would miss.
  EXPECT_EQ("", twin_difference(expected.files, seen.files)) << "the files once closed";
}

INSTANTIATE_TEST_SUITE_P(Calls, BadCalls, ::testing::ValuesIn(kBadCalls), zytest::RowWhatName());

TEST(BadCalls, ARefusedCallChangesNothing) {
  Ctx c;
  make_ctx(c);
  // Refused definitions add nothing: the next good ones get the next ids.
  int id = -1;
  // The name n is taken. id must keep its -1, because the third refused definition below uses it
  // as its bad dimension id.
  EXPECT_EQ(ZY_ENAMEINUSE, zy_def_dim(c.define, "n", 2, &id));
  EXPECT_EQ(-1, id);
  EXPECT_EQ(ZY_EBADTYPE, zy_def_var(c.define, "w", 9, 1, &c.n_dim, &id));
  EXPECT_EQ(ZY_EBADDIM, zy_def_var(c.define, "w", ZY_TYPE_BYTE, 1, &id, &id));
  // rec and n hold ids 0 and 1, so k gets 2 if the refused dimension left nothing behind.
  ASSERT_ZY(zy_def_dim(c.define, "k", 2, &id));
  EXPECT_EQ(2, id);
  // id is the dimension list and the output at once: the call has to read k's 2 before it stores
  // the new variable's id, which is 1 because v is 0.
  ASSERT_ZY(zy_def_var(c.define, "w", ZY_TYPE_BYTE, 1, &id, &id));
  EXPECT_EQ(1, id);
  // A longest valid name is accepted.
  ASSERT_ZY(zy_def_dim(c.define, kLongestName.c_str(), 1, &id));
  // A refused default format leaves the default as it was.
  int old;
  // Sets a known default first, so that the old value given by the last call has something
  // definite to be compared with.
  ASSERT_ZY(zy_set_default_format(ZY_FORMAT_CLASSIC, nullptr));
  EXPECT_EQ(ZY_EBADFORMAT, zy_set_default_format(7, &old));
  ASSERT_ZY(zy_set_default_format(ZY_FORMAT_CLASSIC, &old));
  EXPECT_EQ(ZY_FORMAT_CLASSIC, old);
  close_ctx(c);
}

// The order of a call's checks: each row makes a call wrong in two ways and
// expects the status of the check that comes first (handle, mode, write
// permission, lost writer lock, variable id, null pointers, selection
// outermost dimension first, values). Also the selections of nothing, which
// pass every check and change nothing. A refused call and a selection of
// nothing leave every file's bytes as they were.
struct OrderCase {
  const char* what;
  int expected;
  std::function<int(Ctx&)> call;
  // Such rows change files by valid calls, so the test does not compare their bytes.
  bool writes = false;  // the row makes a newer handle or ends definitions first
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.what; }

// Valid for v; for r it names record 0, which a fresh context does not have.
const std::size_t kAt[2] = {0, 0};
const std::size_t kOutside[2] = {4, 0};  // outside v's first dimension (n = 4)
// Outside the signed char range of v, yet an ordinary int argument.
const int kTooBigForByte = 1000;
// Rows with larger counts may pass this single value, since they are refused, or select nothing,
// before values are read.
const signed char kOne = 1;
int g_out;

// Arguments checked later are wrong on purpose, so a check made too early shows up as another
// status: a put in define mode to variable 99 with a null value must answer for the mode, not for
// the id or the pointer.
const OrderCase kOrder[] = {
    {"put in define mode to an unknown variable", ZY_EINDEFINE,
     [](Ctx& f) { return zy_put_var1_schar(f.define, 99, kAt, nullptr); }},
    {"put to a read-only file to an unknown variable", ZY_EPERM,
     [](Ctx& f) { return zy_put_var1_int(f.readonly, 99, kAt, nullptr); }},
    {"put to an unknown variable with a null value", ZY_ENOTVAR,
     [](Ctx& f) { return zy_put_var1_int(f.data, 3, kAt, nullptr); }},
    {"put with a null value at an index outside", ZY_ENULLARG,
     [](Ctx& f) { return zy_put_var1_int(f.data, f.v, kOutside, nullptr); }},
    {"put at an index outside of a value out of range", ZY_EINVALCOORDS,
     [](Ctx& f) { return zy_put_var1_int(f.data, f.v, kOutside, &kTooBigForByte); }},
    {"put past the end of values out of range", ZY_EEDGE,
     [](Ctx& f) {
       // 3 + 2 = 5 passes t's length of 4, and the values could not be stored either; the
       // selection is checked first.
       static const std::size_t start[1] = {3}, count[1] = {2};
       static const signed char values[2] = {-1, -1};  // no text byte values
       return zy_put_vara_schar(f.data, f.t, start, count, values);
     }},
    {"outer count past the end before an inner start outside", ZY_EEDGE,
     [](Ctx& f) {
       // Outer: 3 + 2 = 5 passes 4. Inner: start 3 is the length of m, which is outside for a
       // count of 1. A dimension is checked whole, start and count, before the next one.
       static const std::size_t start[2] = {3, 3}, count[2] = {2, 1};
       return zy_put_vara_schar(f.data, f.v, start, count, &kOne);
     }},
    {"outer start outside before an inner count past the end", ZY_EINVALCOORDS,
     [](Ctx& f) {
       // The mirror case: the outer start 4 is outside, and the inner 2 + 2 = 4 passes 3.
       static const std::size_t start[2] = {4, 2}, count[2] = {1, 2};
       return zy_put_vara_schar(f.data, f.v, start, count, &kOne);
     }},
    {"get in define mode of an unknown variable", ZY_EINDEFINE,
     [](Ctx& f) { return zy_get_var1_int(f.define, 99, kAt, nullptr); }},
    {"get of an unknown variable into a null value", ZY_ENOTVAR,
     [](Ctx& f) { return zy_get_var1_int(f.readonly, -1, kAt, nullptr); }},
    {"get into a null value at an index outside", ZY_ENULLARG,
     [](Ctx& f) { return zy_get_var1_schar(f.readonly, f.v, kOutside, nullptr); }},
    {"get of records not written before an inner count past the end", ZY_EINVALCOORDS,
     [](Ctx& f) {
       // No record is written, so a start of 0 equals the record count and is outside for a count
       // of 1; the inner count of 5 passes 4.
       static const std::size_t start[2] = {0, 0}, count[2] = {1, 5};
       static signed char out[5];
       return zy_get_vara_schar(f.data, f.r, start, count, out);
     }},
    {"set_fill of an unknown mode on a read-only file", ZY_EBADMODE,
     [](Ctx& f) { return zy_set_fill(f.readonly, 0x300, nullptr); }},
    {"def_dim in data mode with a null name", ZY_ENOTINDEFINE,
     [](Ctx& f) { return zy_def_dim(f.data, nullptr, 1, &g_out); }},
    {"def_var in data mode with a bad type", ZY_ENOTINDEFINE,
     [](Ctx& f) { return zy_def_var(f.readonly, "w", 9, 0, nullptr, &g_out); }},
    {"put to a file whose writer lock went to a newer handle, to an unknown variable", ZY_ELOCKED,
     [](Ctx& f) {
       // A second create of the data file's name takes the lock over.
       int newer;
       // Mode 0 lets the create replace the file that f.data still has open; from then on a write
       // through f.data is refused.
       if (int s = zy_create(f.data_path.c_str(), 0, &newer)) return s;
       // Kept in a variable so that newer can be closed before the row returns. Without the lost
       // lock, variable 99 would give ZY_ENOTVAR.
       const int status = zy_put_var1_schar(f.data, 99, kAt, &kOne);
       zy_close(newer);
       return status;
     },
     true},
    // Calls that pass every check: nothing selected, or no vector needed.
    {"put at the length of a dimension with count 0", ZY_OK,
     [](Ctx& f) {
       // A start equal to the length, 4 and 3 here, is allowed where the count is 0.
       static const std::size_t start[2] = {4, 3}, count[2] = {0, 0};
       return zy_put_vara_schar(f.data, f.v, start, count, &kOne);
     }},
    {"get at the record count and the length with count 0", ZY_OK,
     [](Ctx& f) {
       // With no record written, 0 is the record count, and 4 is n's length. A read follows the
       // same rule, with the record count in place of a length.
       static const std::size_t start[2] = {0, 4}, count[2] = {0, 0};
       return zy_get_vara_schar(f.readonly, f.r, start, count, &g_sc_out);
     }},
    {"put one past the length with count 0", ZY_EINVALCOORDS,
     [](Ctx& f) {
       // 4 is one more than m's length of 3, so it is refused although the inner count of 0
       // selects nothing.
       static const std::size_t start[2] = {0, 4}, count[2] = {1, 0};
       return zy_put_vara_schar(f.data, f.v, start, count, &kOne);
     }},
    {"scalar variable with null dimension ids and a null index", ZY_OK,
     [](Ctx& f) {
       // A scalar has rank 0, so the null pointers stand for vectors of no elements. Any valid
       // call that fails on the way ends the row with its own status.
       int s;
       if (int st = zy_def_var(f.define, "s", ZY_TYPE_INT, 0, nullptr, &s)) return st;
       if (int st = zy_enddef(f.define)) return st;
       // More than 16 bits can hold, so a value cut short on the way would not compare equal.
       static const int value = 70000;
       if (int st = zy_put_var1_int(f.define, s, nullptr, &value)) return st;
       int got = 0;
       if (int st = zy_get_var1_int(f.define, s, nullptr, &got)) return st;
       // ZY_EIO serves here as a status other than ZY_OK, to make the row fail.
       return got == value ? ZY_OK : ZY_EIO;
     },
     true},
};

class CheckOrder : public ::testing::TestWithParam<OrderCase> {};

// No twin is needed: a fresh context per row, the status, and the bytes of the folder before and
// after, read while the handles are still open.
TEST_P(CheckOrder, TheFirstCheckThatFailsGivesTheStatus) {
  Ctx f;
  make_ctx(f);
  if (HasFatalFailure()) return;
  const FolderBytes before = folder_bytes(f.tmp);
  const int status = GetParam().call(f);
  EXPECT_EQ(GetParam().expected, status) << zy_strerror(status);
  if (!GetParam().writes) {
    EXPECT_EQ("", folder_difference(before, folder_bytes(f.tmp)));
  }
  close_ctx(f);
}

INSTANTIATE_TEST_SUITE_P(Calls, CheckOrder, ::testing::ValuesIn(kOrder),
                         zytest::RowWhatName());

// A write that selects nothing adds no record, whichever dimension has the
// count of 0, even one that names records far past the count, and writes
// no byte: not the values, not a grown file, not a header.
TEST(EmptySelection, AWriteOfNothingAddsNoRecord) {
  Ctx f;
  make_ctx(f);
  if (HasFatalFailure()) return;
  const FolderBytes before = folder_bytes(f.tmp);
  // Starts at record 5 of a file that has none. The first count names no records but a whole row,
  // the second three records without columns; both multiply to 0.
  const std::size_t start[2] = {5, 0}, counts[][2] = {{0, 4}, {3, 0}};
  // Enough for 3 x 4 values, so that code which overlooked the zero would still read inside the
  // array.
  const signed char values[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  for (const auto& count : counts) ASSERT_ZY(zy_put_vara_schar(f.data, f.r, start, count, values));
  // Had the writes filled records up to the start at 5, this read would succeed.
  EXPECT_EQ(ZY_EINVALCOORDS, zy_get_var1_int(f.data, f.r, kAt, &g_out)) << "no record 0 yet";
  EXPECT_EQ("", folder_difference(before, folder_bytes(f.tmp)));
  close_ctx(f);
}

// A read that selects nothing stores nothing in the caller's values.
TEST(EmptySelection, AReadOfNothingStoresNothing) {
  Ctx f;
  make_ctx(f);
  if (HasFatalFailure()) return;
  const signed char ones[4] = {1, 1, 1, 1};
  const std::size_t row[2] = {0, 0}, whole_row[2] = {1, 4};
  // The record has to exist: with a record count of 0, the count {1, 0} below would be refused for
  // its start instead of being an empty selection.
  ASSERT_ZY(zy_put_vara_schar(f.data, f.r, row, whole_row, ones));  // record 0: 1 1 1 1
  const std::size_t start[2] = {0, 0}, counts[][2] = {{0, 4}, {1, 0}};
  for (const auto& count : counts) {
    // -5 differs from the stored 1, so a value copied by mistake shows. The array is made anew for
    // each count.
    signed char out[4] = {-5, -5, -5, -5};
    ASSERT_ZY(zy_get_vara_schar(f.data, f.r, start, count, out));
    EXPECT_EQ((std::vector<signed char>{-5, -5, -5, -5}), std::vector<signed char>(out, out + 4));
  }
  close_ctx(f);
}

}  // namespace
}  // namespace zytest
