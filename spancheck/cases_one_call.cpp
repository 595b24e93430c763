// One zy_put_vara_schar or zy_get_vara_schar call moving more than 2**31
// or 2**32 bytes of a byte variable, from its 17th value on. A system call
// moves less than that at once (Linux about 2 GiB; a Windows call counts
// in 32 bits), so a library that ignores a short count, or passes a count
// or offset in 32 bits, moves only part of it.
//
// The put is checked by reads of 16 MiB against the values written, and
// the 16 values on each side of it, written beforehand, must be as they
// were. The get reads into a buffer of -128 (never written) a file whose
// values were written by calls of 4096 at both ends of the call, around
// 2**31 and 2**32 bytes and every 256 MiB; it must match, value for value,
// what reads of 16 MiB give.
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

constexpr std::size_t kMargin = 16;
constexpr std::size_t kChunk = 16 * kMiB;
constexpr std::size_t kMarker = 4096;

// More than the given power of two, ending off any boundary.
constexpr std::size_t kPast2G = (std::size_t(1) << 31) + (std::size_t(1) << 20) + 3;
constexpr std::size_t kPast4G = (std::size_t(1) << 32) + (std::size_t(1) << 20) + 3;

std::string chunk_call(const Var& v, std::size_t start, std::size_t n) {
  return block_call("zy_get_vara_schar", v, {start}, {n});
}

bool make_file(CaseRun& run, int format, std::size_t n, int* file, Var* v) {
  int dim;
  return create_file(run, format, false, file) && define_dim(run, *file, "n", n + 2 * kMargin, &dim) &&
         define_var(run, *file, "v", ZY_TYPE_BYTE, {dim}, v) && end_definitions(run, *file);
}

void check_one_put(CaseRun& run, int format, std::size_t n) {
  std::unique_ptr<signed char[]> values = big_buffer(run, n);
  if (!values) return;
  fill_pattern(values.get(), n, 0);
  int file;
  Var v;
  const std::vector<signed char> before(kMargin, 77), after(kMargin, 78);
  if (!make_file(run, format, n, &file, &v) || !put_block(run, v, {0}, {kMargin}, before.data()) ||
      !put_block(run, v, {kMargin + n}, {kMargin}, after.data()) ||
      !put_block(run, v, {kMargin}, {n}, values.get()) || !close_file(run, file) ||
      !open_file(run, false, &file) || !find_var(run, file, &v))
    return;
  std::vector<signed char> got(kChunk);
  if (!get_block(run, v, {0}, {kMargin}, got.data()) ||
      !values_match(run, before.data(), got.data(), kMargin, 0, chunk_call(v, 0, kMargin)) ||
      !get_block(run, v, {kMargin + n}, {kMargin}, got.data()) ||
      !values_match(run, after.data(), got.data(), kMargin, 0, chunk_call(v, kMargin + n, kMargin)))
    return;
  for (std::size_t at = 0; at < n; at += kChunk) {
    const std::size_t step = std::min(kChunk, n - at);
    if (!get_block(run, v, {kMargin + at}, {step}, got.data()) ||
        !values_match(run, values.get() + at, got.data(), step, 0,
                      chunk_call(v, kMargin + at, step) + ", after one zy_put_vara_schar of " +
                          std::to_string(n) + " values,"))
      return;
  }
  close_file(run, file);
}

// Where the get case writes its values: offsets into the call's values.
std::vector<std::size_t> marker_places(std::size_t n) {
  std::vector<std::size_t> at = {0, n - kMarker};
  for (std::uint64_t edge : {std::uint64_t(0x7ffff000), kTwoTo31, kTwoTo32})
    if (edge + kMarker < n) at.push_back(static_cast<std::size_t>(edge - kMarker / 2));
  for (std::size_t step = 256 * kMiB; step + kMarker < n; step += 256 * kMiB) at.push_back(step);
  return at;
}

void check_one_get(CaseRun& run, int format, std::size_t n) {
  std::unique_ptr<signed char[]> values = big_buffer(run, n);
  if (!values) return;
  int file;
  Var v;
  std::vector<signed char> marker(kMarker);
  if (!make_file(run, format, n, &file, &v)) return;
  for (std::size_t at : marker_places(n)) {
    fill_pattern(marker.data(), kMarker, at);
    if (!put_block(run, v, {kMargin + at}, {kMarker}, marker.data())) return;
  }
  if (!close_file(run, file) || !open_file(run, false, &file) || !find_var(run, file, &v)) return;
  std::memset(values.get(), kNeverRead, n);
  if (!get_block(run, v, {kMargin}, {n}, values.get())) return;
  const std::string one_get = block_call("zy_get_vara_schar", v, {kMargin}, {n});
  for (std::size_t at : marker_places(n)) {
    fill_pattern(marker.data(), kMarker, at);
    if (!values_match(run, marker.data(), values.get() + at, kMarker, at, one_get)) return;
  }
  std::vector<signed char> got(kChunk);
  for (std::size_t at = 0; at < n; at += kChunk) {
    const std::size_t step = std::min(kChunk, n - at);
    if (!get_block(run, v, {kMargin + at}, {step}, got.data()) ||
        !values_match(run, got.data(), values.get() + at, step, at,
                      one_get + " (against " + chunk_call(v, kMargin + at, step) + ")"))
      return;
  }
  close_file(run, file);
}

}  // namespace

void one_put_2g(CaseRun& run) { check_one_put(run, ZY_FORMAT_CLASSIC, kPast2G); }
void one_put_4g(CaseRun& run) { check_one_put(run, ZY_FORMAT_64BIT_OFFSET, kPast4G); }
void one_get_2g(CaseRun& run) { check_one_get(run, ZY_FORMAT_CLASSIC, kPast2G); }
void one_get_4g(CaseRun& run) { check_one_get(run, ZY_FORMAT_64BIT_OFFSET, kPast4G); }

}  // namespace spancheck
