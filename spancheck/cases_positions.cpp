// Values written at the last place of every dimension (the others at 0),
// at the first and the very last place, and at the places exactly 2**31
// and 2**32 bytes before each of them: a library that loses the high bits
// of an offset or an index writes two of them to one place, so one of
// them reads back wrong. Read back before the close and after a reopen.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "cases.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

struct Shape {
  int format;
  int type;
  int esize;
  std::vector<std::size_t> lengths;
};

Index index_of(std::uint64_t linear, const std::vector<std::size_t>& lengths) {
  Index index(lengths.size());
  for (std::size_t d = lengths.size(); d-- > 0;) {
    index[d] = static_cast<std::size_t>(linear % lengths[d]);
    linear /= lengths[d];
  }
  return index;
}

std::uint64_t linear_of(const Index& index, const std::vector<std::size_t>& lengths) {
  std::uint64_t linear = 0;
  for (std::size_t d = 0; d < lengths.size(); ++d) linear = linear * lengths[d] + index[d];
  return linear;
}

// The places, in order, without repeats.
std::vector<std::uint64_t> places_of(const Shape& shape) {
  const std::size_t rank = shape.lengths.size();
  std::vector<std::uint64_t> places;
  Index first(rank, 0), last(rank);
  for (std::size_t d = 0; d < rank; ++d) {
    Index at(rank, 0);
    at[d] = shape.lengths[d] - 1;
    last[d] = at[d];
    places.push_back(linear_of(at, shape.lengths));
  }
  places.push_back(0);
  places.push_back(linear_of(last, shape.lengths));
  const std::size_t n = places.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::uint64_t back : {kTwoTo31, kTwoTo32}) {
      const std::uint64_t values_back = back / static_cast<std::uint64_t>(shape.esize);
      if (places[i] >= values_back) places.push_back(places[i] - values_back);
    }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

// Distinct values that fit the type; byte and char take the signed char
// calls for every second place.
int value_for(const Shape& shape, std::size_t k) {
  switch (shape.type) {
    case ZY_TYPE_SHORT: return 1000 + 97 * static_cast<int>(k);
    case ZY_TYPE_INT: return 100000 + 65537 * static_cast<int>(k);
    default: return 1 + static_cast<int>(k);
  }
}
bool as_schar(const Shape& shape, std::size_t k) {
  return (shape.type == ZY_TYPE_BYTE || shape.type == ZY_TYPE_CHAR) && k % 2 == 1;
}

bool read_all(CaseRun& run, const Shape& shape, const Var& v,
              const std::vector<std::uint64_t>& places) {
  for (std::size_t k = 0; k < places.size(); ++k)
    if (!get_one_is(run, v, index_of(places[k], shape.lengths), value_for(shape, k),
                    as_schar(shape, k)))
      return false;
  return true;
}

void check_positions(CaseRun& run, const Shape& shape) {
  static const char* const dim_names[] = {"d0", "d1", "d2", "d3"};
  int file;
  std::vector<int> dims(shape.lengths.size());
  Var v;
  if (!create_file(run, shape.format, false, &file)) return;
  for (std::size_t d = 0; d < dims.size(); ++d)
    if (!define_dim(run, file, dim_names[d], shape.lengths[d], &dims[d])) return;
  if (!define_var(run, file, "v", shape.type, dims, &v) || !end_definitions(run, file)) return;
  const std::vector<std::uint64_t> places = places_of(shape);
  for (std::size_t k = 0; k < places.size(); ++k)
    if (!put_one(run, v, index_of(places[k], shape.lengths), value_for(shape, k), as_schar(shape, k)))
      return;
  if (!read_all(run, shape, v, places) || !close_file(run, file) || !open_file(run, false, &file) ||
      !find_var(run, file, &v) || !read_all(run, shape, v, places))
    return;
  close_file(run, file);
}

}  // namespace

