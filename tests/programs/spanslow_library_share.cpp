// spanslow's library calls on the first slabs of its variable, for the
// memory that the library takes on them: the same file (create mode,
// dimensions, variables, fill off), one slab of 1023 x 1023 bytes per call
// from and into two static slab buffers as spanslow has them, but only the
// first <slabs> slabs of "var1" written and read back, with "x" after them.
// A test sets its peak memory against spanslow's: what the same calls cost
// inside the library is not the program's share.
//
// Usage: spanslow_library_share <file> <slabs>. Exit status 0 once every call
// went through (the file is removed), 1 at the first that did not, with
// "<call>: <library text>" on stderr: a file that cannot be created ends
// the run at its first call, before either slab is touched. Either way its
// last line on stdout is "peak <KiB>", its own peak memory (-1 unknown).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "spanslow_library_share_peak.h"
#include "zyntra.h"

namespace {

constexpr size_t kRows = 1023;
constexpr size_t kColumns = 1023;

signed char written[kRows][kColumns];
signed char read_back[kRows][kColumns];

void print_peak() { std::printf("peak %ld\n", own_peak_kib()); }

void check(int status, const char* call) {
  if (status == ZY_OK) return;
  std::fprintf(stderr, "%s: %s\n", call, zy_strerror(status));
  print_peak();
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: spanslow_library_share <file> <slabs>\n");
    return 2;
  }
  const char* file = argv[1];
  const size_t slabs = std::strtoul(argv[2], nullptr, 10);
  int zyid, rec_dim, i_dim, j_dim, k_dim, n_dim, var1_id, x_id;
  check(zy_create(file, ZY_MODE_64BIT_OFFSET, &zyid), "zy_create");
  check(zy_def_dim(zyid, "rec", ZY_UNLIMITED, &rec_dim), "zy_def_dim rec");
  check(zy_def_dim(zyid, "i", 4104, &i_dim), "zy_def_dim i");
  check(zy_def_dim(zyid, "j", kRows, &j_dim), "zy_def_dim j");
  check(zy_def_dim(zyid, "k", kColumns, &k_dim), "zy_def_dim k");
  check(zy_def_dim(zyid, "n", 2, &n_dim), "zy_def_dim n");
  const int var1_dims[4] = {rec_dim, i_dim, j_dim, k_dim};
  check(zy_def_var(zyid, "var1", ZY_TYPE_BYTE, 4, var1_dims, &var1_id), "zy_def_var var1");
  const int x_dims[2] = {rec_dim, n_dim};
  check(zy_def_var(zyid, "x", ZY_TYPE_BYTE, 2, x_dims, &x_id), "zy_def_var x");
  check(zy_set_fill(zyid, ZY_FILL_OFF, nullptr), "zy_set_fill");
  check(zy_enddef(zyid), "zy_enddef");

  size_t start[4] = {0, 0, 0, 0};
  const size_t count[4] = {1, 1, kRows, kColumns};
  const size_t x_start[2] = {0, 0};
  const size_t x_count[2] = {1, 2};
  signed char x[2] = {42, 21};
  for (size_t i = 0; i < slabs; ++i) {
    std::memset(written, static_cast<int>(i % 128), sizeof written);
    start[1] = i;
    check(zy_put_vara_schar(zyid, var1_id, start, count, &written[0][0]), "zy_put_vara_schar var1");
  }
  check(zy_put_vara_schar(zyid, x_id, x_start, x_count, x), "zy_put_vara_schar x");
  check(zy_close(zyid), "zy_close after writing");

  check(zy_open(file, ZY_MODE_READONLY, &zyid), "zy_open");
  for (size_t i = 0; i < slabs; ++i) {
    start[1] = i;
    check(zy_get_vara_schar(zyid, var1_id, start, count, &read_back[0][0]), "zy_get_vara_schar var1");
  }
  check(zy_get_vara_schar(zyid, x_id, x_start, x_count, x), "zy_get_vara_schar x");
  check(zy_close(zyid), "zy_close after reading");
  std::remove(file);
  print_peak();
  return 0;
}
