// Three records of a record variable whose records are larger than 2**31
// or 2**32 bytes, written one after the other with fill off: each record's
// first, middle and last values (and, beside the big variable, a small int
// variable of the same records) read back as written, before the close and
// after a reopen. A record stride that loses its high bits puts one record
// over another, and the later write shows in the earlier record.
#include <cstdint>
#include <vector>

#include "cases.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

constexpr std::size_t kRecords = 3;

struct RecordShape {
  int format;
  int type;
  std::size_t values;  // in one record of the big variable
  bool with_tag;       // a second record variable (int, one value a record)
};

std::vector<std::size_t> places_in_record(std::size_t n) { return {0, 1, n / 2, n - 2, n - 1}; }

int value_for(const RecordShape& shape, std::size_t record, std::size_t k) {
  const int v = static_cast<int>(10 * record + k + 1);
  return shape.type == ZY_TYPE_SHORT ? 1000 * v + 7 : v;
}

bool read_records(CaseRun& run, const RecordShape& shape, const Var& big, const Var& tag) {
  for (std::size_t r = 0; r < kRecords; ++r) {
    const std::vector<std::size_t> places = places_in_record(shape.values);
    for (std::size_t k = 0; k < places.size(); ++k)
      if (!get_one_is(run, big, {r, places[k]}, value_for(shape, r, k))) return false;
    if (shape.with_tag && !get_one_is(run, tag, {r}, 100000 + static_cast<int>(r))) return false;
  }
  return true;
}

void check_records(CaseRun& run, const RecordShape& shape) {
  int file, rec, n;
  Var big, tag;
  if (!create_file(run, shape.format, false, &file) ||
      !define_dim(run, file, "rec", ZY_UNLIMITED, &rec) ||
      !define_dim(run, file, "n", shape.values, &n) ||
      !define_var(run, file, "big", shape.type, {rec, n}, &big) ||
      (shape.with_tag && !define_var(run, file, "tag", ZY_TYPE_INT, {rec}, &tag)) ||
      !end_definitions(run, file))
    return;
  for (std::size_t r = 0; r < kRecords; ++r) {
    const std::vector<std::size_t> places = places_in_record(shape.values);
    for (std::size_t k = 0; k < places.size(); ++k)
      if (!put_one(run, big, {r, places[k]}, value_for(shape, r, k))) return;
    if (shape.with_tag && !put_one(run, tag, {r}, 100000 + static_cast<int>(r))) return;
  }
  if (!read_records(run, shape, big, tag) || !close_file(run, file) ||
      !open_file(run, false, &file) || !find_var(run, file, &big) ||
      (shape.with_tag && !find_var(run, file, &tag)) || !read_records(run, shape, big, tag))
    return;
  close_file(run, file);
}

}  // namespace

// Records of 2**31 + 4 bytes of "big" and 4 of "tag" (format 1).
void records_2g(CaseRun& run) {
  check_records(run, {ZY_FORMAT_CLASSIC, ZY_TYPE_BYTE, (std::size_t(1) << 31) + 4, true});
}

// Records of 2**32 + 4 bytes of "big" and 4 of "tag" (format 2).
void records_4g(CaseRun& run) {
  check_records(run, {ZY_FORMAT_64BIT_OFFSET, ZY_TYPE_BYTE, (std::size_t(1) << 32) + 4, true});
}

// The only record variable, of 2**31 + 1 shorts (2**32 + 2 bytes) a record
// (format 1).
void records_4g_alone(CaseRun& run) {
  check_records(run, {ZY_FORMAT_CLASSIC, ZY_TYPE_SHORT, (std::size_t(1) << 31) + 1, false});
}

}  // namespace spancheck