// 5 x 1024 x 1048577 bytes (5.37 GB): the offset of the first index alone
// passes 2**32.
void positions_byte(CaseRun& run) {
  check_positions(run, {ZY_FORMAT_CLASSIC, ZY_TYPE_BYTE, 1, {5, 1024, 1048577}});
}

// 3 x 65536 x 16385 shorts: more than 2**31 values (6.44 GB).
void positions_short(CaseRun& run) {
  check_positions(run, {ZY_FORMAT_64BIT_OFFSET, ZY_TYPE_SHORT, 2, {3, 65536, 16385}});
}

// 1100 x 1000000 ints (4.40 GB).
void positions_int(CaseRun& run) {
  check_positions(run, {ZY_FORMAT_CLASSIC, ZY_TYPE_INT, 4, {1100, 1000000}});
}

// 2 x (2**31 + 3) chars: one dimension longer than 2**31.
void positions_char(CaseRun& run) {
  check_positions(run, {ZY_FORMAT_64BIT_OFFSET, ZY_TYPE_CHAR, 1, {2, (std::size_t(1) << 31) + 3}});
}

// 3 x (2**32 + 5) bytes (format 1): every row is longer than 4 GiB, so a
// row step kept in 32 bits lays the rows over each other.
void positions_row_4g(CaseRun& run) {
  check_positions(run, {ZY_FORMAT_CLASSIC, ZY_TYPE_BYTE, 1, {3, (std::size_t(1) << 32) + 5}});
}

// 3 x (2**31 + 3) shorts (format 2): rows of 2**32 + 6 bytes.
void positions_row_4g_short(CaseRun& run) {
  check_positions(run, {ZY_FORMAT_64BIT_OFFSET, ZY_TYPE_SHORT, 2, {3, (std::size_t(1) << 31) + 3}});
}

// A short variable defined after a byte variable of 2**32 + 4 values, so
// that it begins past 4 GiB (format 2). A library that stores or uses its
// offset in 32 bits puts its values over the first values of the byte
// variable, which are written beforehand and must stay as they were.
void positions_after_4g(CaseRun& run) {
  constexpr std::size_t kLead = (std::size_t(1) << 32) + 4, kGuarded = 65536;
  const Shape shape = {ZY_FORMAT_64BIT_OFFSET, ZY_TYPE_SHORT, 2, {3, 1000}};
  int file, lead_dim, dims[2];
  Var lead, v;
  if (!create_file(run, shape.format, false, &file) || !define_dim(run, file, "n", kLead, &lead_dim) ||
      !define_dim(run, file, "d0", 3, &dims[0]) || !define_dim(run, file, "d1", 1000, &dims[1]) ||
      !define_var(run, file, "lead", ZY_TYPE_BYTE, {lead_dim}, &lead) ||
      !define_var(run, file, "v", shape.type, {dims[0], dims[1]}, &v) || !end_definitions(run, file))
    return;
  std::vector<signed char> guarded(kGuarded), got(kGuarded);
  fill_pattern(guarded.data(), kGuarded, 0);
  if (!put_block(run, lead, {0}, {kGuarded}, guarded.data()) ||
      !put_one(run, lead, {kLead - 1}, 99, true))
    return;
  const std::vector<std::uint64_t> places = places_of(shape);
  for (std::size_t k = 0; k < places.size(); ++k)
    if (!put_one(run, v, index_of(places[k], shape.lengths), value_for(shape, k))) return;
  if (!close_file(run, file) || !open_file(run, false, &file) || !find_var(run, file, &lead) ||
      !find_var(run, file, &v) || !read_all(run, shape, v, places) ||
      !get_one_is(run, lead, {kLead - 1}, 99, true) ||
      !get_block(run, lead, {0}, {kGuarded}, got.data()) ||
      !values_match(run, guarded.data(), got.data(), kGuarded, 0,
                    block_call("zy_get_vara_schar", lead, {0}, {kGuarded})))
    return;
  close_file(run, file);
}

}  // namespace spancheck
