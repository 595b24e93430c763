// The record count, a u64 of the header, past 2**31 and 2**32 after a
// reopen: a lone byte record variable of one value a record is written at
// records on both sides of 2**31, closed and reopened for writing, then on
// both sides of 2**32, closed and reopened. Each time every record written
// reads back, and the record just past the count is refused. A count kept
// in 32 bits of its field (or in an int) has lost the records after the
// reopen, and the file is still long enough to be opened.
#include <cstdint>
#include <vector>

#include "cases.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

struct Written {
  std::size_t record;
  int value;
};

bool read_back(CaseRun& run, const Var& r, const std::vector<Written>& written, std::size_t count) {
  for (const Written& w : written)
    if (!get_one_is(run, r, {w.record}, w.value)) return false;
  return get_one_refused(run, r, {count}, ZY_EINVALCOORDS);
}

void check_record_count(CaseRun& run, int format) {
  const std::size_t two31 = static_cast<std::size_t>(kTwoTo31);
  const std::size_t two32 = static_cast<std::size_t>(kTwoTo32);
  std::vector<Written> written = {{0, 11}, {two31 - 1, 12}, {two31, 13}};
  int file, rec;
  Var r;
  if (!create_file(run, format, false, &file) || !define_dim(run, file, "rec", ZY_UNLIMITED, &rec) ||
      !define_var(run, file, "r", ZY_TYPE_BYTE, {rec}, &r) || !end_definitions(run, file))
    return;
  for (const Written& w : written)
    if (!put_one(run, r, {w.record}, w.value)) return;
  if (!close_file(run, file) || !open_file(run, true, &file) || !fill_off(run, file) ||
      !find_var(run, file, &r) || !read_back(run, r, written, two31 + 1))
    return;
  for (const Written& w : std::vector<Written>{{two32 - 1, 14}, {two32, 15}}) {
    if (!put_one(run, r, {w.record}, w.value)) return;
    written.push_back(w);
  }
  if (!close_file(run, file) || !open_file(run, false, &file) || !find_var(run, file, &r) ||
      !read_back(run, r, written, two32 + 1))
    return;
  close_file(run, file);
}

}  // namespace

void record_count(CaseRun& run) { check_record_count(run, ZY_FORMAT_CLASSIC); }
void record_count_format2(CaseRun& run) { check_record_count(run, ZY_FORMAT_64BIT_OFFSET); }

}  // namespace spancheck
