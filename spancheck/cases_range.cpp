// One zy_put_vara_schar of more than 2**31 or 2**32 values into a char
// variable (0 to 255), with one value of -1 among zeros: at the call's
// first and last value and on both sides of its 2**31st and 2**32nd. Each
// call is refused whole with ZY_ERANGE, since every value is checked before
// anything is written: the values written at those places beforehand, and
// the variable's values beside the call, read back unchanged after a
// reopen. A check that counts the values in an int or 32 bits stops short
// of the bad one, and the call writes.
#include <cstdint>
#include <vector>

#include "cases.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

constexpr std::size_t kMargin = 16;
constexpr int kKept = 7;

// Places of the bad value, as offsets into the call's values: the ends
// and both sides of the largest power of two, 2**31 or 2**32, below n (the
// correct library reads up to each: a call past 2**32 leaves 2**31 to the
// one past 2**31).
std::vector<std::size_t> bad_places(std::size_t n) {
  const std::size_t edge = n > kTwoTo32 ? static_cast<std::size_t>(kTwoTo32)
                                        : static_cast<std::size_t>(kTwoTo31);
  return {0, edge - 1, edge, n - 1};
}

bool kept_values_hold(CaseRun& run, const Var& v, std::size_t n) {
  for (std::size_t place : bad_places(n))
    if (!get_one_is(run, v, {kMargin + place}, kKept)) return false;
  return get_one_is(run, v, {kMargin - 1}, 111) && get_one_is(run, v, {kMargin + n}, 112);
}

void check_range(CaseRun& run, int format, std::size_t n) {
  ZeroBuffer values = zero_buffer(run, n);
  if (!values) return;
  int file, dim;
  Var v;
  if (!create_file(run, format, false, &file) ||
      !define_dim(run, file, "n", n + 2 * kMargin, &dim) ||
      !define_var(run, file, "c", ZY_TYPE_CHAR, {dim}, &v) || !end_definitions(run, file) ||
      !put_one(run, v, {kMargin - 1}, 111) || !put_one(run, v, {kMargin + n}, 112))
    return;
  for (std::size_t place : bad_places(n))
    if (!put_one(run, v, {kMargin + place}, kKept)) return;
  for (std::size_t place : bad_places(n)) {
    values[place] = -1;
    const int status = zy_put_vara_schar(v.file, v.id, std::vector<std::size_t>{kMargin}.data(),
                                         std::vector<std::size_t>{n}.data(), values.get());
    values[place] = 0;
    if (!run.status_is(ZY_ERANGE, status, [&] {
          return block_call("zy_put_vara_schar", v, {kMargin}, {n}) + " with -1 at value " +
                 std::to_string(place) + " of the call";
        }))
      return;
  }
  if (!close_file(run, file) || !open_file(run, false, &file) || !find_var(run, file, &v) ||
      !kept_values_hold(run, v, n))
    return;
  close_file(run, file);
}

}  // namespace

// 2**31 + 2**20 + 3 values (format 1), 2**32 + 2**20 + 3 values (format 2).
void range_2g(CaseRun& run) {
  check_range(run, ZY_FORMAT_CLASSIC, (std::size_t(1) << 31) + (std::size_t(1) << 20) + 3);
}
void range_4g(CaseRun& run) {
  check_range(run, ZY_FORMAT_64BIT_OFFSET, (std::size_t(1) << 32) + (std::size_t(1) << 20) + 3);
}

}  // namespace spancheck
