// One call of 3 x 2**18 + 7 values between the caller's signed char and a
// short or int variable, across the variable's 2**32nd byte. A library
// converts such a call in steps through a buffer; a step put at the wrong
// place (its offset counted in values rather than bytes, say) shows only
// in a call longer than one step.
//
// The put is checked by reads of 4096 values, by single reads at both ends
// and around every 2**18th value, and its neighbours (written before it)
// must be as they were; the get reads, into a buffer of -128, values
// written by calls of 4096.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cases.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

constexpr std::size_t kCount = 3 * (std::size_t(1) << 18) + 7;
constexpr std::size_t kSmall = 4096;

struct Converted {
  int format;
  int type;
  std::size_t length;  // of the variable
  std::size_t start;   // of the call
};

bool make_file(CaseRun& run, const Converted& c, int* file, Var* v) {
  int dim;
  return create_file(run, c.format, false, file) && define_dim(run, *file, "n", c.length, &dim) &&
         define_var(run, *file, "v", c.type, {dim}, v) && end_definitions(run, *file);
}

void check_put(CaseRun& run, const Converted& c) {
  std::vector<signed char> values(kCount), got(kSmall);
  fill_pattern(values.data(), kCount, 0);
  int file;
  Var v;
  if (!make_file(run, c, &file, &v) || !put_one(run, v, {c.start - 1}, 111) ||
      !put_one(run, v, {c.start + kCount}, 112) ||
      !put_block(run, v, {c.start}, {kCount}, values.data()) || !close_file(run, file) ||
      !open_file(run, false, &file) || !find_var(run, file, &v) ||
      !get_one_is(run, v, {c.start - 1}, 111) || !get_one_is(run, v, {c.start + kCount}, 112))
    return;
  const std::string put = block_call("zy_put_vara_schar", v, {c.start}, {kCount});
  for (std::size_t at = 0; at < kCount; at += kSmall) {
    const std::size_t step = std::min(kSmall, kCount - at);
    if (!get_block(run, v, {c.start + at}, {step}, got.data()) ||
        !values_match(run, values.data() + at, got.data(), step, at,
                      block_call("zy_get_vara_schar", v, {c.start + at}, {step}) + " after " +
                          put + ","))
      return;
  }
  for (std::size_t at = 0; at < kCount; at += std::size_t(1) << 18)
    for (std::size_t place : {at, at + 1, std::max<std::size_t>(at, 1) - 1, kCount - 1})
      if (!get_one_is(run, v, {c.start + place}, values[place])) return;
  close_file(run, file);
}

void check_get(CaseRun& run, const Converted& c) {
  std::vector<signed char> values(kCount), got(kCount, kNeverRead);
  fill_pattern(values.data(), kCount, 0);
  int file;
  Var v;
  if (!make_file(run, c, &file, &v)) return;
  for (std::size_t at = 0; at < kCount; at += kSmall)
    if (!put_block(run, v, {c.start + at}, {std::min(kSmall, kCount - at)}, values.data() + at))
      return;
  if (!close_file(run, file) || !open_file(run, false, &file) || !find_var(run, file, &v) ||
      !get_block(run, v, {c.start}, {kCount}, got.data()) ||
      !values_match(run, values.data(), got.data(), kCount, 0, block_call("zy_get_vara_schar", v, {c.start}, {kCount})))
    return;
  close_file(run, file);
}

// 2**31 + 2**20 shorts (format 2), the call from 2**18 + 3 values before the
// 2**32nd byte.
const Converted kShort = {ZY_FORMAT_64BIT_OFFSET, ZY_TYPE_SHORT, (std::size_t(1) << 31) + (1u << 20),
                          (std::size_t(1) << 31) - (1u << 18) - 3};
// 2**30 + 2**20 ints (format 1), the same way.
const Converted kInt = {ZY_FORMAT_CLASSIC, ZY_TYPE_INT, (std::size_t(1) << 30) + (1u << 20),
                        (std::size_t(1) << 30) - (1u << 18) - 3};

}  // namespace

void convert_put_short(CaseRun& run) { check_put(run, kShort); }
void convert_get_short(CaseRun& run) { check_get(run, kShort); }
void convert_put_int(CaseRun& run) { check_put(run, kInt); }
void convert_get_int(CaseRun& run) { check_get(run, kInt); }

}  // namespace spancheck
