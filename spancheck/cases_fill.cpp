// With fill on, every value of a fixed variable never written reads the
// type's fill value: its first, the ones on both sides of its 2**32nd
// byte, the last of each row and its very last. A variable of a few KB of
// the same type and format goes first, so that a fill wrong at any size
// shows before gigabytes are written. The same for the record that a
// write adds to a record variable.
#include <cstdint>

#include "cases.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

// One file of a rows x cols variable; true when every place read its fill value.
bool fill_reads_back(CaseRun& run, int format, int type, int esize, int fill_value,
                     std::size_t rows, std::size_t cols) {
  int file, dims[2];
  Var v;
  if (!create_file(run, format, true, &file) || !define_dim(run, file, "rows", rows, &dims[0]) ||
      !define_dim(run, file, "cols", cols, &dims[1]) ||
      !define_var(run, file, "v", type, {dims[0], dims[1]}, &v) || !end_definitions(run, file) ||
      !close_file(run, file) || !open_file(run, false, &file) || !find_var(run, file, &v))
    return false;
  const std::uint64_t at_4g = kTwoTo32 / static_cast<std::uint64_t>(esize);
  const std::uint64_t places[] = {0, at_4g - 1, at_4g, cols - 1, rows * cols - cols,
                                  rows * cols - 1};
  for (std::uint64_t p : places) {
    if (p >= rows * cols) continue;  // the small variable has no 2**32nd byte
    const Index index = {static_cast<std::size_t>(p / cols), static_cast<std::size_t>(p % cols)};
    if (!get_one_is(run, v, index, fill_value)) return false;
    if (type == ZY_TYPE_BYTE && !get_one_is(run, v, index, fill_value, true)) return false;
  }
  return close_file(run, file);
}

void check_fill(CaseRun& run, int format, int type, int esize, int fill_value, std::size_t rows,
                std::size_t cols) {
  if (fill_reads_back(run, format, type, esize, fill_value, 2, 1001))
    fill_reads_back(run, format, type, esize, fill_value, rows, cols);
}

}  // namespace

// 4 x (2**30 + 1) bytes
void fill_end_byte(CaseRun& run) {
  check_fill(run, ZY_FORMAT_CLASSIC, ZY_TYPE_BYTE, 1, ZY_FILL_BYTE, 4, (1u << 30) + 1);
}

// 2 x (2**30 + 1) shorts: 2**32 + 4 bytes
void fill_end_short(CaseRun& run) {
  check_fill(run, ZY_FORMAT_64BIT_OFFSET, ZY_TYPE_SHORT, 2, ZY_FILL_SHORT, 2, (1u << 30) + 1);
}

// 2 x (2**29 + 1) ints: 2**32 + 8 bytes
void fill_end_int(CaseRun& run) {
  check_fill(run, ZY_FORMAT_CLASSIC, ZY_TYPE_INT, 4, ZY_FILL_INT, 2, (1u << 29) + 1);
}

// The only record variable (so its records lie end to end), of 2**32 + 4
// bytes a record (format 2): a write of record 0's first value fills the
// rest of the record.
void fill_end_record(CaseRun& run) {
  const std::size_t n = (std::size_t(1) << 32) + 4;
  int file, rec, dim;
  Var v;
  if (!create_file(run, ZY_FORMAT_64BIT_OFFSET, true, &file) ||
      !define_dim(run, file, "rec", ZY_UNLIMITED, &rec) || !define_dim(run, file, "n", n, &dim) ||
      !define_var(run, file, "v", ZY_TYPE_BYTE, {rec, dim}, &v) || !end_definitions(run, file) ||
      !put_one(run, v, {0, 0}, 5) || !close_file(run, file) || !open_file(run, false, &file) ||
      !find_var(run, file, &v) || !get_one_is(run, v, {0, 0}, 5))
    return;
  for (std::size_t place : {std::size_t(1), n / 2, n - 5, n - 4, n - 1})
    if (!get_one_is(run, v, {0, place}, ZY_FILL_BYTE)) return;
  close_file(run, file);
}

}  // namespace spancheck
