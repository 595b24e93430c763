// A file whose end is cut off by 4 GiB, apart from the library, must be
// refused on open (read-only and for writing) with ZY_ETRUNC. Before the
// cut the same file opens and reads back, so the refusal is the cut's. A
// library that compares the lengths in 32 bits sees nothing missing.
#include <cstdint>

#include "cases.h"
#include "host/files.h"
#include "library_calls.h"
#include "values.h"
#include "zyntra.h"

namespace spancheck {
namespace {

// After the file was written and closed: reopened, read, closed, then cut.
void check_refused_when_cut(CaseRun& run, const Var& written, const Index& index, int value) {
  int file;
  Var v = written;
  if (!open_file(run, false, &file) || !find_var(run, file, &v) || !get_one_is(run, v, index, value) ||
      !close_file(run, file))
    return;
  const std::int64_t length = zyhost::file_length(run.path());
  if (length < static_cast<std::int64_t>(kTwoTo32)) {
    run.fail("the file holding more than 4 GiB of data is only " + std::to_string(length) +
             " bytes long");
    return;
  }
  const std::string error = zyhost::cut_file(run.path(), static_cast<std::uint64_t>(length) - kTwoTo32);
  if (!error.empty()) {
    run.skip("cannot cut " + run.path() + " short: " + error);
    return;
  }
  if (open_refused(run, false, ZY_ETRUNC)) open_refused(run, true, ZY_ETRUNC);
}

}  // namespace

// A byte variable of 2**32 + 8 values (format 2), its last value written.
void short_file_fixed(CaseRun& run) {
  int file, dim;
  Var v;
  const std::size_t n = (std::size_t(1) << 32) + 8;
  if (!create_file(run, ZY_FORMAT_64BIT_OFFSET, false, &file) || !define_dim(run, file, "n", n, &dim) ||
      !define_var(run, file, "v", ZY_TYPE_BYTE, {dim}, &v) || !end_definitions(run, file) ||
      !put_one(run, v, {n - 1}, 55) || !close_file(run, file))
    return;
  check_refused_when_cut(run, v, {n - 1}, 55);
}

// Records of 4 ints (16 bytes) up to record 2**28: 4 GiB and 16 bytes of
// records (format 1).
void short_file_records(CaseRun& run) {
  int file, rec, four;
  Var v;
  const std::size_t last = std::size_t(1) << 28;
  if (!create_file(run, ZY_FORMAT_CLASSIC, false, &file) ||
      !define_dim(run, file, "rec", ZY_UNLIMITED, &rec) || !define_dim(run, file, "four", 4, &four) ||
      !define_var(run, file, "r", ZY_TYPE_INT, {rec, four}, &v) || !end_definitions(run, file) ||
      !put_one(run, v, {last, 3}, 7) || !close_file(run, file))
    return;
  check_refused_when_cut(run, v, {last, 3}, 7);
}

}  // namespace spancheck
