// Selections that pass the end of a dimension longer than 2**31 or 2**32
// are refused, after a reopen for writing (so the length is the one read
// back): start + count past the length by a few values, by 2**32 (a sum
// that a 32-bit check sees wrapped below the length) and by one, with
// ZY_EEDGE; a single index at the length and 2**32 past it, and an empty
// selection after the length, with ZY_EINVALCOORDS; an empty one at the
// length is allowed. Nothing of the variable's last values, nor of the
// variable defined after it, may change.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "cases.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

constexpr std::size_t kGuard = 16;

struct Guards {
  std::vector<signed char> last, next;
};

Guards guard_values() {
  Guards g{std::vector<signed char>(4), std::vector<signed char>(kGuard)};
  for (std::size_t i = 0; i < g.last.size(); ++i) g.last[i] = static_cast<signed char>(21 + i);
  for (std::size_t i = 0; i < g.next.size(); ++i) g.next[i] = static_cast<signed char>(1 + i);
  return g;
}

bool guards_hold(CaseRun& run, const Var& v, const Var& next, std::size_t length, const Guards& g) {
  std::vector<signed char> got(kGuard);
  return get_block(run, v, {length - 4}, {4}, got.data()) &&
         values_match(run, g.last.data(), got.data(), 4, 0,
                      block_call("zy_get_vara_schar", v, {length - 4}, {4})) &&
         get_block(run, next, {0}, {kGuard}, got.data()) &&
         values_match(run, g.next.data(), got.data(), kGuard, 0,
                      block_call("zy_get_vara_schar", next, {0}, {kGuard}));
}

bool refusals(CaseRun& run, const Var& v, std::size_t length, const signed char* zeros) {
  const std::size_t two32 = static_cast<std::size_t>(kTwoTo32);
  const std::vector<signed char> nines(8, 99);
  std::vector<signed char> got(8, kNeverRead);
  return put_block(run, v, {length - 4}, {8}, nines.data(), ZY_EEDGE) &&
         get_block(run, v, {length - 4}, {8}, got.data(), ZY_EEDGE) &&
         put_block(run, v, {length - 1}, {two32}, zeros, ZY_EEDGE) &&
         put_block(run, v, {0}, {length + 1}, zeros, ZY_EEDGE) &&
         put_one(run, v, {length}, 5, false, ZY_EINVALCOORDS) &&
         put_one(run, v, {length + two32}, 5, false, ZY_EINVALCOORDS) &&
         get_one_refused(run, v, {length}, ZY_EINVALCOORDS) &&
         get_block(run, v, {length}, {0}, got.data()) &&
         get_block(run, v, {length + 1}, {0}, got.data(), ZY_EINVALCOORDS);
}

void check_edges(CaseRun& run, int format, std::size_t length) {
  const std::size_t two32 = static_cast<std::size_t>(kTwoTo32);
  ZeroBuffer zeros = zero_buffer(run, std::max(length + 1, two32));
  if (!zeros) return;
  const Guards g = guard_values();
  int file, n, m;
  Var v, next;
  if (!create_file(run, format, false, &file) || !define_dim(run, file, "n", length, &n) ||
      !define_dim(run, file, "m", kGuard, &m) || !define_var(run, file, "v", ZY_TYPE_BYTE, {n}, &v) ||
      !define_var(run, file, "next", ZY_TYPE_BYTE, {m}, &next) || !end_definitions(run, file) ||
      !put_block(run, v, {length - 4}, {4}, g.last.data()) ||
      !put_block(run, next, {0}, {kGuard}, g.next.data()) || !close_file(run, file) ||
      !open_file(run, true, &file) || !find_var(run, file, &v) || !find_var(run, file, &next) ||
      !refusals(run, v, length, zeros.get()) || !close_file(run, file) ||
      !open_file(run, false, &file) || !find_var(run, file, &v) || !find_var(run, file, &next) ||
      !guards_hold(run, v, next, length, g))
    return;
  close_file(run, file);
}

}  // namespace

// A dimension of 2**31 + 8 (format 1), a dimension of 2**32 + 8 (format 2).
void edges_2g(CaseRun& run) { check_edges(run, ZY_FORMAT_CLASSIC, (std::size_t(1) << 31) + 8); }
void edges_4g(CaseRun& run) { check_edges(run, ZY_FORMAT_64BIT_OFFSET, (std::size_t(1) << 32) + 8); }

}  // namespace spancheck
